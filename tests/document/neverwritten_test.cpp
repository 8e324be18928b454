// A document holding a value that no writer produces comes from a damaged
// file and is refused, naming the file and what is wrong; every value that
// the program, its converters or older versions write still opens as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

#include "core_fixture.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/monthsums.h"
#include "document/neverwritten.h"

using namespace CXM;

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// A fiscal year from July 2022 to June 2023 with two ordinary entries in
// July, one in September; fiscal month 8 is February 2023 (28 days).
vz::BigDataFork sounddocument() {
  vz::BigDataFork df;
  initadf(df);
  df.setfiscalstartmonth(6);
  df.setfiscalyear(2023);
  auto put = [&](int64_t month, int64_t slot, int64_t day, int64_t account, int64_t amount) {
    auto e = df.stuff(getstuffindex(month, slot));
    e.settheday(day);
    e.setthetype(isincomeaccount(account) ? 2 : 1);
    e.settheaccount(account);
    e.settheamount(amount);
    e.setthecomment("Paper");
  };
  put(1, 0, 5, 5, 1000);
  put(1, 1, 6, 70, 2500);
  put(3, 0, 30, 5, 700);
  return df;
}

vz::ONEENTRYRef entry(vz::BigDataFork& df, int64_t month, int64_t slot) {
  return df.stuff(getstuffindex(month, slot));
}

struct Case {
  const char* what;
  std::function<void(vz::BigDataFork&)> change;
  std::string why;  // the refusal's reason; empty: the document opens
};

class NeverWritten : public CoreTest {
 protected:
  // Writes the sound document with the change, opens it and checks the
  // outcome: refused with two beeps and the message, the file untouched and
  // nothing else written; or opened as it stands, silently.
  void check(const Case& c) {
    SCOPED_TRACE(c.what);
    vz::BigDataFork df = sounddocument();
    c.change(df);
    const std::string bytes = df.StringValue();
    const std::string path = dir.write("Books 2023.cx10", bytes);
    platform.dialogs.beeps = 0;
    platform.dialogs.messages.clear();
    thedocfolderitem = path;
    vz::BigDataFork back;
    const bool opened = readdocfile(back);
    if (c.why.empty()) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(back.StringValue(), bytes) << "opened as it stands";
      EXPECT_EQ(platform.dialogs.beeps, 0);
      EXPECT_TRUE(platform.dialogs.messages.empty());
    } else {
      EXPECT_FALSE(opened);
      EXPECT_EQ(platform.dialogs.beeps, 2);
      EXPECT_EQ(platform.dialogs.messages,
                std::vector<std::string>{"The file \"Books 2023.cx10\" cannot be opened because it is damaged: " +
                                         c.why + "."});
    }
    EXPECT_EQ(fakes::TempDir::read(path), bytes) << "the file is only read";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing else written";
  }
};

const char* const kNever = ", a value Vazoduzaz Ave never writes";

}  // namespace

TEST_F(NeverWritten, EachKindOfDamageIsRefusedNamingTheFile) {
  auto day = [](int64_t v) { return [v](vz::BigDataFork& df) { entry(df, 1, 0).settheday(v); }; };
  auto type = [](int64_t v) { return [v](vz::BigDataFork& df) { entry(df, 1, 1).setthetype(v); }; };
  auto account = [](int64_t v) { return [v](vz::BigDataFork& df) { entry(df, 3, 0).settheaccount(v); }; };
  auto start = [](int64_t v) { return [v](vz::BigDataFork& df) { df.setfiscalstartmonth(v); }; };
  const std::string july = "entry 1 of July 2022 has the day ";
  const std::string totals = "the entries of July 2022 add up to totals too large to be stored";
  const Case cases[] = {
      {"first month 1000", start(1000), "the first month of its fiscal year is stored as 1000" + std::string(kNever)},
      {"first month -3", start(-3), "the first month of its fiscal year is stored as -3" + std::string(kNever)},
      {"first month 12", start(12), "the first month of its fiscal year is stored as 12" + std::string(kNever)},
      {"day -2147483648", day(kMin), july + "-2147483648" + kNever},
      {"day 0", day(0), july + "0" + kNever},
      {"day 32", day(32), july + "32" + kNever},
      {"day 2147483647", day(kMax), july + "2147483647" + kNever},
      {"type 3", type(3), "entry 2 of July 2022 has the type 3" + std::string(kNever)},
      {"type -1", type(-1), "entry 2 of July 2022 has the type -1" + std::string(kNever)},
      {"account -1", account(-1), "entry 1 of September 2022 has the account -1" + std::string(kNever)},
      {"account 108", account(108), "entry 1 of September 2022 has the account 108" + std::string(kNever)},
      {"account 500", account(500), "entry 1 of September 2022 has the account 500" + std::string(kNever)},
      {"account 2147483647", account(kMax),
       "entry 1 of September 2022 has the account 2147483647" + std::string(kNever)},
      {"check mark 2", [](vz::BigDataFork& df) { entry(df, 1, 0).wbytes()[84] = 2; },
       "entry 1 of July 2022 has the check mark 2" + std::string(kNever)},
      {"a used slot after empty ones",
       [](vz::BigDataFork& df) {
         entry(df, 2, 500).setthetype(1);
         entry(df, 2, 500).settheaccount(5);
       },
       "entry 501 of August 2022 has the day 0" + std::string(kNever)},
      {"amounts adding up past 32 bits",
       [](vz::BigDataFork& df) {
         entry(df, 1, 0).settheamount(1500000000);
         entry(df, 1, 1) = vz::ONEENTRY(entry(df, 1, 0));
       },
       totals},
      {"taxes taken in adding up past 32 bits",
       [](vz::BigDataFork& df) {
         entry(df, 1, 1).setthetax1amount(kMax);
         entry(df, 1, 0).settheaccount(81);
         entry(df, 1, 0).setthetype(2);
         entry(df, 1, 0).setthetax1amount(1);
       },
       totals},
      {"an expense of -2147483648 (the profit line overflows)",
       [](vz::BigDataFork& df) { entry(df, 1, 0).settheamount(kMin); }, totals},
      {"a month's mileage past 32 bits",
       [](vz::BigDataFork& df) {
         df.mileage(3).setmiles_medical(kMax);
         df.mileage(4).setmiles_medical(1);
       },
       "the mileage log of July 2022 adds up to distances too large to be stored"},
      {"the year's mileage past 32 bits",
       [](vz::BigDataFork& df) {
         for (int64_t m = 0; m < 12; ++m) df.mileage(m * 31).setmiles_business(200000000);
       },
       "the mileage log of May 2023 adds up to distances too large to be stored"},
      {"a saved check's address-lines byte 2",
       [](vz::BigDataFork& df) {
         df.setnumchecks(2);
         df.checks(1).wbytes()[62] = 2;
       },
       "saved check 2 has the address-lines choice 2" + std::string(kNever)},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(NeverWritten, EveryValueAWriterProducesOpensAsItStands) {
  auto set = [](int64_t month, int64_t slot, std::function<void(vz::ONEENTRYRef)> f) {
    return [=](vz::BigDataFork& df) { f(entry(df, month, slot)); };
  };
  constexpr int64_t kDialogMax = 99999999;  // 999,999.99, the entry dialog's and the import's limit
  const Case cases[] = {
      {"the sound document", [](vz::BigDataFork&) {}, ""},
      {"first month January", [](vz::BigDataFork& df) { df.setfiscalstartmonth(0); }, ""},
      {"first month December", [](vz::BigDataFork& df) { df.setfiscalstartmonth(11); }, ""},
      {"day 1", set(1, 0, [](auto e) { e.settheday(1); }), ""},
      {"day 31 in July", set(1, 0, [](auto e) { e.settheday(31); }), ""},
      // Older versions and the version-7 converter copy days as they stand,
      // so a day past a shorter month's end may come from them.
      {"day 31 in September", set(3, 0, [](auto e) { e.settheday(31); }), ""},
      {"day 29 in February 2023",
       [](vz::BigDataFork& df) {
         entry(df, 8, 0) = vz::ONEENTRY(entry(df, 3, 0));
         entry(df, 8, 0).settheday(29);
       },
       ""},
      // Version 7 entries are copied with their own type and account.
      {"type 2 on an expense account", set(1, 0, [](auto e) { e.setthetype(2); }), ""},
      {"type 1 on an income account", set(1, 1, [](auto e) { e.setthetype(1); }), ""},
      {"every slot 0..107 as account",
       [](vz::BigDataFork& df) {
         for (int64_t a = 0; a < 108; ++a) {
           entry(df, 12, a) = vz::ONEENTRY(entry(df, 1, 0));
           entry(df, 12, a).settheaccount(a);
         }
       },
       ""},
      {"the dialog's largest amounts and taxes",
       set(1, 0,
           [&](auto e) {
             e.settheamount(kDialogMax);
             e.setthetax1amount(kDialogMax);
             e.setthetax2amount(-kDialogMax);
           }),
       ""},
      {"refunds", set(1, 1, [](auto e) { e.settheamount(-2500), e.setthetax1amount(-125); }), ""},
      {"a month's expenses at exactly 2147483647",
       [&](vz::BigDataFork& df) {
         for (int64_t i = 0; i < 22; ++i) {
           entry(df, 5, i) = vz::ONEENTRY(entry(df, 1, 0));
           entry(df, 5, i).settheamount(i < 21 ? kDialogMax : kMax - 21 * kDialogMax);
         }
       },
       ""},
      {"checked and unchecked", set(1, 0, [](auto e) { e.setthecheckmark(true); }), ""},
      {"reserved fields and leftovers in an empty slot",
       [](vz::BigDataFork& df) {
         entry(df, 1, 0).setitemexpansionint1(kMin);
         entry(df, 1, 0).setitemexpansionbyte2(0xFF);
         entry(df, 4, 0).settheday(99);  // type 0: an empty slot, never read
         entry(df, 4, 0).settheaccount(-7);
       },
       ""},
      {"9999 of each distance every day of the year",
       [](vz::BigDataFork& df) {
         for (int64_t d = 0; d < 372; ++d) {
           df.mileage(d).setmiles_business(9999);
           df.mileage(d).setmiles_charitable(9999);
           df.mileage(d).setmiles_medical(9999);
         }
       },
       ""},
      {"saved checks with and without address lines",
       [](vz::BigDataFork& df) {
         df.setnumchecks(2);
         df.checks(0).setprintaddresslines(true);
         df.checks(5).wbytes()[62] = 7;  // past the saved ones: never read
       },
       ""},
  };
  for (const Case& c : cases) check(c);
}

// The same refusal serves every reader: the bytes as the fuzz targets and
// the converters hand them over give the same answer as the file.
TEST_F(NeverWritten, TheRecordCheckAnswersAsTheReader) {
  vz::BigDataFork df = sounddocument();
  EXPECT_FALSE(neverwritten(df));
  EXPECT_FALSE(refusedamaged(df, "b.cx10"));
  entry(df, 1, 0).settheday(32);
  EXPECT_EQ(refusedamaged(df, "/x/b.cx10"),
            damagedmessage("/x/b.cx10", "entry 1 of July 2022 has the day 32" + std::string(kNever)));
  EXPECT_FALSE(takedocbytes(df, df.StringValue(), true));
  EXPECT_EQ(platform.dialogs.beeps, 4);
}
