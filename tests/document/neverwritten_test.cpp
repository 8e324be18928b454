// A document holding a value that no writer produces comes from a damaged
// file and is refused, naming the file and what is wrong; every value that
// the program, its converters or older versions write still opens as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

#include "core_fixture.h"
#include "support/raw_text.h"
#include "document/calendar.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/monthsums.h"
#include "document/neverwritten.h"

using namespace CXM;

// A text as another program may have stored it, control bytes and all.
template <class... A>
void raw(A&&... a) {
  // Forwards the record, its layout, the field's name and the text unchanged. For a field that is
  // an array, the last argument picks the element: the call on "acctnames" that ends in 5 damages
  // account name 5, which the mended side of that case sets with setacctnames(5, ...).
  fixtures::puttextasitstands(std::forward<A>(a)...);
}

namespace {

// The ends of a signed 32-bit field, held as int64_t so that they pass through the int64_t
// parameters of the small change makers below, and so that sums such as kMax - 21 * kDialogMax are
// worked out in 64 bits.
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kDialogMax = 99999999;  // 999,999.99, the entry dialog's and the import's limit

// Months count from 1 in fiscal order and slots from 0, while the messages count slots from 1:
// entry(df, 3, 0) is told as "entry 1 of September 2022". What comes back refers into df, so a
// setter called on it changes the document itself.
vz::ONEENTRYRef entry(vz::BigDataFork& df, int64_t month, int64_t slot) {
  return df.stuff(getstuffindex(month, slot));
}

// A fiscal year from July 2022 to June 2023 with two ordinary entries in
// July, one in September, a little mileage, and the figures they make;
// fiscal month 8 is February 2023 (28 days).
vz::BigDataFork sounddocument() {
  // Builds the document that each case starts from. It has to open silently by itself: whatever a
  // case then sees refused or mended must come from that case's change and from nothing in here.
  vz::BigDataFork df;
  initadf(df);
  // The first month counts from 0, so 6 is July, and the cases below take 0 as January and 11 as
  // December. The fiscal year bears the number of the calendar year it ends in: 2023 runs from
  // July 2022 to June 2023.
  df.setfiscalstartmonth(6);
  df.setfiscalyear(2023);
  // Fills one slot and takes the type from the account, 2 for income and 1 for an expense. The
  // type is what marks a slot as used: at type 0 the slot counts as empty and its other fields are
  // not read.
  auto put = [&](int64_t month, int64_t slot, int64_t day, int64_t account, int64_t amount) {
    auto e = df.stuff(getstuffindex(month, slot));
    e.settheday(day);
    e.setthetype(isincomeaccount(account) ? 2 : 1);
    e.settheaccount(account);
    e.settheamount(amount);
    e.setthecomment("Paper");
  };
  // Slots are filled from 0 up with no gap, because a used slot after an empty one is closed up on
  // open, with a message. July gets 10.00 of expense on account 5 and 25.00 of income on account
  // 70; amounts are in hundredths.
  put(1, 0, 5, 5, 1000);
  put(1, 1, 6, 70, 2500);
  put(3, 0, 30, 5, 700);
  entry(df, 3, 0).setthetax1amount(35);
  entry(df, 3, 0).setthetax2amount(49);
  // 37 business miles on 2 July at 0.655, 12 medical on 3 September.
  df.mileage(1).setmiles_business(37);
  df.setmileagebusinessrate(0, 0.655);
  // The log has 31 places for each month, however short, and is indexed by month * 31 + day, both
  // from 0: 2 * 31 + 2 = 64 is 3 September. The mileage rates count months from 0 as well, so
  // September is 2 here but 3 for an entry.
  df.mileage(2 * 31 + 2).setmiles_medical(12);
  df.setmileagemedicalrate(2, 0.22);
  // Must come last: the stored totals and distances are worked out from the entries, the mileage
  // log and the rates set above. With figures that did not match them, the reader would set them
  // right and say so, and the document would no longer open silently.
  setfiguresfromentries(df);
  return df;
}

// One change to a fresh sound document and the outcome expected of opening it. `why` holds just
// the part of the message between "damaged: " and the closing full stop, both of which check()
// adds.
struct Case {
  const char* what;
  std::function<void(vz::BigDataFork&)> change;
  std::string why;  // the refusal's reason; empty: the document opens
};

// Fixture for changed documents that go through a real file and the document's reader.
// writeandread() does the round trip and check() judges it for a Case; RepairOnOpen below reuses
// the round trip with a judgement of its own.
class NeverWritten : public CoreTest {
 protected:
  // Writes the sound document with the change, opens it and checks the
  // outcome: refused with two beeps and the message, the file untouched and
  // nothing else written; or opened as it stands, silently, so that a save
  // writes the same bytes back.
  void check(const Case& c) {
    SCOPED_TRACE(c.what);
    // The figures are worked out again after the change, by default. A changed account or amount
    // therefore does not also leave stale totals behind, which would add a message about mended
    // totals to the cases that must open silently.
    const Read read = writeandread(c.change);
    const std::string& bytes = read.bytes;
    const std::string& path = read.path;
    const bool opened = read.opened;
    const vz::BigDataFork& back = read.back;
    if (c.why.empty()) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(back.StringValue(), bytes) << "opened as it stands: a save writes these bytes back";
      EXPECT_EQ(platform.dialogs.beeps, 0);
      EXPECT_TRUE(platform.dialogs.messages.empty());
    } else {
      EXPECT_FALSE(opened);
      EXPECT_EQ(platform.dialogs.beeps, 2);
      // Comparing the whole list demands exactly one message, not just that the right one is among
      // them. It names the file without its folder, although the reader was given the full path.
      EXPECT_EQ(platform.dialogs.messages,
                std::vector<std::string>{"The file \"Books 2023.cx10\" cannot be opened because it is damaged: " +
                                         c.why + "."});
    }
    EXPECT_EQ(fakes::TempDir::read(path), bytes) << "the file is only read";
    // The cases in a loop all write to the same name, so the folder holds one item however many
    // went before. A backup or temporary file left behind by opening would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing else written";
  }

  // The sound document with `change`, written as "Books 2023.cx10" and read
  // back by the document's reader, with the fakes' beeps and messages fresh.
  struct Read {
    // The bytes as they were before reading. check() compares them both with what the reader made
    // of them and with the file afterwards, so neither a silent alteration in memory nor a write
    // to disk goes unnoticed.
    std::string bytes, path;
    bool opened = false;
    vz::BigDataFork back;
  };
  // The stored figures are those the changed entries make, unless the
  // change is to stand as it is.
  enum class Figures { FromTheEntries, AsChanged };
  Read writeandread(const std::function<void(vz::BigDataFork&)>& change,
                    Figures figures = Figures::FromTheEntries) {
    vz::BigDataFork df = sounddocument();
    change(df);
    // Runs after the change, so it overwrites any total or distance the change has set. Cases
    // about wrong stored figures therefore have to pass AsChanged, or their damage would be gone
    // before the file is written.
    if (figures == Figures::FromTheEntries) setfiguresfromentries(df);
    Read r;
    r.bytes = df.StringValue();
    r.path = dir.write("Books 2023.cx10", r.bytes);
    // The fakes live as long as the test, which runs many cases. Without this reset the second
    // refusal in a loop would count four beeps and two messages; done just before the read, it
    // leaves only what opening the file causes.
    platform.dialogs.beeps = 0;
    platform.dialogs.messages.clear();
    // readdocfile is handed only the record to fill and learns from this global which file to
    // open, so it has to be set before the call.
    thedocfolderitem = r.path;
    r.opened = readdocfile(r.back);
    return r;
  }
};

// Ends the reasons that name a single bad value; sums too large to be stored go without it. It is
// a plain char pointer, so an expected text that starts with a literal needs std::string(kNever)
// to be joined, while one that starts with `july`, a std::string, does not.
const char* const kNever = ", a value Vazoduzaz Ave never writes";

}  // namespace

// Many of the bad values sit one step outside what the companion test below accepts: days 0 and 32
// around 1..31, accounts -1 and 108 around 0..107, first month 12 after 0..11. Others, such as
// 2147483647, lie at the ends of 32 bits.
TEST_F(NeverWritten, EachKindOfDamageIsRefusedNamingTheFile) {
  // This maker and the next two each return a change to one fixed entry, which decides the wording
  // expected: a day goes into entry 1 of July, a type into entry 2 of July, an account into entry
  // 1 of September.
  auto day = [](int64_t v) { return [v](vz::BigDataFork& df) { entry(df, 1, 0).settheday(v); }; };
  auto type = [](int64_t v) { return [v](vz::BigDataFork& df) { entry(df, 1, 1).setthetype(v); }; };
  auto account = [](int64_t v) { return [v](vz::BigDataFork& df) { entry(df, 3, 0).settheaccount(v); }; };
  auto start = [](int64_t v) { return [v](vz::BigDataFork& df) { df.setfiscalstartmonth(v); }; };
  auto money = [](int64_t slot, std::function<void(vz::ONEENTRYRef)> f) {
    // Captures by copy, because the change is stored in a Case and runs only later, in
    // writeandread(), when the `slot` and `f` of this call no longer exist.
    return [=](vz::BigDataFork& df) { f(entry(df, 1, slot)); };
  };
  // 22 entries of July like the first, each changed by f: 22 times the
  // largest amount passes 2^31.
  auto many = [](std::function<void(vz::ONEENTRYRef)> f) {
    return [=](vz::BigDataFork& df) {
      for (int64_t i = 0; i < 22; ++i) {
        // Copies the first entry as a record of its own and then assigns it to slot i, which also
        // overwrites the income entry in slot 1. Slot 0 is changed first, so later copies already
        // carry the change; f sets fixed values, so applying it again does no harm.
        entry(df, 1, i) = vz::ONEENTRY(entry(df, 1, 0));
        f(entry(df, 1, i));
      }
    };
  };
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
         // August is otherwise empty, so this slot stands after 500 empty ones. The gap alone
         // would be mended, as a case further down shows with a complete entry; here the day was
         // never set and stays 0, and that is what refuses the file, with slot 500 told as entry
         // 501.
         entry(df, 2, 500).setthetype(1);
         entry(df, 2, 500).settheaccount(5);
       },
       "entry 501 of August 2022 has the day 0" + std::string(kNever)},
      {"amounts adding up past 32 bits", many([](auto e) { e.settheamount(kDialogMax); }), totals},
      {"taxes taken in adding up past 32 bits",
       many([](auto e) {
         // The amounts stay at 10.00 each, 220.00 for the 22 entries, so only the sum of tax #1
         // can pass 32 bits: 22 x 99,999,999 = 2,199,999,978 against the 2,147,483,647 that fits.
         e.settheaccount(81);
         e.setthetype(2);
         e.setthetax1amount(kDialogMax);
       }),
       totals},
      {"refunds adding up past 32 bits (the profit line overflows)",
       many([](auto e) { e.settheamount(-kDialogMax); }), totals},
      {"amount -2147483648", money(1, [](auto e) { e.settheamount(kMin); }),
       "entry 2 of July 2022 has the amount -21474836.48" + std::string(kNever)},
      {"amount 100000000", money(1, [](auto e) { e.settheamount(kDialogMax + 1); }),
       "entry 2 of July 2022 has the amount 1000000.00" + std::string(kNever)},
      {"tax #1 150000000", money(1, [](auto e) { e.setthetax1amount(150000000); }),
       "entry 2 of July 2022 has the tax #1 amount 1500000.00" + std::string(kNever)},
      {"tax #2 -100000000", money(1, [](auto e) { e.setthetax2amount(-kDialogMax - 1); }),
       "entry 2 of July 2022 has the tax #2 amount -1000000.00" + std::string(kNever)},
      {"a remembered entry's tax #2 2147483647",
       [](vz::BigDataFork& df) {
         // The count has to reach the damaged entry: with 3 remembered entries, index 2 is the
         // last of them, and the message, counting from 1, calls it remembered entry 3.
         df.setnumoldentries(3);
         df.oldentries(2).setthetax2amount(kMax);
       },
       "remembered entry 3 has the tax #2 amount 21474836.47" + std::string(kNever)},
      {"a day's distance -5", [](vz::BigDataFork& df) { df.mileage(3).setmiles_medical(-5); },
       "day 4 of July 2022 in the mileage log has the medical distance -5" + std::string(kNever)},
      {"a day's distance 10000", [](vz::BigDataFork& df) { df.mileage(11 * 31 + 30).setmiles_business(10000); },
       "day 31 of June 2023 in the mileage log has the business distance 10000" + std::string(kNever)},
      {"a distance on a day February lacks",
       [](vz::BigDataFork& df) { df.mileage(7 * 31 + 29).setmiles_charitable(kMax); },
       "day 30 of February 2023 in the mileage log has the charitable distance 2147483647" + std::string(kNever)},
      {"tax rate NaN", [](vz::BigDataFork& df) { df.setthetax1rate(std::nan("")); },
       "the rate of tax #1 is stored as nan" + std::string(kNever)},
      {"tax rate -0.01", [](vz::BigDataFork& df) { df.setthetax2rate(-0.01); },
       "the rate of tax #2 is stored as -0.01" + std::string(kNever)},
      {"tax rate just above 1", [](vz::BigDataFork& df) { df.setthetax1rate(1.00000001); },
       "the rate of tax #1 is stored as 1.00000001" + std::string(kNever)},
      {"tax rate infinite", [](vz::BigDataFork& df) { df.setthetax2rate(kInf); },
       "the rate of tax #2 is stored as inf" + std::string(kNever)},
      {"mileage rate -1e308", [](vz::BigDataFork& df) { df.setmileagecharitablerate(4, -1e308); },
       "the charitable mileage rate of November 2022 is stored as -1e+308" + std::string(kNever)},
      {"mileage rate 100.5", [](vz::BigDataFork& df) { df.setmileagemedicalrate(11, 100.5); },
       "the medical mileage rate of June 2023 is stored as 100.5" + std::string(kNever)},
      {"mileage rate NaN", [](vz::BigDataFork& df) { df.setmileagebusinessrate(0, -std::nan("")); },
       "the business mileage rate of July 2022 is stored as -nan" + std::string(kNever)},
      {"mileage unit 2", [](vz::BigDataFork& df) { df.setmileageunits(2); },
       "the unit of its mileage log is stored as 2" + std::string(kNever)},
      {"mileage unit -1", [](vz::BigDataFork& df) { df.setmileageunits(-1); },
       "the unit of its mileage log is stored as -1" + std::string(kNever)},
      // 31 days of 9999 at 100.00 a mile: 30,996,900.00, past what a total holds.
      {"a month's mileage costs past 32 bits",
       [](vz::BigDataFork& df) {
         // Places 31 to 61 of the log are August's. Each distance and the rate are within their
         // own limits, and only their product is too large: in hundredths it is 3,099,690,000,
         // past 2,147,483,647.
         for (int64_t d = 0; d < 31; ++d) df.mileage(31 + d).setmiles_business(9999);
         df.setmileagebusinessrate(1, 100.0);
       },
       "the mileage log of August 2022 adds up to costs too large to be stored"},
      {"a saved check's address-lines byte 2",
       [](vz::BigDataFork& df) {
         df.setnumchecks(2);
         // Poked in as a byte because setprintaddresslines takes yes or no and could not store a
         // 2. The count of 2 set above is what makes the check at index 1 a saved one; the same
         // byte in a check past the count is never read.
         df.checks(1).wbytes()[62] = 2;
       },
       "saved check 2 has the address-lines choice 2" + std::string(kNever)},
  };
  for (const Case& c : cases) check(c);
}

// With an empty reason, check() demands no message, no beep and the same bytes back. These values
// must therefore be neither refused nor mended, since a mend would both show a message and alter
// the bytes.
TEST_F(NeverWritten, EveryValueAWriterProducesOpensAsItStands) {
  auto set = [](int64_t month, int64_t slot, std::function<void(vz::ONEENTRYRef)> f) {
    return [=](vz::BigDataFork& df) { f(entry(df, month, slot)); };
  };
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
         // February has no entry in the sound document, so a complete one is copied in from
         // September before its day is changed. An entry with only its day set would still have
         // type 0 and count as empty, and the case would prove nothing.
         entry(df, 8, 0) = vz::ONEENTRY(entry(df, 3, 0));
         entry(df, 8, 0).settheday(29);
       },
       ""},
      // Version 7 entries are copied with their own type and account.
      {"type 2 on an expense account", set(1, 0, [](auto e) { e.setthetype(2); }), ""},
      {"type 1 on an income account", set(1, 1, [](auto e) { e.setthetype(1); }), ""},
      {"every slot 0..107 as account",
       [](vz::BigDataFork& df) {
         // Slot and account run together from 0 to 107 in June, which leaves no empty slot between
         // used ones. Each account gets a single entry of 10.00, so the month's sums stay far from
         // their limit.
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
      {"the dialog's smallest amount, remembered at both ends",
       [](vz::BigDataFork& df) {
         entry(df, 1, 1).settheamount(-kDialogMax);
         // 100 is the most that is kept, so indexes 0 and 99 are the first and the last remembered
         // entry. One more, 101, is mended to 100 by the repair test.
         df.setnumoldentries(100);
         df.oldentries(0) = vz::ONEENTRY(entry(df, 1, 1));
         df.oldentries(99).setthetax1amount(kDialogMax);
         df.oldentries(99).setthetax2amount(-kDialogMax);
       },
       ""},
      {"refunds", set(1, 1, [](auto e) { e.settheamount(-2500), e.setthetax1amount(-125); }), ""},
      {"a month's expenses at exactly 2147483647",
       [&](vz::BigDataFork& df) {
         for (int64_t i = 0; i < 22; ++i) {
           entry(df, 5, i) = vz::ONEENTRY(entry(df, 1, 0));
           // The first 21 entries add up to 21 x 99,999,999 = 2,099,999,979 and the last supplies
           // the missing 47,483,668, which makes 2,147,483,647 exactly. November has no other
           // entries, so the sum ends right at the limit and must still be stored.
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
         // 372 is 12 x 31, so the places for days that the shorter months lack are filled too.
         // Such a place is refused only for a distance out of range, as the case of 30 February
         // above shows, not for being filled.
         for (int64_t d = 0; d < 372; ++d) {
           df.mileage(d).setmiles_business(9999);
           df.mileage(d).setmiles_charitable(9999);
           df.mileage(d).setmiles_medical(9999);
         }
       },
       ""},
      {"the rates at their ends, kilometres",
       [](vz::BigDataFork& df) {
         df.setthetax1rate(1.0);
         // Minus zero equals 0.0 when compared, so it passes a lower bound of 0, yet its bytes
         // differ. The comparison of bytes in check() makes sure that it is kept as it is and not
         // turned into plain zero.
         df.setthetax2rate(-0.0);  // "-0" typed in the company dialog
         for (int64_t m = 0; m < 12; ++m) {
           df.setmileagebusinessrate(m, 100.0);
           df.setmileagecharitablerate(m, 0.0);
           df.setmileagemedicalrate(m, 0.445);
         }
         df.setmileageunits(1);
       },
       ""},
      {"every count at its end",
       [](vz::BigDataFork& df) {
         // Each value here is the last that stays. One step further the repair test sees it
         // changed: 101 remembered entries become 100, 51 checks or invoices become 50, and last
         // saved month 13 becomes none.
         df.setnumoldentries(100);
         df.setnumoldpaymenttypes(50);
         df.setnuminvoices(50);
         df.setnumchecks(50);
         df.setlastsavedmonth(12);
         df.setinvoicebackcolorchoice(2);
       },
       ""},
      {"texts: Mac Roman letters, control bytes past a text's end, notes of several lines",
       [](vz::BigDataFork& df) {
         entry(df, 1, 0).setthecomment("Caf\x8E \xA5 \xFF");
         entry(df, 1, 0).wbytes()[8 + 20] = 0x0A;  // after the comment's end: fill, never read
         // The length 4 is given because the text holds a zero byte, at which a plain C string
         // would stop. The tab and the 0x01 come after that zero, past the end of the text, so
         // they are not taken for control characters in it.
         df.setcompname(std::string("A\0\t\x01", 4));
         // Notes may run over several lines, so carriage returns, line feeds, tabs and a form feed
         // stay in them. In an entry's comment, a line feed or a tab is turned into a blank when
         // the file is opened.
         df.setnotes(3, "Line one\rLine\ttwo\r\nthree\x0C");
         df.checks(0).setmemoline("\x01");  // read by nothing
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
  // Hands over the document's bytes with no file behind them and expects the same refusal as from
  // the reader. The record still holds the day 32 set above.
  EXPECT_FALSE(takedocbytes(df, df.StringValue(), true));
  // The count is not reset within this test, so it covers all the calls above together; a single
  // refusal through the file makes two.
  EXPECT_EQ(platform.dialogs.beeps, 4);
}

namespace {

// A value that no writer of this version produces but that is set right
// without losing anything the user wrote.
struct Mend {
  const char* what;
  std::function<void(vz::BigDataFork&)> damage;
  // Applied to a second, fresh sound document and not to the damaged one. It has to set only what
  // should differ from the sound document after the repair; where the repair brings back the sound
  // value, it does nothing.
  std::function<void(vz::BigDataFork&)> mended;  // the sound document as the repair leaves it
  std::string said;                               // the mends, as the message lists them
};

// Judges files that open after a repair. Its check() takes a Mend and hides the one for a Case, so
// the tests of this fixture call check(c) in the same way and get the other judgement.
class RepairOnOpen : public NeverWritten {
 protected:
  // The damaged file opens once mended, with one message naming the file and
  // what was set right, no beep, and the file itself untouched.
  void check(const Mend& c) {
    SCOPED_TRACE(c.what);
    // Keeps the stored figures as the damage left them, since working them out again would wipe
    // out the very totals some cases get wrong. It is also why the entry moved up in August is
    // told with two mends: the gap closed, and the totals that did not yet include it.
    const Read read = writeandread(c.damage, Figures::AsChanged);
    // The checks after this one need a document that was read. A failure ends this case alone,
    // because it returns from check() and the loop goes on with the next.
    ASSERT_TRUE(read.opened);
    vz::BigDataFork expected = sounddocument();
    c.mended(expected);
    // A mended document may hold an entry or a distance the sound one lacks, and its totals must
    // follow. The cases therefore never spell out the figures expected.
    setfiguresfromentries(expected);
    // Compares the whole record, so a repair that also touched some unrelated field would fail
    // here even though its message was right.
    EXPECT_TRUE(read.back == expected) << "mended as the case says, nothing else changed";
    EXPECT_EQ(platform.dialogs.messages,
              std::vector<std::string>{"The file \"Books 2023.cx10\" held values Vazoduzaz Ave never writes, "
                                       "which were set right: " +
                                       c.said + "."});
    EXPECT_EQ(platform.dialogs.beeps, 0);
    EXPECT_EQ(fakes::TempDir::read(read.path), read.bytes) << "the file is only read";
  }
};

}  // namespace

TEST_F(RepairOnOpen, EachMendIsToldOnceNamingTheFile) {
  using Change = std::function<void(vz::BigDataFork&)>;
  // Serves both sides of a case: checks(51) makes the damage and checks(50) the result expected. A
  // count too large goes to the largest kept, a negative one to 0.
  auto checks = [](int32_t n) -> Change { return [n](vz::BigDataFork& df) { df.setnumchecks(n); }; };
  // Writes the byte of the Locked Mode mark directly. Both 1 and 2 are reported as set and turned
  // off, so this is not one of the choices where a stored 1 stands.
  auto lock = [](uint8_t b) -> Change { return [b](vz::BigDataFork& df) { df.wbytes()[1453791] = b; }; };
  const Change nothing = [](vz::BigDataFork&) {};
  const std::string texts = "line breaks or other control characters in ";
  const Mend cases[] = {
      {"51 saved checks", checks(51), checks(50), "the number of saved checks (51, now 50)"},
      {"-1 saved checks", checks(-1), checks(0), "the number of saved checks (-1, now 0)"},
      {"51 saved invoices", [](vz::BigDataFork& df) { df.setnuminvoices(51); },
       [](vz::BigDataFork& df) { df.setnuminvoices(50); }, "the number of saved invoices (51, now 50)"},
      {"101 remembered entries", [](vz::BigDataFork& df) { df.setnumoldentries(101); },
       [](vz::BigDataFork& df) { df.setnumoldentries(100); }, "the number of remembered entries (101, now 100)"},
      {"-5 remembered payment types", [](vz::BigDataFork& df) { df.setnumoldpaymenttypes(-5); },
       [](vz::BigDataFork& df) { df.setnumoldpaymenttypes(0); },
       "the number of remembered payment types (-5, now 0)"},
      {"last saved month 13", [](vz::BigDataFork& df) { df.setlastsavedmonth(13); }, nothing,
       "the last saved month (13, now none)"},
      {"background choice 7", [](vz::BigDataFork& df) { df.setinvoicebackcolorchoice(7); }, nothing,
       "the invoice background choice (7, now light grey)"},
      {"background choice -1", [](vz::BigDataFork& df) { df.setinvoicebackcolorchoice(-1); }, nothing,
       "the invoice background choice (-1, now light grey)"},
      {"lock byte 1", lock(1), nothing, "the Locked Mode mark (set, now off)"},
      {"lock byte 2", lock(2), nothing, "the Locked Mode mark (set, now off)"},
      {"a comment holding a line feed, a tab, 0x01 and 0x7F",
       [](vz::BigDataFork& df) { raw(entry(df, 1, 1), vz::kEntryLayout, "thecomment", "Pa\nper\t\x01\x7F!"); },
       [](vz::BigDataFork& df) { entry(df, 1, 1).setthecomment("Pa per !"); },
       texts + "entry 2 of July 2022 (now blanks)"},
      {"control characters in texts all over the document",
       [](vz::BigDataFork& df) {
         // Six texts in six kinds of record are damaged. The message names only the first, the
         // account name, and counts the others: "and in 5 more texts".
         raw(df, vz::kDocumentLayout, "acctnames", "Re\rnt", 21, 5);
         raw(entry(df, 3, 0), vz::kEntryLayout, "checknum", "\x1C" "123");
         raw(df, vz::kDocumentLayout, "oldpaymenttypes", "Ca\x0Bsh", 10, 0);
         raw(df.mileage(40), vz::kMileageLayout, "destination", "Home\r\n");
         raw(df.invoices(49), vz::kInvoiceLayout, "linetotals", "\x1E" "5.00", 15, 12);
         raw(df.checks(1), vz::kCheckLayout, "addressline4", "\x1F");
       },
       [](vz::BigDataFork& df) {
         // A run of control characters becomes a single blank: the "\r\n" after "Home" leaves one,
         // just as the three after "Pa per" do in the case before. The address line that held
         // nothing but 0x1F is expected to end up empty.
         df.setacctnames(5, "Re nt");
         entry(df, 3, 0).setchecknum(" 123");
         df.setoldpaymenttypes(0, "Ca sh");
         df.mileage(40).setdestination("Home ");
         df.invoices(49).setlinetotals(12, " 5.00");
         df.checks(1).setaddressline4("");
       },
       texts + "an account name and in 5 more texts (now blanks)"},
      {"a used entry after empty slots",
       [](vz::BigDataFork& df) { entry(df, 2, 500) = vz::ONEENTRY(entry(df, 1, 0)); },
       [](vz::BigDataFork& df) { entry(df, 2, 0) = vz::ONEENTRY(entry(df, 1, 0)); },
       "empty slots between the entries of August 2022 (now closed up), the totals of August 2022 (now the sums "
       "of the entries)"},
      {"several at once, told in one message",
       [](vz::BigDataFork& df) {
         // The message lists the mends in an order of its own, texts first, then the count, then
         // the month, whatever order the damage was done in. The expected result leaves the month
         // out, because "none" is what the sound document already has.
         df.setnumchecks(51);
         df.setlastsavedmonth(13);
         raw(entry(df, 3, 0), vz::kEntryLayout, "thecomment", "\r");
       },
       [](vz::BigDataFork& df) {
         df.setnumchecks(50);
         entry(df, 3, 0).setthecomment(" ");
       },
       texts + "entry 1 of September 2022 (now blanks), the number of saved checks (51, now 50), the last saved "
               "month (13, now none)"},
  };
  for (const Mend& c : cases) check(c);
}

// Every stored figure is what the entries and the mileage log make: a total
// that differs is set from them on open and said once, with the first month
// it was found in.
TEST_F(RepairOnOpen, StoredFiguresAreSetFromTheEntries) {
  using Change = std::function<void(vz::BigDataFork&)>;
  const Change nothing = [](vz::BigDataFork&) {};
  const std::string july = "the totals of July 2022 (now the sums of the entries)";
  const std::string september = "the totals of September 2022 (now the sums of the entries)";
  auto distances = [](const char* month) {
    // Distances to date run on through the year, so one wrong day reaches every later month. The 5
    // miles put on 3 August (place 33) are missing from the figures of August to June, 11 months,
    // which is told as August "and of 10 more months".
    return std::string("the mileage distances of ") + month + " (now the sums of the mileage log)";
  };
  const Mend cases[] = {
      // The January: 50,000.00 over entries that add to 10.00.
      {"an account's total", [](vz::BigDataFork& df) { df.setcurrtotals(getctindex(1, 5), 5000000); }, nothing,
       july},
      {"a subtotal", [](vz::BigDataFork& df) { df.setcurrtotals(getctindex(1, line::kDeductibleSubtotal), 1); },
       nothing, july},
      {"the profit or loss", [](vz::BigDataFork& df) { df.setcurrtotals(getctindex(1, line::kProfitLoss), -1); },
       nothing, july},
      {"a tax line", [](vz::BigDataFork& df) { df.setcurrtotals(getctindex(3, line::kTax1PaidOut), 0); }, nothing,
       september},
      {"a mileage cost", [](vz::BigDataFork& df) { df.setcurrtotals(getctindex(1, line::kMileageBusiness), 0); },
       nothing, july},
      {"the total mileage cost",
       [](vz::BigDataFork& df) { df.setcurrtotals(getctindex(3, line::kMileageTotal), 999); }, nothing, september},
      {"an account's tax #1 total", [](vz::BigDataFork& df) { df.setcurrtax1totals(getctindex(3, 5), 0); },
       nothing, september},
      {"an account's tax #2 total", [](vz::BigDataFork& df) { df.setcurrtax2totals(getctindex(3, 5), kMax); },
       nothing, september},
      {"a total of a slot no entry is booked to",
       [](vz::BigDataFork& df) { df.setcurrtax2totals(getctindex(12, 107), kMin); }, nothing,
       "the totals of June 2023 (now the sums of the entries)"},
      {"the month's business distance", [](vz::BigDataFork& df) { df.settotmiles_business(0, 36); }, nothing,
       distances("July 2022")},
      {"the month's charitable distance", [](vz::BigDataFork& df) { df.settotmiles_charitable(5, 1); }, nothing,
       distances("December 2022")},
      {"the month's medical distance", [](vz::BigDataFork& df) { df.settotmiles_medical(2, 0); }, nothing,
       distances("September 2022")},
      {"the business distance to date", [](vz::BigDataFork& df) { df.settotmilestodate_business(11, 0); }, nothing,
       distances("June 2023")},
      {"the charitable distance to date", [](vz::BigDataFork& df) { df.settotmilestodate_charitable(0, -4); },
       nothing, distances("July 2022")},
      {"the medical distance to date", [](vz::BigDataFork& df) { df.settotmilestodate_medical(7, 11); }, nothing,
       distances("February 2023")},
      {"a day's distance added without its figures", [](vz::BigDataFork& df) { df.mileage(33).setmiles_business(5); },
       [](vz::BigDataFork& df) { df.mileage(33).setmiles_business(5); },
       "the mileage distances of August 2022 and of 10 more months (now the sums of the mileage log)"},
      {"an entry added without its totals, and a total of another month",
       [](vz::BigDataFork& df) {
         // The copy goes into the slot right after July's two entries, so there is no gap to close
         // and only July's totals are short. With the stray total set in October, two months are
         // wrong: July is named and one more is counted.
         entry(df, 1, 2) = vz::ONEENTRY(entry(df, 1, 0));
         df.setcurrtotals(getctindex(4, 70), 1);
       },
       [](vz::BigDataFork& df) { entry(df, 1, 2) = vz::ONEENTRY(entry(df, 1, 0)); },
       "the totals of July 2022 and of 1 more month (now the sums of the entries)"},
      {"every month's totals cleared",
       [](vz::BigDataFork& df) {
         // 1296 is 12 months of 108 totals. Only July and September have entries or mileage costs,
         // so clearing the other months changes nothing, and the message speaks of July and 1 more
         // month instead of 12.
         for (int64_t i = 0; i < 1296; ++i) df.setcurrtotals(i, 0);
       },
       nothing, "the totals of July 2022 and of 1 more month (now the sums of the entries)"},
  };
  for (const Mend& c : cases) check(c);
}

// The fields whose every value some writer keeps within bounds: a value
// outside them is set to the nearest one a writer keeps, and said.
TEST_F(RepairOnOpen, EveryBoundedFieldIsMendedAloud) {
  using Change = std::function<void(vz::BigDataFork&)>;
  const Change nothing = [](vz::BigDataFork&) {};
  auto byte = [](size_t offset, uint8_t v) -> Change {
    // Goes past the setters, which take yes or no and could not store a 2 or a 255. The offset
    // counts from the start of the whole document record.
    return [=](vz::BigDataFork& df) { df.wbytes()[offset] = v; };
  };
  const Mend cases[] = {
      // Boolean bytes read yes only for 1; any other value is stored as 0.
      {"show gross 2", byte(31, 2), nothing, "the show-gross-amounts choice (2, now off)"},
      {"tax included 255", byte(8, 255), nothing, "the tax-included choice (255, now off)"},
      {"hide total 7", byte(32, 7), nothing, "the hide-total-transaction-amount choice (7, now off)"},
      {"freeze comments 2", byte(17972, 2), nothing, "the freeze-comments choice (2, now off)"},
      {"auto-insert taxes 9 and picture 3",
       [](vz::BigDataFork& df) {
         // Of several choices set right together, one is named with its old value and the others
         // are only counted: the picture byte 3 is the "1 more choice".
         df.wbytes()[17976] = 9;
         df.wbytes()[1218497] = 3;
       },
       nothing, "the auto-insert-taxes choice (9, now off) and 1 more choice"},
      {"booleans at 1 stay",
       [](vz::BigDataFork& df) {
         // A stored 1 is a proper yes and must survive the repair of its neighbour, so the
         // expected document sets it as well. The message speaks only of the byte that held 2.
         df.setshowgross(true);
         df.wbytes()[1218497] = 2;
       },
       [](vz::BigDataFork& df) { df.setshowgross(true); }, "the company-picture choice (2, now off)"},
      // Colours keep 0 above their 24 bits.
      {"a month's colour", [](vz::BigDataFork& df) { df.setmonthcolors(2, 0x01FF0000); },
       [](vz::BigDataFork& df) { df.setmonthcolors(2, 0xFF0000); },
       "the colour of September 2022 (1FF0000, now FF0000)"},
      {"the custom colour and a shading",
       [](vz::BigDataFork& df) {
         // Only the lowest 24 bits are kept: FFFFCC33 loses its top FF and becomes FFCC33, while
         // 80000000 has nothing below its top bit and becomes 0.
         df.setinvoicecustomcolor(0xFFFFCC33);
         df.setshadeterms(0x80000000);
       },
       [](vz::BigDataFork& df) {
         df.setinvoicecustomcolor(0xFFCC33);
         df.setshadeterms(0);
       },
       "the custom colour of the invoice company block (FFFFCC33, now FFCC33) and 1 more colour"},
      // Budgets: the account dialog's 0..999,999.99.
      {"the issue's budget", [](vz::BigDataFork& df) { df.setthebudget(14, kMax); },
       [](vz::BigDataFork& df) { df.setthebudget(14, kDialogMax); },
       "the budget of account 14 (21474836.47, now 999999.99)"},
      {"a budget one cent too large and one below 0",
       [](vz::BigDataFork& df) {
         // Each budget goes to the nearer end: 1,000,000.00 to 999,999.99 and -0.01 to 0.00.
         // Account 3 is the one named although account 70 was damaged first, and the expected
         // result omits it because 0 is its budget in the sound document.
         df.setthebudget(70, kDialogMax + 1);
         df.setthebudget(3, -1);
       },
       [](vz::BigDataFork& df) { df.setthebudget(70, kDialogMax); },
       "the budget of account 3 (-0.01, now 0.00) and 1 more budget"},
      {"the largest budget stays", [](vz::BigDataFork& df) { df.setthebudget(1, kDialogMax + 1); },
       [](vz::BigDataFork& df) { df.setthebudget(1, kDialogMax); }, "the budget of account 1 (1000000.00, now 999999.99)"},
      // The backup count and day.
      {"the issue's wrapped backup count", [](vz::BigDataFork& df) { df.setbackupcount(kMin); }, nothing,
       "the number of backups made (-2147483648, now 0)"},
      {"a backup day before 1960", [](vz::BigDataFork& df) { df.setlastbackupjday(-1); }, nothing,
       "the day of the last backup (-1, now none)"},
      {"a backup day after 2100",
       [](vz::BigDataFork& df) { df.setlastbackupjday(getjday(12, 31, 2100) + 1); }, nothing,
       "the day of the last backup (51501, now none)"},
      // The account percentages: 0..100.
      {"a percentage NaN and one of 100.5",
       [](vz::BigDataFork& df) {
         // NaN is neither below 0 nor above 100 when compared, so it needs a case of its own. A
         // percentage outside 0..100 becomes 100 on whichever side it lies: 100.5 does, and so
         // does minus infinity in the next case.
         df.settheacctmodpercent(0, std::nan(""));
         df.settheacctmodpercent(107, 100.5);
       },
       nothing, "the percentage of account 0 (nan, now 100) and 1 more percentage"},
      {"a negative percentage", [](vz::BigDataFork& df) { df.settheacctmodpercent(9, -kInf); }, nothing,
       "the percentage of account 9 (-inf, now 100)"},
  };
  for (const Mend& c : cases) check(c);
}

// The values at the ends of the newly bounded fields open as they stand.
TEST_F(NeverWritten, TheBoundedFieldsOpenAtTheirEnds) {
  const Case cases[] = {
      {"largest counts and days",
       [](vz::BigDataFork& df) {
         df.setbackupcount(kMax);
         // The last day accepted: the repair test stores the day after it, 51501, and sees it set
         // to none, so 31 December 2100 is day 51500.
         df.setlastbackupjday(getjday(12, 31, 2100));
         df.setlastinvoicenumber(kMax);
       },
       ""},
      {"smallest ones",
       [](vz::BigDataFork& df) {
         df.setlastinvoicenumber(kMin);  // "-3.7" typed records -3: any number is recorded
         df.setthebudget(5, 0);
         df.settheacctmodpercent(5, 0.0);
       },
       ""},
      {"every boolean set, every colour white, every budget its largest",
       [](vz::BigDataFork& df) {
         // A 1 is the one value read as yes, so all nine bytes must stay. The list also takes in
         // 17973 to 17975, which have no case in the repair test.
         for (size_t at : {8, 31, 32, 17972, 17973, 17974, 17975, 17976, 1218497}) df.wbytes()[at] = 1;
         for (int64_t m = 0; m < 12; ++m) df.setmonthcolors(m, 0xFFFFFF);
         df.setshadedescription(0xFFFFFF);
         for (int64_t a = 0; a < 108; ++a) df.setthebudget(a, kDialogMax);
       },
       ""},
      {"the largest mileage costs that fit",
       [](vz::BigDataFork& df) {
         for (int64_t d = 0; d < 31; ++d) df.mileage(31 + d).setmiles_business(9999);
         // In hundredths this is 2,147,465,232, which leaves 18,415 below the limit. One hundredth
         // more on the rate, 69.29, would add 3,099.69 and pass it.
         df.setmileagebusinessrate(1, 69.28);  // 309,969 x 69.28 = 21,474,652.32
       },
       ""},
  };
  for (const Case& c : cases) check(c);
}
