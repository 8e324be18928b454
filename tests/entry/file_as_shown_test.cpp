// After every command that changes entries, the document file holds what the
// record in memory holds, and the monthly list shows the file's entries in
// the file's order: with the preference that sorts new and modified entries
// by date, and without it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/cxm.h"
#include "entry/entrylogic.h"
#include "ledger/book.h"
#include "ledger/monthfile.h"
#include "ledger/monthlylist.h"
#include "ledger/recur.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace {

class FileAsShown : public fixtures::LedgerTest, public ::testing::WithParamInterface<int64_t> {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    path = givefile();
    CXM::ps.setsoundeffects(false);
    CXM::ps.setsortnewitemsby(GetParam());
    // Month 1, shown, out of day order; a large entry there lets a change be
    // refused and taken back.  Month 2 holds one entry.
    addentry(1, {.day = 20, .account = 16, .amount = 2000, .comment = "Toner"});
    addentry(1, {.day = 5, .account = 68, .amount = 150000, .tax1 = 7500, .comment = "Fees"});
    addentry(1, {.day = 12, .account = 14, .amount = 2080000000, .comment = "Rent"});
    addentry(2, {.day = 9, .account = 16, .amount = 300, .comment = "Pens"});
    for (int64_t m : {2, 1}) {
      CXM::period = m;
      CXM::numentries = CXM::numentriesinperiod(m);
      ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
    }
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    CXM::generatethelist(-1);
  }

  // The file read back: the record in memory byte for byte, and the list's
  // rows are the file's entries of the month shown, in its order.
  void expectfileasshown() {
    vz::BigDataFork ondisk;
    ondisk.setStringValue(fakes::TempDir::read(path));
    EXPECT_TRUE(ondisk == CXM::mydf) << "the file holds the record in memory";
    if (CXM::docflag != 1) return;
    const int64_t n = CXM::numentriesinperiod(CXM::period);
    EXPECT_EQ(CXM::numentries, n);
    std::vector<std::string> fromfile;
    for (int64_t r = 0; r < n; ++r)
      fromfile.push_back(CXM::getstufftextline(ondisk, CXM::period, r, false, true,
                                               CXM::ps.shrinkmonthlycomments()));
    EXPECT_EQ(platform.monthly.rowTexts(), fromfile) << "the list shows the file's entries";
  }

  // Selects the first entry of the month shown with this comment: the rows
  // move with the sort preference.
  static int rowof(const std::string& comment) {
    for (int64_t r = 0; r < CXM::numentries; ++r)
      if (entry(CXM::period, r).thecomment() == comment) return int(r);
    ADD_FAILURE() << "no entry " << comment;
    return -1;
  }
  void select(const std::string& comment) { platform.monthly.setSelectedRow(rowof(comment)); }

  std::string path;
};

TEST_P(FileAsShown, AfterEveryCommand) {
  using CXM::Result;
  const entry::SplitItems split{{{"Ink", "16", "7.00"}, {"Paper", "14", "3.50"}, {}, {}}};
  const struct {
    const char* what;
    std::function<bool()> run;  // true when the command did what it was asked
  } steps[] = {
      {"new entry",
       [] {
         return entry::postentry({3, "Stamps", "", 16, {"4.00", "0", "0"}}, false, 0, false) ==
                entry::PostOutcome::Posted;
       }},
      {"modified entry",
       [] {
         return entry::postentry({1, "Toner", "Visa", 16, {"21.00", "1.05", "0"}}, true, rowof("Toner"),
                                 false) ==
                entry::PostOutcome::Posted;
       }},
      {"duplicate", [] { return CXM::book().duplicateentry(rowof("Fees"), false).done(); }},
      {"split",
       [&split] {
         const entry::SplitPosted r = entry::postsplit("2", "", split);
         return r.saved.done() && r.posted == 2;
       }},
      {"recur",
       [this] {
         select("Stamps");
         return CXM::recurselecteditem({2, CXM::RecurPayment::Original, CXM::RecurAmounts::Original});
       }},
      {"move to month 2",
       [this] {
         select("Ink");
         return CXM::MoveOrCopySelectedItemTo(0, 2).done();
       }},
      {"copy to month 3",
       [this] {
         select("Toner");
         return CXM::MoveOrCopySelectedItemTo(1, 3).done();
       }},
      {"delete",
       [this] {
         select("Fees");
         return CXM::deletetheselecteditem().done();
       }},
      {"taken back",
       [] {
         return entry::postentry({1, "Big", "", 14, {"999999.99", "0", "0"}}, false, 0, false) ==
                entry::PostOutcome::Refused;
       }},
      {"sort by comment", [] { return CXM::sortmonthby(CXM::kSortComment, true, false).done(); }},
      {"import",
       [] {
         const CXM::MonthImport taken = CXM::importmonth(
             "706\n30\tImported\t \t016\tOffice Supplies\t4.00\t0.20\t0.00\n"
             "01\tAlso\tCash\t068\t\t1,234.56\t0.00\t0.00\n",
             false);
         CXM::generatethelist(-1);
         return taken.imported == 2 && taken.saved.done();
       }},
      {"month 2 shown", [] { return CXM::book().showmonth(2).done(); }},
      {"new entry in month 2",
       [] {
         return entry::postentry({1, "First", "", 16, {"1.00", "0", "0"}}, false, 0, false) ==
                entry::PostOutcome::Posted;
       }},
      {"clear check marks",
       [] {
         return CXM::book().setcheckmark(0, true).done() &&
                CXM::book().clearcheckmarks(CXM::Book::Months::Shown).done();
       }},
      {"check marks at close",
       [] {
         return CXM::book().setcheckmark(0, true).done() && CXM::book().setcheckmark(1, true).done() &&
                CXM::book().closedocument().done();
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_TRUE(s.run());
    expectfileasshown();
  }
}

INSTANTIATE_TEST_SUITE_P(SortNewItems, FileAsShown,
                         ::testing::Values(int64_t(CXM::kSortNone), int64_t(CXM::kSortDate)),
                         [](const auto& info) { return info.param == CXM::kSortNone ? "Unsorted" : "ByDate"; });

}  // namespace
