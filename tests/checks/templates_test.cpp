/*
 * Exercises the store of check templates inside the document: a list of at most 50 records, newest
 * at index 0, with a separate count. Saving pushes the older records back and deleting closes the
 * gap, while the menu rows and button states are worked out from the count and the index shown.
 * Most tests call these functions on CXM::mydf directly; one goes through the commands that also
 * ask the user and write the file, for which CXM::thedocfolderitem must be set first.
 */
#include <gtest/gtest.h>

#include "checks/checktemplates.h"
#include "checks_fixture.h"
#include "document/defaults.h"

using namespace checks;

namespace {

// The address lines are filled although their box is off, so comparing a whole record after a save
// also proves that lines not meant for printing are stored.
CheckData check(const std::string& payee, const std::string& amount = "10") {
  CheckData c;
  c.date = "March 5, 2021";
  c.payee = payee;
  c.printaddresslines = false;
  c.address = {"1 Main St", "Suite 2", "Town", "Zip"};
  c.amount = amount;
  return c;
}

// Lists the payees from newest to oldest, reading through numtemplates and gettemplate, so a wrong
// count shows up as a wrong list.
std::vector<std::string> payees(const CXM::BigDataFork& df) {
  std::vector<std::string> out;
  for (int64_t i = 0; i < numtemplates(df); ++i) out.push_back(gettemplate(df, i).payee);
  return out;
}

}  // namespace

using CheckTemplates = ChecksTest;

TEST_F(CheckTemplates, ANewDocumentHasNoneAndShowsTheResetRecord) {
  auto& df = CXM::mydf;
  EXPECT_EQ(numtemplates(df), 0);
  EXPECT_EQ(choosemenurows(df), std::vector<std::string>{"(none)"});
  // The flags tell, in order, whether there is a newer template to step to, whether there is an
  // older one, and whether there is one to delete.
  EXPECT_EQ(templatebuttons(df, 0), (TemplateButtons{false, false, false}));
  CheckData empty;
  empty.printaddresslines = true;
  EXPECT_EQ(gettemplate(df, 0), empty);
}

TEST_F(CheckTemplates, SavesGoInFrontAndTheFiftyFirstDropsTheOldest) {
  auto& df = CXM::mydf;
  // Fields that only the reset writes survive in record 0 and move along.
  df.checks(0).setmemoline("memo");
  CheckData first = check("Café Ünïcode", "12.5");
  savetemplate(df, first);
  EXPECT_EQ(numtemplates(df), 1);
  EXPECT_EQ(gettemplate(df, 0), first);
  // The literal is split after \x95 because the c of "code" is itself a hex digit and would be
  // read as part of the escape.
  EXPECT_EQ(df.checks(0).payeeline(), "Caf\x8E \x86n\x95""code");  // Mac Roman in the record
  EXPECT_EQ(df.checks(0).memoline(), "memo");
  EXPECT_EQ(choosemenurows(df), (std::vector<std::string>{"Choose:", "Café Ünïcode"}));
  EXPECT_EQ(templatebuttons(df, 0), (TemplateButtons{false, false, true}));

  savetemplate(df, check(""));
  EXPECT_EQ(payees(df), (std::vector<std::string>{"", "Café Ünïcode"}));
  EXPECT_EQ(choosemenurows(df)[1], "(Empty Payable Line in Template)");
  EXPECT_EQ(templatebuttons(df, 0), (TemplateButtons{false, true, true}));
  EXPECT_EQ(templatebuttons(df, 1), (TemplateButtons{true, false, true}));

  // Two templates are stored already, so these 48 saves fill the list to exactly 50 without
  // dropping one.
  for (int i = 3; i <= 50; ++i) savetemplate(df, check("P" + std::to_string(i)));
  ASSERT_EQ(numtemplates(df), 50);
  EXPECT_EQ(payees(df).back(), "Café Ünïcode");
  savetemplate(df, check("P51"));
  EXPECT_EQ(numtemplates(df), 50);
  EXPECT_EQ(payees(df).front(), "P51");
  EXPECT_EQ(payees(df).back(), "");  // the oldest, "Café Ünïcode", is gone
  // The heading row plus 50 templates.
  EXPECT_EQ(choosemenurows(df).size(), 51u);
}

TEST_F(CheckTemplates, DeleteAtEachPosition) {
  const struct {
    int64_t inum;
    std::vector<std::string> left;
    int64_t shown;
  } cases[] = {
      {0, {"B", "A"}, 0},  // the next older one moves into its place
      {1, {"C", "A"}, 1},
      {2, {"C", "B"}, 1},  // the oldest: the new oldest is shown
  };
  for (const auto& c : cases) {
    // Starts each case from an empty document; otherwise the templates left by the case before
    // would still be in the list.
    CXM::initadf(CXM::mydf);
    auto& df = CXM::mydf;
    for (const char* p : {"A", "B", "C"}) savetemplate(df, check(p));
    // A copy, because deletetemplate moves its argument to the template to show next. Deleting
    // index 2 of C, B, A leaves two records, so it comes back as 1.
    int64_t inum = c.inum;
    ASSERT_TRUE(deletetemplate(df, inum));
    EXPECT_EQ(payees(df), c.left) << c.inum;
    EXPECT_EQ(inum, c.shown) << c.inum;
  }
}

TEST_F(CheckTemplates, DeletingTheOnlyOneLeavesTheResetRecordAndNoneIsANoOp) {
  auto& df = CXM::mydf;
  savetemplate(df, check("A"));
  int64_t inum = 0;
  ASSERT_TRUE(deletetemplate(df, inum));
  EXPECT_EQ(numtemplates(df), 0);
  EXPECT_EQ(inum, 0);
  EXPECT_EQ(gettemplate(df, 0).payee, "");
  EXPECT_TRUE(gettemplate(df, 0).printaddresslines);
  const std::string before = df.StringValue();
  EXPECT_FALSE(deletetemplate(df, inum));
  // Compares the whole document, so a refused delete may not touch a single byte. Wrapping the
  // comparison in EXPECT_TRUE keeps a failure from printing both contents.
  EXPECT_TRUE(df.StringValue() == before);
}

TEST_F(CheckTemplates, TheButtonsCommandsChangeTheOpenDocumentAndWriteIt) {
  CXM::thedocfolderitem = dir.file("Books-2021.cx10");
  EXPECT_FALSE(CXM::failed(savecheckastemplate(check("A"))));
  EXPECT_FALSE(CXM::failed(savecheckastemplate(check("B"))));
  // Reads the file afresh at each call, so the same check serves after the saves and again after
  // the delete.
  const auto written = [] { return fakes::TempDir::read(*CXM::thedocfolderitem); };
  EXPECT_TRUE(written() == CXM::mydf.StringValue());

  // Delete asks; only Yes deletes, and only then is the document written.
  using Answer = platform::Dialogs::Answer;
  // The answers are used up in order, one for each question. The first two calls return false and
  // leave both records in place; the third deletes index 1, the older "A", and moves the index to
  // 0.
  platform.dialogs.answers = {Answer::No, Answer::Cancel, Answer::Yes};
  int64_t inum = 1;
  EXPECT_FALSE(askanddeletetemplate(inum));
  EXPECT_FALSE(askanddeletetemplate(inum));
  EXPECT_EQ(payees(CXM::mydf), (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(askanddeletetemplate(inum));
  EXPECT_EQ(payees(CXM::mydf), std::vector<std::string>{"B"});
  EXPECT_EQ(inum, 0);
  EXPECT_TRUE(written() == CXM::mydf.StringValue());
  EXPECT_EQ(platform.dialogs.questions, std::vector<std::string>(3, kDeleteQuestion));
}

TEST_F(CheckTemplates, DamagedRecordsReadSafely) {
  auto& df = CXM::mydf;
  savetemplate(df, check("A", "12.5"));
  savetemplate(df, check("B", "7"));
  // An amount too long for the field shows empty; any other shows as the
  // field would hold it, for Print to judge.
  df.checks(0).setamount("a12");
  df.checks(1).setamount("12345678901");
  EXPECT_EQ(gettemplate(df, 0).amount, "a12");
  EXPECT_EQ(gettemplate(df, 1).amount, "");
  // A count outside 0..50 is read within its bounds.
  df.setnumchecks(-3);
  EXPECT_EQ(numtemplates(df), 0);
  EXPECT_EQ(templatebuttons(df, 0), (TemplateButtons{false, false, false}));
  df.setnumchecks(1000);
  EXPECT_EQ(numtemplates(df), 50);
  EXPECT_EQ(choosemenurows(df).size(), 51u);
  // Saving on top of a count of 1000 also repairs the stored number: it is 50 afterwards, not
  // 1001.
  savetemplate(df, check("C"));
  EXPECT_EQ(df.numchecks(), 50);
}
