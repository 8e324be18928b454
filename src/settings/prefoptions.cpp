/*
 * Carries preferences between the record CXM::ps and the plain values that two dialogs show.
 * Reading turns stored values into menu rows and texts; saving stores them in CXM::ps and then
 * writes the preferences file. Font sizes are all checked before the first one is stored, so a
 * refused save changes nothing. The shrink toggles only change the record in memory and write no
 * file.
 */
#include "settings/prefoptions.h"

#include <cmath>

#include "document/fieldkinds.h"
#include "document/cxm.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"
#include "ledger/monthlylist.h"
#include "platform/choosers.h"
#include "platform/preferences.h"

namespace settings {
namespace {

using vz::ThePrefsStruct;

// The nine size fields of the preferences record, in the dialog's order.
struct SizeField {
  // Pointers to the getter and setter of one field, so that loops can treat the nine differently
  // named fields as an array.
  decltype(&ThePrefsStruct::monthlylistdisplaysize) get;
  decltype(&ThePrefsStruct::setmonthlylistdisplaysize) set;
};
// The position here is the index used in FontSizes, FontSizeTexts, kRestoreFontSizes and
// `refusedfield`; reordering one means reordering them all.
const SizeField kSizeFields[kFontSizeCount] = {
    {&ThePrefsStruct::monthlylistdisplaysize, &ThePrefsStruct::setmonthlylistdisplaysize},
    {&ThePrefsStruct::monthlylistprintsize, &ThePrefsStruct::setmonthlylistprintsize},
    {&ThePrefsStruct::accountslistdisplaysize, &ThePrefsStruct::setaccountslistdisplaysize},
    {&ThePrefsStruct::accountslistprintsize, &ThePrefsStruct::setaccountslistprintsize},
    {&ThePrefsStruct::bottomlinedisplaysize, &ThePrefsStruct::setbottomlinedisplaysize},
    {&ThePrefsStruct::bottomlineprintsize, &ThePrefsStruct::setbottomlineprintsize},
    {&ThePrefsStruct::reportslistdisplaysize, &ThePrefsStruct::setreportslistdisplaysize},
    {&ThePrefsStruct::reportslistprintsize, &ThePrefsStruct::setreportslistprintsize},
    {&ThePrefsStruct::invoicedataprintsize, &ThePrefsStruct::setinvoicedataprintsize},
};

constexpr int64_t kFontFieldWidth = 32;

// Shared by opening and restoring, which differ only in the font name and the sizes they pass.
FontDialogValues valuesfor(std::string_view target, const FontSizes& sizes) {
  FontDialogValues v;
  v.menu = fontmenu(target);
  for (int i = 0; i < kFontSizeCount; ++i) v.sizes[size_t(i)] = std::to_string(sizes[size_t(i)]);
  return v;
}

}  // namespace

const std::vector<std::string>& dayrows() {
  static const std::vector<std::string> rows = {"Blank", "Set to Today", "Same as Last Entry"};
  return rows;
}

// A row's position is the sort key stored in the preferences, so moving a row would change the
// meaning of files already saved.
const std::vector<std::string>& sortrows() {
  static const std::vector<std::string> rows = {
      "None", "Date", "Comment", "Payment Type", "Account Number", "Amount", "Transaction Type"};
  return rows;
}

const std::vector<std::string>& dateformatrows() {
  static const std::vector<std::string> rows = {"MM/DD/YY", "DD/MM/YY"};
  return rows;
}

PreferenceOptions getpreferences() {
  const auto& ps = CXM::ps;
  PreferenceOptions o;
  o.skipunnamedaccounts = ps.skipunnamedaccounts();
  o.startoncomment = ps.startoncomment();
  o.soundeffects = ps.soundeffects();
  o.checkmarkonduplicate = ps.checkmarkonduplicate();
  o.checkmarkonrecur = ps.checkmarkonrecur();
  o.opentolastsavedmonth = ps.opentolastsavedmonth();
  // A stored 5 shows as row 2, and a later save then stores 2: odd values are normalised by
  // saving.
  o.dayrow = ps.newitemday() == 0 ? 0 : ps.newitemday() == 1 ? 1 : 2;
  const int32_t sort = ps.sortnewitemsby();
  // The range test keeps a damaged key from selecting a row the menu does not have; 7 or -1
  // becomes 0.
  o.sortrow = (sort >= 0 && sort < int32_t(sortrows().size())) ? sort : 0;
  o.dateformatrow = ps.reportdateformat() == 0 ? 0 : 1;
  return o;
}

CXM::Result savepreferences(const PreferenceOptions& o) {
  auto& ps = CXM::ps;
  ps.setskipunnamedaccounts(o.skipunnamedaccounts);
  ps.setnewitemday(o.dayrow);
  ps.setstartoncomment(o.startoncomment);
  ps.setsoundeffects(o.soundeffects);
  ps.setsortnewitemsby(o.sortrow);
  ps.setcheckmarkonduplicate(o.checkmarkonduplicate);
  ps.setcheckmarkonrecur(o.checkmarkonrecur);
  ps.setopentolastsavedmonth(o.opentolastsavedmonth);
  ps.setreportdateformat(o.dateformatrow == 0 ? 0 : 1);
  // The record already holds the new values here, so they stay in effect in memory even when the
  // write fails.
  const CXM::Result written = CXM::resultof(platform::preferencesFile().save());
  if (CXM::docflag == 1) CXM::generatethelist(-1);
  return written;
}

bool toggleshrink(ShrinkToggle which) {
  auto& ps = CXM::ps;
  if (which == ShrinkToggle::MonthlyList) {
    ps.setshrinkmonthlycomments(!ps.shrinkmonthlycomments());
    return ps.shrinkmonthlycomments();
  }
  ps.setshrinkreportcomments(!ps.shrinkreportcomments());
  return ps.shrinkreportcomments();
}

bool fitsfontfield(std::string_view name) {
  if (CXM::textlength(name) > kFontFieldWidth) return false;
  // A character that Mac Roman lacks does not survive the trip there and back, so the comparison
  // fails and the name is refused.
  return CXM::domydef(CXM::domyencoding(name)) == name;
}

FontMenu fontmenu(std::string_view target) {
  FontMenu menu;
  menu.filledfor = std::string(target);
  const std::string wanted = CXM::domyencoding(target);
  for (const std::string& name : platform::installedFonts().fontNames()) {
    if (!fitsfontfield(name)) continue;
    // The size before the push is the index this name is about to get. A later match overwrites an
    // earlier one.
    if (CXM::macromanequalnocase(CXM::domyencoding(name), wanted)) menu.selected = int(menu.names.size());
    menu.names.push_back(name);
  }
  return menu;
}

FontDialogValues getfontsettings() {
  FontSizes sizes{};
  for (int i = 0; i < kFontSizeCount; ++i) sizes[size_t(i)] = (CXM::ps.*kSizeFields[i].get)();
  return valuesfor(CXM::domydef(CXM::ps.FixedWidthFontName()), sizes);
}

FontDialogValues restorefontsettings() { return valuesfor(kDefaultFontName, kRestoreFontSizes); }

int32_t fontsizevalue(std::string_view text) {
  // Read whole as a whole number: a size that is none ("12pt", "12.5") is
  // 0, which no size field accepts.
  const CXM::Figure figure = CXM::readfigure(CXM::FieldKind::Digits, text);
  // A refused text becomes 0, which lies below the smallest size and so fails the caller's range
  // check.
  const double v = figure.read ? figure.value : 0.0;
  // Anything beyond the 32-bit range is refused all the same.
  if (v < -2147483648.0) return INT32_MIN;
  // Limits are applied before the cast, since converting a double outside the int32_t range is
  // undefined. 3000000000 becomes INT32_MAX and is then refused as too large.
  if (v > 2147483647.0) return INT32_MAX;
  return int32_t(v);
}

FontSaveResult savefontsettings(const FontMenu& menu, int selectedrow, const FontSizeTexts& texts) {
  FontSaveResult r;
  FontSizes sizes{};
  for (int i = 0; i < kFontSizeCount; ++i) {
    const int32_t v = fontsizevalue(texts[size_t(i)]);
    if (v < kSmallestFontSize || v > kLargestFontSize) {
      r.refusedfield = i;
      // Read again to tell two refusals apart: "30" is a number outside the range and gets
      // kFontSizeSign, while "12pt" is no whole number and gets the reader's own words.
      const CXM::Figure typed = CXM::readfigure(CXM::FieldKind::Digits, texts[size_t(i)]);
      r.sign = typed.read ? kFontSizeSign : typed.sign;
      return r;
    }
    sizes[size_t(i)] = v;
  }
  // With row -1 the name the menu was filled for is stored again, so a font that is not installed
  // here is kept rather than replaced.
  const bool rowchosen = selectedrow >= 0 && selectedrow < int(menu.names.size());
  const std::string& name = rowchosen ? menu.names[size_t(selectedrow)] : menu.filledfor;
  CXM::ps.setFixedWidthFontName(CXM::domyencoding(name));
  for (int i = 0; i < kFontSizeCount; ++i) (CXM::ps.*kSizeFields[i].set)(sizes[size_t(i)]);
  r.written = CXM::resultof(platform::preferencesFile().save());
  return r;
}

}  // namespace settings
