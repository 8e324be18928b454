// The auto-comments and payment types dialogs: each edits a copy and hands
// it back on Save.
#include <gtest/gtest.h>

#include "settings/lists.h"
#include "settings_fixture.h"

namespace {

// Both list dialogs work on a copy: getremembered and getpaymenttypes read the rows from the
// document, the delete functions shorten the copy, and nothing reaches CXM::mydf until the
// matching save. The document holds fixed slots plus a count, so the tests look at the rows below
// the count and also at the slots past it. The two saves differ there: deleting remembered entries
// empties the freed slots, while payment types leave the old text in place. The fixture's helpers
// fill the remembered slots and read their comments back.
class Lists : public fixtures::SettingsTest {
 protected:
  // Ten remembered entries "c0" .. "c9", each with its own amount.
  void remember(int n) {
    for (int i = 0; i < n; ++i) {
      auto slot = CXM::mydf.oldentries(i);
      slot.setthecomment("c" + std::to_string(i));
      // The amount follows the slot number, so a test can tell whether a whole record moved or
      // just its comment.
      slot.settheamount(100 + i);
    }
    CXM::mydf.setnumoldentries(n);
  }
  static std::vector<std::string> rememberedcomments() {
    std::vector<std::string> c;
    // Reading stops at the count; slots past it need a direct look through oldentries.
    for (int i = 0; i < CXM::mydf.numoldentries(); ++i)
      c.push_back(std::as_const(CXM::mydf).oldentries(i).thecomment());
    return c;
  }
};

TEST_F(Lists, DeletingRowsAndSavingCompactsTheRestAndEmptiesTheSlotsAfterThem) {
  remember(10);
  settings::RememberedEntries list = settings::getremembered();
  EXPECT_EQ(list.rows().size(), 10u);
  const std::string before = CXM::mydf.StringValue();

  // The row numbers come unsorted and all refer to the list as it stood before the call. Removing
  // 2 first and then counting again would make 5 hit "c6" instead of "c5".
  ASSERT_TRUE(settings::deleterememberedrows(list, {9, 2, 5}));
  EXPECT_EQ(list.rows(), (std::vector<std::string>{"c0", "c1", "c3", "c4", "c6", "c7", "c8"}));
  EXPECT_TRUE(CXM::mydf.StringValue() == before);  // the document waits for Save

  // A second delete works on the rows still shown.
  ASSERT_TRUE(settings::deleterememberedrows(list, {0}));
  // An empty selection changes nothing and returns false.
  EXPECT_FALSE(settings::deleterememberedrows(list, {}));
  // Six rows are left, numbered 0 to 5, so 6 lies just past the end and -1 before the start.
  EXPECT_FALSE(settings::deleterememberedrows(list, {6, -1}));  // rows that are not there

  ASSERT_EQ(settings::saveremembered(list), CXM::Result::Done);
  EXPECT_EQ(rememberedcomments(), (std::vector<std::string>{"c1", "c3", "c4", "c6", "c7", "c8"}));
  // Slot 2 now holds what was slot 4, comment "c4" and amount 100 + 4 together.
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(2).theamount(), 104);  // whole records move
  // Six rows were saved, so slots 6 to 9 are free; the first and last of them must equal a default
  // record, leaving no trace of deleted entries.
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(6), vz::ONEENTRY());
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(9), vz::ONEENTRY());
  EXPECT_TRUE(filematchesmemory());
}

TEST_F(Lists, OptionsShowOnOnlyForAOneAndSaveStoresOneOrZero) {
  remember(3);
  auto* bytes = CXM::mydf.wbytes();
  bytes[17972] = 2;  // freeze: not 1, so off
  bytes[17973] = 1;  // payment type
  settings::RememberedEntries list = settings::getremembered();
  EXPECT_FALSE(list.freezecomments);
  EXPECT_TRUE(list.autoinsertpaymenttype);
  // This option is the last of the five bytes compared below, at 17976.
  list.autoinserttaxes = true;
  ASSERT_EQ(settings::saveremembered(list), CXM::Result::Done);
  // The length 5 is given because the text holds zero bytes; without it the string would end at
  // the first one. The stored 2 has become 0, unlike in the company dialog, where an unchanged box
  // keeps its odd byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 17972), 5),
            std::string("\x00\x01\x00\x00\x01", 5));
  EXPECT_EQ(rememberedcomments(), (std::vector<std::string>{"c0", "c1", "c2"}));
}

TEST_F(Lists, AnUnchangedSaveKeepsEveryByteOfTheList) {
  remember(4);
  // Slot 7 lies past the count of 4. A save with no deletion must leave it, so emptying the tail
  // cannot be done on every save.
  CXM::mydf.oldentries(7).setthecomment("left past the count");
  const std::string before = CXM::mydf.StringValue();
  ASSERT_EQ(settings::saveremembered(settings::getremembered()), CXM::Result::Done);
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
}

TEST_F(Lists, ADamagedCountShowsNoMoreRowsThanThereAreSlots) {
  CXM::mydf.setnumoldentries(250);
  // The count is held to the slots that exist: 250 gives 100 remembered rows, 90 gives 50 payment
  // types, and a negative count gives none. Without that limit a damaged document would be read
  // past its slots.
  EXPECT_EQ(settings::getremembered().rows().size(), 100u);
  CXM::mydf.setnumoldentries(-4);
  EXPECT_TRUE(settings::getremembered().rows().empty());
  CXM::mydf.setnumoldpaymenttypes(90);
  EXPECT_EQ(settings::getpaymenttypes().size(), 50u);
  CXM::mydf.setnumoldpaymenttypes(-1);
  EXPECT_TRUE(settings::getpaymenttypes().empty());
}

TEST(PaymentTypes, AddTakesOneToTenCharactersWhileThereIsRoom) {
  struct Case {
    std::string text;
    size_t rows;
    bool takes;
  };
  // The limit counts characters, not bytes: the accented text takes more than ten bytes of UTF-8
  // and still fits. Ten letters pass and eleven fail, blanks count as text, and with 50 slots a
  // list of 49 takes one more while a list of 50 takes none.
  const Case cases[] = {{"", 0, false},           {"V", 0, true},   {"CreditCard", 49, true},
                        {"CreditCard1", 0, false}, {"Caf\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 0, true},
                        {"   ", 3, true},         {"VISA", 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(settings::canaddpaymenttype(c.text, c.rows), c.takes);
  }
}

TEST_F(Lists, PaymentTypesSaveTheRowsAndLeaveTheSlotsPastTheCountAlone) {
  std::vector<std::string> types = settings::getpaymenttypes();
  ASSERT_EQ(types.size(), 21u);  // a new document's defaults
  EXPECT_EQ(types.front(), "AMEX");
  EXPECT_EQ(types.back(), "Xfer");

  // First, last and one middle row go: 21 less 3 leaves 18, and the one added below makes 19.
  ASSERT_TRUE(settings::deletepaymenttyperows(types, {0, 20, 5}));
  EXPECT_FALSE(settings::deletepaymenttyperows(types, {}));
  types.push_back("Caf\xC3\xA9");
  const std::string before = CXM::mydf.StringValue();
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  ASSERT_EQ(settings::savepaymenttypes(types), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.numoldpaymenttypes(), 19);
  EXPECT_EQ(CXM::mydf.oldpaymenttypes(0), "ATM");
  EXPECT_EQ(CXM::mydf.oldpaymenttypes(18), "Caf\x8E");
  // Slots 19 and 20 were in use before the save and lie past the new count of 19, so they still
  // hold the old last two names.
  EXPECT_EQ(CXM::mydf.oldpaymenttypes(19), "VISA");  // past the count: kept
  EXPECT_EQ(CXM::mydf.oldpaymenttypes(20), "Xfer");
  EXPECT_TRUE(filematchesmemory());

  ASSERT_EQ(settings::savepaymenttypes(settings::defaultpaymenttypes()), CXM::Result::Done);
  EXPECT_EQ(settings::getpaymenttypes(), settings::defaultpaymenttypes());
  // An empty list is a valid save: the count drops to 0.
  ASSERT_EQ(settings::savepaymenttypes({}), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.numoldpaymenttypes(), 0);
}

}  // namespace
