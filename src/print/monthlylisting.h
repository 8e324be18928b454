// The monthly listing on paper: the entry lines of one fiscal month, or of
// all twelve, under a page title and the column heading, in landscape, in
// the user's fixed-width font at the monthly-list print size.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/printing.h"

namespace CXM {

// "Company 2021 - Monthly Listing: March 2021 - Page#:2".
std::string monthlylisttitle(int64_t month, int64_t pagenumber);

// The lines of a listing of the fiscal months `first` to `last`, made once
// for a job, whose measuring and pages draw them: the column heading and
// each entry's line, as the main window's list shows them at full width.
class ListingLines {
 public:
  ListingLines(int64_t first, int64_t last);
  const std::string& heading() const { return columned_.front(); }
  // The entry lines of month `month`.
  std::span<const std::string> of(int64_t month) const;
  // The heading and every entry line, the texts that keep to one size.
  const std::vector<std::string>& columned() const { return columned_; }

 private:
  int64_t first_;
  std::vector<std::string> columned_;
  std::vector<size_t> starts_;  // where each month's lines start in columned_, and the end
};

// Draws the entry lines of fiscal month `month` from the current page of the
// job on: the title (5, 50), the heading two text heights lower, the entries
// two more below it and then one apart; an entry that would reach the
// page's height goes to a new page, which repeats the title with its own
// page number and the heading.  `pagenumber` runs on.
void printmonthlines(platform::PrintJob& job, const ListingLines& lines, int64_t month, int64_t& pagenumber);

// File > Print Monthly List: the month shown.
bool printthemonthlylist();

// File > Print All Months: after a question, every fiscal month from a page
// of its own, page numbers running on.  The main window shows the month it
// showed before anew once the print dialog has been answered, whatever
// happens after.
bool printallthemonths();

}  // namespace CXM
