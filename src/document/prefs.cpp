/*
 * Fills the shared record ps with defaults and replaces a record of another version by them, so
 * that after either call ps carries kPrefsVersion.
 */
#include "document/prefs.h"

#include "platform/platform.h"

namespace CXM {
namespace {

// Offsets of the four integers of each stored window frame.
constexpr int kFrameStarts[] = {38,  54,  70,  86,  102, 118, 134, 150, 166, 182,
                                198, 214, 230, 246, 262, 278, 294, 310, 326, 482};

void setIntAt(ThePrefsStruct& p, size_t offset, int32_t v) { vz::bytes::putI32(p.wbytes() + offset, v); }

}  // namespace

void inittheprefs() {
  ps.setprefsversion(kPrefsVersion);
  ps.setsoundeffects(true);
  ps.setskipunnamedaccounts(false);
  ps.setshowhelpatstart(true);
  ps.setexpansionbyte7(0);
  ps.setnewitemday(0);
  // Bytes 12 to 21 are the ten one-byte fields from startoncomment to expansionbyte21, cleared by
  // offset.
  for (size_t b = 12; b <= 21; ++b) ps.wbytes()[b] = 0;
  ps.setsortnewitemsby(0);
  ps.setexpansionint26(0);
  ps.setexpansionint30(0);
  ps.setexpansionint34(0);
  zerowindowprefs();
  ps.setFixedWidthFontName("Courier");
  ps.setmonthlylistdisplaysize(15);
  ps.setmonthlylistprintsize(8);
  ps.setaccountslistdisplaysize(15);
  ps.setaccountslistprintsize(9);
  ps.setbottomlinedisplaysize(15);
  ps.setbottomlineprintsize(12);
  ps.setreportslistdisplaysize(15);
  ps.setreportslistprintsize(8);
  ps.setinvoicedataprintsize(15);
  ps.setInvoiceFieldNamePrintFont("Helvetica");
  ps.setinvoicefieldnameprintsize(15);
  ps.setCheckPrintFontName("Courier");
  ps.setcheckprintsize(12);
}

// After false, ps already holds the defaults and can be used.
bool checktheprefs() {
  if (ps.prefsversion() == kPrefsVersion) return true;
  inittheprefs();
  platform::beep();
  return false;
}

void zerowindowprefs() {
  // Start 38 clears the integers at 38, 42, 46 and 50. A width of 0 makes storedframefits refuse
  // the frame.
  for (int start : kFrameStarts)
    for (int k = 0; k < 4; ++k) setIntAt(ps, size_t(start + 4 * k), 0);
}

}  // namespace CXM
