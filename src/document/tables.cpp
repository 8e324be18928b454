/*
 * Fills the program's constant lookup tables from literal lists, and opens the help window at
 * start-up when the preferences ask for it. Each table is built once by a copying loop into a
 * checked array and is const from then on. The literal lists stay private to this file, so the
 * rest of the program reads the checked arrays.
 */
#include "document/tables.h"

#include "document/cxm.h"
#include "platform/views.h"

namespace CXM {
namespace {

// The filler at 0 lets a calendar month number be used as the index without subtracting 1.
constexpr const char* kMonthNames[13] = {
    "Oops", "January", "February", "March",     "April",   "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};

constexpr const char* kSeparator = "----------";

// Default account names by slot; slots not listed are unnamed.
struct NamedSlot {
  int slot;
  const char* name;
};
// The slot numbers have gaps, so each name carries its own. Slots 27 to 50, for example, are not
// listed and stay empty. A new row needs a slot below 108, the length of AccountNames.
constexpr NamedSlot kAccountNames[] = {
    {0, "DEDUCTIBLE EXP ACCTS"},
    {1, "Accounting Fees"},
    {2, "Advertising Fees"},
    {3, "Bank Fees"},
    {4, "Car Expenses"},
    {5, "Commissions"},
    {6, "Computer Expenses"},
    {7, "Electricity"},
    {8, "Entertainment"},
    {9, "Heat"},
    {10, "Insurance"},
    {11, "Interest"},
    {12, "Legal Fees"},
    {13, "Licenses"},
    {14, "Merchandise"},
    {15, "Misc. Expenses"},
    {16, "Office Supplies"},
    {17, "Online Expenses"},
    {18, "Postage/Shipping"},
    {19, "Rent/Mortgage"},
    {20, "Repairs"},
    {21, "Supplies"},
    {22, "Telephone"},
    {23, "Trade Dues, Fees"},
    {24, "Traveling Expenses"},
    {25, "Wages"},
    {26, "Water"},
    {51, "DEDUCTIBLE  SUBTOTAL"},
    {52, kSeparator},
    {53, "NON-DEDUCT EXP ACCTS"},
    {54, "Personal Expenses"},
    {64, "NON-DEDUCT  SUBTOTAL"},
    {65, "TOTAL  OF  EXPENSES"},
    {66, kSeparator},
    {67, "TAXABLE INCOME ACCTS"},
    {68, "Sales Income"},
    {69, "Bank Interest Income"},
    {70, "Other Taxable Income"},
    {78, "TAXABLE INCOME TOTAL"},
    {79, kSeparator},
    {80, "NON-TAX INCOME ACCTS"},
    {81, "Personal Investments"},
    {91, "NON-TAX INCOME TOTAL"},
    {92, "TOTAL INCOME"},
    {93, kSeparator},
    {94, "TAXABLE PROFIT/LOSS"},
    {95, kSeparator},
    {96, "Tax:1-Taxes-Taken-In"},
    {97, "Tax:1-Taxes-Paid-Out"},
    {98, kSeparator},
    {99, "Tax:2-Taxes-Taken-In"},
    {100, "Tax:2-Taxes-Paid-Out"},
    {101, kSeparator},
    {102, "Mileage Cost (Bus.)"},
    {103, "Mileage Cost (Cha.)"},
    {104, "Mileage Cost (Med.)"},
    {105, "Total Mileage Cost"},
    {106, kSeparator},
    {107, "ReservedForFutureUse"},
};

// Row 1 is the leap year and column 0 is a filler, so [1][2] gives 29 and [0][2] gives 28.
constexpr int64_t kDays[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

constexpr const char* kPaymentTypes[21] = {
    "AMEX", "ATM",        "Auto",      "Automatic", "Bank Xfer",  "Cash",   "CC",
    "Check", "Check#",    "Chk#",      "CreditCard", "DebitCard", "Discover", "MasterCard",
    "M/C",  "Online",     "PayPal",    "Rec#",      "Transfer",   "VISA",   "Xfer",
};

constexpr uint32_t kMonthColors[12] = {
    0xCC6666, 0xCC99CC, 0x99FFFF, 0x99FF99, 0x999933, 0xFFCC33,
    0xFF9900, 0x6699CC, 0x33CC99, 0xFF6699, 0xFF3333, 0x00CC33,
};

// A table filled from a constant list of the same length.
template <class Table, class Item, size_t N>
Table tablefrom(const Item (&items)[N]) {
  // N is deduced from the list, not from Table, so the two lengths must be kept equal by hand: a
  // shorter list would leave the last elements unfilled.
  Table t;
  for (size_t i = 0; i < N; ++i) t[int64_t(i)] = items[i];
  return t;
}

}  // namespace

// The source lists are constexpr and so are ready before these tables are filled at start-up. A
// global initialiser in another source file must not read the tables, as C++ does not fix the
// order between files.
const MonthNames themonths = tablefrom<MonthNames>(kMonthNames);

// The lambda is called on the spot, which lets the table be filled in a loop and still be const.
const AccountNames acctnames = [] {
  AccountNames t;
  for (const NamedSlot& a : kAccountNames) t[a.slot] = a.name;
  return t;
}();

const DayTable daytable = [] {
  DayTable t;
  for (int64_t row = 0; row < 2; ++row)
    for (int64_t c = 0; c < 13; ++c) t[row][c] = kDays[row][c];
  return t;
}();

const PaymentTypes defaultpaymenttypes = tablefrom<PaymentTypes>(kPaymentTypes);
const MonthColors monthcolors = tablefrom<MonthColors>(kMonthColors);

void initmystuff() {
  // Only a byte of exactly 1 asks for the help window.  A stored width of 0
  // means no stored frame: the window opens at its designed frame.
  if (ps.showhelpatstart()) {
    // Stays empty when no frame is stored. Only the width is tested; left, top and height go along
    // as they are.
    std::optional<platform::Launcher::Frame> frame;
    if (ps.helpwindowwidth() != 0)
      frame = platform::Launcher::Frame{ps.helpwindowleft(), ps.helpwindowtop(), ps.helpwindowwidth(),
                                        ps.helpwindowheight()};
    platform::launcher().showAt(platform::Launcher::Window::Help, frame);
  }
}

}  // namespace CXM
