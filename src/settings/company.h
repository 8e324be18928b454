// The company and tax information dialog: the company name, the names and
// rates of the two taxes and the two tax display options of the open
// document.
#pragma once

#include <string>
#include <string_view>

#include "document/result.h"

namespace settings {

inline constexpr const char* kEmptyCompanyMessage =
    "Error: The Company Name field cannot be empty. Please correct.";
inline constexpr const char* kTaxRateMessage =
    "Error: The tax rate field must be a decimal number between 0.0 and 1.0. For example, enter "
    "'0.05' for a 5% tax. Please correct.";

// The dialog's values as its fields show them (texts in UTF-8).
struct CompanyInfo {
  std::string compname;
  std::string tax1name, tax2name;
  std::string tax1rate, tax2rate;  // as typed; read as numbers on Save
  bool showgross = false;
  bool hidetta = false;
  bool operator==(const CompanyInfo&) const = default;
};

// The values of the open document: each rate as ratetext() writes it, with
// the point its field always shows ("0."); a box is ticked when its byte is
// not 0.
CompanyInfo getcompanyinfo();

// A rate as the shortest plain decimal text ("0.0875", "1", "0") that reads
// back to exactly the same value: no exponent, no rounding to a fixed count
// of digits, so that an unchanged Save stores the same bytes.  A value no
// text can give back (not a number, infinite) shows as "0".
std::string ratetext(double rate);

// Which field Save refused, in the order the checks run.
enum class CompanyField { None, CompanyName, TaxRate1, TaxRate2 };

// The first failing check: an empty company name (a name of blanks passes),
// then a rate the one reader refuses (CXM::readfigure) or that lies below 0
// or above 1, rate 1 first.  A stored rate still shown as it is keeps its
// value exactly.
CompanyField checkcompanyinfo(const CompanyInfo& info);

// Save: when a check fails, its message and nothing stored: for a rate
// that is a number outside 0 to 1 ("1.5", "2", "-0.1") kTaxRateMessage, for
// any other text the reader refuses ("5,5", "19 %") the reader's words.  Otherwise the
// values are stored in the open document, which is written; the main
// window's title and list then follow the new name, tax names and option.
// A box that shows what its byte says keeps the byte as stored; one that was
// changed stores 1 or 0.
// `saved` is Failed when the write failed (the user has been told why).
struct CompanySaveResult {
  CompanyField refused = CompanyField::None;
  CXM::Result saved = CXM::Result::Failed;
};
CompanySaveResult savecompanyinfo(const CompanyInfo& info);

}  // namespace settings
