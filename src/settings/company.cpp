#include "settings/company.h"

#include "document/calendar.h"
#include "document/neverwritten.h"
#include "document/cxm.h"
#include "document/docfile.h"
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

CompanyField checkcompanyinfo(const CompanyInfo& info) {
  if (info.compname.empty()) return CompanyField::CompanyName;
  // A rate read whole, as every typed figure is; one that is no plain
  // number is refused as one out of range.
  auto outside = [](const std::string& text) {
    const double v = CXM::amountvalue(text).value_or(-1.0);
    return v < 0.0 || v > CXM::kLargestTaxRate;
  };
  if (outside(info.tax1rate)) return CompanyField::TaxRate1;
  if (outside(info.tax2rate)) return CompanyField::TaxRate2;
  return CompanyField::None;
}

CompanySaveResult savecompanyinfo(const CompanyInfo& info) {
  CompanySaveResult r;
  r.refused = checkcompanyinfo(info);
  if (r.refused != CompanyField::None) {
    platform::dialogs().message(r.refused == CompanyField::CompanyName ? kEmptyCompanyMessage
                                                                       : kTaxRateMessage);
    return r;
  }
  auto& df = CXM::mydf;
  df.setcompname(CXM::domyencoding(info.compname));
  df.setthetax1name(CXM::domyencoding(info.tax1name));
  df.setthetax2name(CXM::domyencoding(info.tax2name));
  df.setthetax1rate(CXM::amountvalue(info.tax1rate).value_or(0.0));
  df.setthetax2rate(CXM::amountvalue(info.tax2rate).value_or(0.0));
  // A box left as it was keeps the stored byte, whatever non-zero value it holds.
  if (info.showgross != df.showgross()) df.setshowgross(info.showgross);
  if (info.hidetta != df.hidetta()) df.sethidetta(info.hidetta);
  r.saved = CXM::saveeverything();
  CXM::setwindowtitle();
  CXM::regeneratethemonthlylist();
  return r;
}

}  // namespace settings
