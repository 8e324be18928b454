#include "settings/company.h"

#include "document/calendar.h"
#include "document/neverwritten.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "platform/platform.h"
#include "settings/ratefield.h"

namespace settings {

std::string ratetext(double rate) { return CXM::shortestdecimaltext(rate); }

CompanyInfo getcompanyinfo() {
  const auto& df = CXM::mydf;
  CompanyInfo info;
  info.compname = CXM::domydef(df.compname());
  info.tax1name = CXM::domydef(df.thetax1name());
  info.tax2name = CXM::domydef(df.thetax2name());
  info.tax1rate = withpoint(ratetext(df.thetax1rate()));
  info.tax2rate = withpoint(ratetext(df.thetax2rate()));
  info.showgross = df.showgross();
  info.hidetta = df.hidetta();
  return info;
}

namespace {

// A rate field's text: the rate stored, when it is still as shown;
// otherwise read whole by the one reader, which says why it refuses one.
CXM::Figure taxrateof(const std::string& text, double stored) {
  if (text == withpoint(ratetext(stored)) && stored >= 0.0 && stored <= CXM::kLargestTaxRate) return {true, stored, {}, {}};
  return CXM::readfigure(CXM::FieldKind::TaxRate, text);
}

// Whether a rate's text is a plain number, as the rate field writes one:
// digits with a point, a minus in front ("1.5", "2", "-0.1"); such a number
// outside 0 to 1 is told in the dialog's own words, which show the fraction
// meant.  Any other text ("5,5", "19 %") is told in the reader's.
bool plainnumber(const std::string& text) {
  std::string_view t = CXM::withoutblanksaround(text);
  if (t.starts_with('-')) t.remove_prefix(1);
  const size_t point = t.find('.');
  return t.find_first_of("0123456789") != std::string_view::npos &&
         t.find_first_not_of("0123456789.") == std::string_view::npos &&
         (point == std::string_view::npos || t.find('.', point + 1) == std::string_view::npos);
}

bool taxrateok(const std::string& text, double stored) {
  const CXM::Figure rate = taxrateof(text, stored);
  return rate.read && rate.value >= 0.0 && rate.value <= CXM::kLargestTaxRate;
}

}  // namespace

CompanyField checkcompanyinfo(const CompanyInfo& info) {
  if (info.compname.empty()) return CompanyField::CompanyName;
  if (!taxrateok(info.tax1rate, CXM::mydf.thetax1rate())) return CompanyField::TaxRate1;
  if (!taxrateok(info.tax2rate, CXM::mydf.thetax2rate())) return CompanyField::TaxRate2;
  return CompanyField::None;
}

CompanySaveResult savecompanyinfo(const CompanyInfo& info) {
  CompanySaveResult r;
  r.refused = checkcompanyinfo(info);
  if (r.refused != CompanyField::None) {
    // A number outside 0 to 1 is told in the dialog's words; any other text
    // that does not read says why in the reader's.
    const bool first = r.refused == CompanyField::TaxRate1;
    const std::string& text = first ? info.tax1rate : info.tax2rate;
    const CXM::Figure rate = taxrateof(text, first ? CXM::mydf.thetax1rate() : CXM::mydf.thetax2rate());
    platform::dialogs().message(r.refused == CompanyField::CompanyName ? kEmptyCompanyMessage
                                : rate.read || plainnumber(text)       ? kTaxRateMessage
                                                                       : "Error: " + rate.sign + ". Please correct.");
    return r;
  }
  const CXM::Figure tax1 = taxrateof(info.tax1rate, CXM::mydf.thetax1rate());
  const CXM::Figure tax2 = taxrateof(info.tax2rate, CXM::mydf.thetax2rate());
  auto& df = CXM::mydf;
  df.setcompname(CXM::domyencoding(info.compname));
  df.setthetax1name(CXM::domyencoding(info.tax1name));
  df.setthetax2name(CXM::domyencoding(info.tax2name));
  df.setthetax1rate(tax1.value);
  df.setthetax2rate(tax2.value);
  // A box left as it was keeps the stored byte, whatever non-zero value it holds.
  if (info.showgross != df.showgross()) df.setshowgross(info.showgross);
  if (info.hidetta != df.hidetta()) df.sethidetta(info.hidetta);
  r.saved = CXM::saveeverything();
  CXM::setwindowtitle();
  CXM::regeneratethemonthlylist();
  return r;
}

}  // namespace settings
