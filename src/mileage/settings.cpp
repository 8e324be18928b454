#include "mileage/settings.h"

#include "ledger/book_state.h"
#include "document/neverwritten.h"
#include "ledger/takeback.h"

#include "document/cxm.h"
#include "document/docfile.h"
#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "mileage/mileagelog.h"

namespace CXM {

namespace {

double rateof(const BigDataFork& df, int row, int kind) {
  return kind == kBusinessRate     ? df.mileagebusinessrate(row)
         : kind == kCharitableRate ? df.mileagecharitablerate(row)
                                   : df.mileagemedicalrate(row);
}

}  // namespace

std::string mileageratetext(double rate) {
  for (int d = 4; d <= 8; ++d) {
    std::string t = fixedtext(rate, d);
    if (leadingnumber(t) == rate) return t;
  }
  // The shortest plain decimal that reads back, however long.
  return shortestdecimaltext(rate);
}

MileageSettings loadmileagesettings() {
  MileageSettings s;
  s.miles = mydf.mileageunits() == 0;
  s.kilometres = mydf.mileageunits() == 1;
  for (int r = 0; r < 12; ++r)
    for (int k = 0; k < 3; ++k) s.rates[size_t(r)][size_t(k)] = mileageratetext(rateof(mydf, r, k));
  return s;
}

std::optional<MileageRateField> checkmileagerates(const MileageSettings& s) {
  for (int r = 0; r < 12; ++r)
    for (int k = 0; k < 3; ++k) {
      const std::string& text = s.rates[size_t(r)][size_t(k)];
      if (text == mileageratetext(rateof(mydf, r, k))) continue;
      const Figure figure = readfigure(mileageratekind(!s.miles), text);
      if (figure.read) continue;
      // A number below 0 or above 100 is out of range, whatever its form.
      const AmountReading number = readamounttext(text);
      const bool outside = number.form == AmountReading::Number && (number.value < 0 || number.value > 100);
      return MileageRateField{r, k, outside ? std::string(kMileageRateRangeMessage) : "Error: " + figure.sign + ". Please fix."};
    }
  return std::nullopt;
}

void replicatemileagerow(MileageSettings& s, int row) {
  if (row < 0 || row >= 11) return;
  for (int k = row + 1; k < 12; ++k) s.rates[size_t(k)] = s.rates[size_t(row)];
}

Result storemileagesettings(const MileageSettings& s) {
  if (checkmileagerates(s)) return Result::Failed;
  TakeBack takeback{TakeBack::Mileage{}};
  mydf.setmileageunits(s.miles ? 0 : 1);
  // A text left as it was shown keeps the stored rate exactly, also one that
  // no text reads back as (not a number, a sign bit on zero, a tiny value).
  auto rate = [&](int r, int k) {
    const std::string& text = s.rates[size_t(r)][size_t(k)];
    const double stored = rateof(mydf, r, k);
    return text == mileageratetext(stored) ? stored : readfigure(mileageratekind(!s.miles), text).value;
  };
  for (int r = 0; r < 12; ++r) {
    mydf.setmileagebusinessrate(r, rate(r, kBusinessRate));
    mydf.setmileagecharitablerate(r, rate(r, kCharitableRate));
    mydf.setmileagemedicalrate(r, rate(r, kMedicalRate));
  }
  const Result recosted = takeback.settle(recostallmileage());
  if (failed(recosted)) return recosted;
  return saveeverything();
}

}  // namespace CXM
