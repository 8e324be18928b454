// The Book's commands: what the windows and the application do to the open
// document, each checked without a window.
#include <gtest/gtest.h>

#include "document/defaults.h"
#include "ledger/book.h"
#include "support/ledger_fixture.h"

namespace {

using CXM::Result;

class Book : public fixtures::LedgerTest {};

TEST_F(Book, ANewDocumentStartsFreshWithNoFlashLeftOnTheIndicator) {
  CXM::mydf.setcompname("Last one");
  CXM::autosaveindicatorflag = CXM::lockedfileindicatorflag = true;
  ASSERT_EQ(CXM::book().startnewdocument(), Result::Done);
  vz::BigDataFork fresh;
  CXM::initadf(fresh);
  EXPECT_TRUE(CXM::mydf == fresh);
  EXPECT_FALSE(CXM::autosaveindicatorflag || CXM::lockedfileindicatorflag);
}

}  // namespace
