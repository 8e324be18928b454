/*
 * Checks the document's list of remembered entries, which addnewoldcomment feeds one entry at a
 * time. The tests pin down which entries are taken, and that the list runs from oldest to newest
 * and holds at most 100.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ledger/oldcomments.h"
#include "support/ledger_fixture.h"

namespace {

class OldComments : public fixtures::LedgerTest {
 protected:
  static vz::ONEENTRY made(const std::string& comment, int64_t account = 14, int64_t amount = 100) {
    vz::ONEENTRY e;
    e.settheday(3);
    e.setthetype(1);
    e.setthecomment(comment);
    e.setchecknum("Cash");
    e.settheaccount(account);
    e.settheamount(amount);
    return e;
  }
  static std::string remembered(int64_t k) { return std::as_const(CXM::mydf).oldentries(k).thecomment(); }
};

TEST_F(OldComments, RemembersTheWholeEntry) {
  CXM::addnewoldcomment(made("Rent"));
  ASSERT_EQ(CXM::mydf.numoldentries(), 1);
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(0), made("Rent"));
  CXM::addnewoldcomment(made(" "));  // blanks are a comment like any other
  EXPECT_EQ(CXM::mydf.numoldentries(), 2);
}

TEST_F(OldComments, WhatIsNotRemembered) {
  CXM::addnewoldcomment(made(""));
  EXPECT_EQ(CXM::mydf.numoldentries(), 0);

  CXM::addnewoldcomment(made("Caf\x8E Rent", 14, 100));
  // In Mac Roman 8E and 83 are the small and capital e with acute accent, so ignoring case has to
  // reach beyond ASCII. The differing account and amount show which entry was kept.
  CXM::addnewoldcomment(made("CAF\x83 RENT", 20, 999));  // differs only in case: the first stays
  EXPECT_EQ(CXM::mydf.numoldentries(), 1);
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(0).theaccount(), 14);
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(0).theamount(), 100);

  CXM::mydf.setfreezecomments(true);
  CXM::addnewoldcomment(made("New"));
  EXPECT_EQ(CXM::mydf.numoldentries(), 1);
  CXM::clearoldcomments(CXM::mydf);
  // Set again so that the empty list is tested frozen, whatever the clearing does to the flag.
  CXM::mydf.setfreezecomments(true);
  CXM::addnewoldcomment(made("New"));
  EXPECT_EQ(CXM::mydf.numoldentries(), 0);
}

TEST_F(OldComments, OldestDroppedWhenFull) {
  for (int k = 0; k < 99; ++k) CXM::addnewoldcomment(made("c" + std::to_string(k)));
  CXM::addnewoldcomment(made("c99"));
  ASSERT_EQ(CXM::mydf.numoldentries(), 100);
  EXPECT_EQ(remembered(99), "c99");

  // The 101st entry pushes out c0 and moves the rest down one place: c1 to 0, c99 from 99 to 98.
  CXM::addnewoldcomment(made("newest"));
  EXPECT_EQ(CXM::mydf.numoldentries(), 100);
  EXPECT_EQ(remembered(0), "c1");
  EXPECT_EQ(remembered(98), "c99");
  EXPECT_EQ(remembered(99), "newest");
}

TEST_F(OldComments, DamagedCountIsHeldToTheList) {
  // A count beyond the list is taken as a full list, so the new entry lands in the last place, 99.
  CXM::mydf.setnumoldentries(5000);
  CXM::addnewoldcomment(made("x"));
  EXPECT_EQ(CXM::mydf.numoldentries(), 100);
  EXPECT_EQ(remembered(99), "x");
}

}  // namespace
