// The monthly listing on paper: the entry lines of one fiscal month, or of
// all twelve, under a page title and the column heading, in landscape, in
// the user's fixed-width font at the monthly-list print size.
#pragma once

#include <cstdint>
#include <string>

#include "platform/printing.h"

namespace CXM {

// "Company 2021 - Monthly Listing: March 2021 - Page#:2".
std::string monthlylisttitle(int64_t month, int64_t pagenumber);

// Draws `count` entry lines of fiscal month `month` from the current page of
// the job on: the title (5, 50), the heading two text heights lower, the
// entries two more below it and then one apart; an entry that would reach
// the page's height goes to a new page, which repeats the title with its
// own page number and the heading.  `pagenumber` runs on.
void printmonthlines(platform::PrintJob& job, int64_t month, int64_t count, int64_t& pagenumber);

// File > Print Monthly List: the month shown.
bool printthemonthlylist();

// File > Print All Months: after a question, every fiscal month from a page
// of its own, page numbers running on.  The main window walks through the
// months and shows the month it showed before once the print dialog has been
// answered, whatever happens after.
bool printallthemonths();

}  // namespace CXM
