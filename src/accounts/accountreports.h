// The two account reports as text: the bottom-line report (the full fiscal
// year or one fiscal quarter) and the accounts listing of one fiscal month.
// Each has a top line, a column heading, its underline, a line per account
// slot in a fixed-width (mode 0) or tab-delimited (any other mode) variant,
// a text file and a printout.  Lengths count characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/accountfigures.h"
#include "accounts/reportprint.h"
#include "ledger/savetextfile.h"
#include "platform/list_columns.h"

namespace CXM {

// ---- Bottom line ------------------------------------------------------------

inline constexpr const char* kBottomLineHeading =
    "ACCOUNT#/NAME                              TOTAL   PERCENT           TAX1           TAX2";
inline constexpr const char* kBottomLineUnderline =
    "-------------                              -----   -------           ----           ----";

// "Full Year Report: " ... "Quarter #4 Report: " + company + " " + fiscal
// year + ", Date: " + today's short date.
std::string getbottomlinetopline(int64_t quarter);
// The line of one slot: 88 characters for a slot with figures, 26 without.
std::string bottomlinegetaccountstring(const PeriodFigures& figures, int64_t slot, int64_t mode);
// The window's list: every slot's line, the section banners and blank rows in
// their places.
std::vector<std::string> bottomlinelistrows(const PeriodFigures& figures);
// The columns of bottomlinegetaccountstring's fixed-width line.
platform::ListColumns bottomlinecolumns();
// "FullYearReport-" ... "FourthQuarterReport-" + the fiscal year + ".txt".
std::string bottomlinefilename(int64_t quarter);
// The lines of the text file: top line, empty line, heading, the underline
// in mode 0 only, then the slots (unnamed accounts left out when the
// preferences say so).
std::vector<std::string> bottomlinefilelines(const PeriodFigures& figures, int64_t quarter,
                                             int64_t mode);
// Asks for a file and writes the report to it.
[[nodiscard]] TextFileResult bottomlinesaveas(const PeriodFigures& figures, int64_t mode, int64_t quarter);
// The landscape printout, three line heights down, in the preferences'
// fixed-width font at the bottom-line print size.
PrintedReport bottomlineprintout(const PeriodFigures& figures, int64_t quarter);

// ---- Accounts listing of a month --------------------------------------------

inline constexpr const char* kAccountsHeading =
    "ACCOUNT#/NAME                       BUDGET        MONTHTOTAL   PERCENT          TODATE   "
    "PERCENT            TAX1            TODATE            TAX2            TODATE";
inline constexpr const char* kAccountsUnderline =
    "-------------                       ------        ----------   -------          ------   "
    "-------            ----            ------            ----            ------";

// The figures of one accounts month: its own month tables and the sums of
// months 1 through it.
struct AccountsMonth {
  int64_t month = 1;  // fiscal month 1..12
  PeriodFigures monthly;
  PeriodFigures todate;
};
// The accounts month of fiscal month `month`, clamped into 1..12.
AccountsMonth accountsmonth(int64_t month);

// "Accounts Listing:  " + month name + " - " + company + " " + fiscal year +
// ", Date: " + today's short date.
std::string getaccountstopline(const AccountsMonth& am);
// The line of one slot: 164 characters for a slot with figures, 46 without.
std::string accountsgetaccountstring(const AccountsMonth& am, int64_t slot, int64_t mode);
// The window's list: every slot's line, the section banners and blank rows in
// their places.
std::vector<std::string> accountslistrows(const AccountsMonth& am);
// The columns of accountsgetaccountstring's fixed-width line.
platform::ListColumns accountscolumns();
// "Accounts-" + calendar month name + "-" + its calendar year + ".txt".
std::string accountsfilename(const AccountsMonth& am);
std::vector<std::string> accountsfilelines(const AccountsMonth& am, int64_t mode);
[[nodiscard]] TextFileResult accountssaveas(const AccountsMonth& am, int64_t mode);
// The portrait printout, one line height down, at the accounts print size.
PrintedReport accountsprintout(const AccountsMonth& am);

// Whether the files and printouts hold a slot: all but the unnamed accounts
// when the preferences skip them.
bool reportholdsslot(int64_t slot);

}  // namespace CXM
