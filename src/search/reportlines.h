// The lines of a search report: the window's list, the saved text file, the
// tab-delimited export and the printout all show these.  Every function takes
// the document the report was searched in (the open one or the perused one)
// for its tax names, account names, gross-amount choice and fiscal months.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"
#include "platform/list_columns.h"
#include "platform/safe_file.h"
#include "search/search.h"

namespace CXM {

// The column headings ("XXX" and "YYY" stand for the tax names) and the line
// of dashes under the full heading in the text file and the printout.
inline constexpr const char* kReportHeading =
    "DATE      COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME"
    "                     AMOUNT          XXX:T1          YYY:T2";
inline constexpr const char* kReportHeadingShrunk =
    "DATE      COMMENT(SHRUNKEN)       PAYMENTTYPE  ACCOUNT#/TYPE/NAME                     AMOUNT"
    "          XXX:T1          YYY:T2";
inline constexpr const char* kReportDashes =
    "----      -------------------                                -----------  ------------------"
    "                     ------           -----           -----";
inline constexpr const char* kReportTotalLabel = "Unofficial Report Total (see Cautionary Note) = ";

// The two forms of a line.
inline constexpr int64_t kFixedWidth = 0;
inline constexpr int64_t kTabDelimited = 1;

// How a report's last row reads: the search window's total line, or the
// viewer's empty line.
enum class TotalRow { Labelled, Empty };

// The heading with df's two tax names put in, each right-aligned in three
// characters.
std::string reportheading(const vz::BigDataFork& df, bool shrunk);

// The columns of a fixed-width line of the report, under the heading's words
// (df's tax names put in).
platform::ListColumns reportcolumns(const vz::BigDataFork& df, bool shrunk);

// The date column: MM/DD/YY, or DD/MM/YY when the preferences' report date
// format is not 0.
std::string getdatestr(int64_t month, int64_t day, int64_t year);

// The line of one row of the report: fixed-width (form 0; the comment shrunk
// to 23 characters when `shrunk`) or tab-delimited (any other form).  The
// total row is told by its position.  Amounts show gross (with both taxes)
// when df says so.
std::string getreportstring(const SearchReport& report, int64_t row, int64_t form, bool shrunk,
                            const vz::BigDataFork& df, TotalRow total = TotalRow::Labelled);

// Title line 1, 2 or 3 of the text files and the printout, from the criteria
// of the report's search; any other number gives the empty text.  `today` is
// today's date in the desktop's short form.
std::string getreportstopline(const SearchReport& report, int64_t line, const vz::BigDataFork& df,
                              std::string_view today);

// The lines of the saved text file (form 0: title lines, an empty line, the
// heading, the dashes and the full-width rows) or of the export (any other
// form: the same without the dashes, tab-delimited rows).
std::vector<std::string> reportfilelines(const SearchReport& report, int64_t form,
                                         const vz::BigDataFork& df, std::string_view today);

// The save dialog's texts; the same suggested name for both forms.
inline constexpr const char* kReportSaveTitle = "Save the (text) Report/Search Listing as...";
inline constexpr const char* kReportExportTitle =
    "Export the (tab-delimited) Report/Search Listing as...";
inline constexpr const char* kReportFileName = "ZOR-CustomSearchReport.txt";
inline constexpr const char* kReportSavePrompt =
    "(Note: See Vazoduzaz Ave Help for info on the Reports/Search Window.)";

}  // namespace CXM
