// The program's pictures, sounds and texts, compiled into the program as Qt
// resources (src/resources/files, listed in vazo_resources.qrc).
//
// Every item is reached through an accessor named after it (zor_a(),
// ScoreClick(), cxh_find()) or by that name.  An item is read on its first
// use and held for the rest of the run.  Nothing here ever throws: a picture
// that cannot be read is an empty picture of no size (drawing it draws
// nothing) and is tried again on the next call, a sound that cannot be read
// is silent (an empty source) and is tried only once, a text that cannot be read is
// the empty text.
#pragma once

#include <QString>
#include <QUrl>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/qt_graphics.h"

// Pictures: accessor, file name.  The two books have no extension.
#define VZ_PICTURE_ITEMS(X)                                               \
  X(zor_a, "zor_a.png")                                                   \
  X(zor_b, "zor_b.png")                                                   \
  X(zor_c, "zor_c.png")                                                   \
  X(zor_cac, "zor_cac.png")                                               \
  X(zor_cap, "zor_cap.png")                                               \
  X(zor_cmc, "zor_cmc.png")                                               \
  X(zor_cp, "zor_cp.png")                                                 \
  X(zor_f, "zor_f.png")                                                   \
  X(zor_ici, "zor_ici.png")                                               \
  X(zor_ip, "zor_ip.png")                                                 \
  X(zor_is, "zor_is.png")                                                 \
  X(zor_me, "zor_me.png")                                                 \
  X(zor_ms, "zor_ms.png")                                                 \
  X(zor_nd, "zor_nd.jpg")                                                 \
  X(zor_p, "zor_p.png")                                                   \
  X(zor_s, "zor_s.png")                                                   \
  X(cxphelpwindow, "zor-help-window.png")                                 \
  X(cxppreferenceswindow, "zor-preferences-window.png")                   \
  X(cxpnameinabout, "zor-name-in-about.png")                              \
  X(book128aa, "book128aa")                                               \
  X(bookdoc85x116, "bookdoc85x116")                                       \
  X(diskimage, "diskimage.png")                                           \
  X(lockedpicbit, "lockedpicbit.png")                                     \
  X(xedoutdiskpic, "xedoutdiskpic.png")                                   \
  X(formdemo_transaction, "formdemo_transaction.png")                     \
  X(formdemo_transaction_land, "formdemo_transaction_land.png")           \
  X(formdemo_accountlist, "formdemo_accountlist.png")                     \
  X(formdemo_accountlist_land, "formdemo_accountlist_land.png")           \
  X(formdemo_mileage, "formdemo_mileage.png")                             \
  X(formdemo_mileage_land, "formdemo_mileage_land.png")                   \
  X(formdemo_gray_yearbook, "formdemo_gray_yearbook.png")                 \
  X(formdemo_gray, "formdemo_gray.png")                                   \
  X(checkpic, "checkpic.jpg")                                             \
  X(checkdemo, "checkdemo.jpg")

// Sounds: the file is the name followed by ".wav"; platform::sounds() plays
// them by these names.
#define VZ_SOUND_ITEMS(X) X(LowerSound) X(UpperSound) X(missletter2) X(ScoreClick) X(deletesound)

// Help texts, in the order of the help window's topics; the file is the name
// followed by ".txt".
#define VZ_HELP_ITEMS(X)                                                                     \
  X(cxh_programinfo) X(cxh_accounts1) X(cxh_accounts2) X(cxh_backup) X(cxh_barcharts)         \
  X(cxh_bottomline) X(cxh_budgets) X(cxh_months) X(cxh_checkmarks) X(cxh_checkprinter)        \
  X(cxh_colors) X(cxh_companyinfo) X(cxh_deductible) X(cxh_exportimport) X(cxh_family)        \
  X(cxh_find) X(cxh_fiscal) X(cxh_fonts) X(cxh_invoicesettings) X(cxh_invoices)               \
  X(cxh_invoiceshadings) X(cxh_lockedmode) X(cxh_mileage) X(cxh_new) X(cxh_notes)             \
  X(cxh_paperbooks) X(cxh_peruse) X(cxh_prefs) X(cxh_recurring) X(cxh_reports) X(cxh_sort)    \
  X(cxh_split) X(cxh_taxes) X(cxh_tutorial) X(cxh_update)

// Descriptions of the ten printable forms, in the order of the print-forms
// dialog's list; the file is the name followed by ".txt".
#define VZ_FORM_ITEMS(X)                                                               \
  X(cxf_transaction) X(cxf_transaction_land) X(cxf_accountlist) X(cxf_accountlist_land) \
  X(cxf_mileage) X(cxf_mileage_land) X(cxf_yearbook_portrait_nomileage)                \
  X(cxf_yearbook_portrait_mileage) X(cxf_yearbook_land_nomileage)                      \
  X(cxf_yearbook_land_mileage)

namespace res {

enum class Picture {
#define VZ_ENUM_PICTURE(name, file) name,
  VZ_PICTURE_ITEMS(VZ_ENUM_PICTURE)
#undef VZ_ENUM_PICTURE
};

enum class Text {
#define VZ_ENUM_TEXT(name) name,
  VZ_HELP_ITEMS(VZ_ENUM_TEXT) VZ_FORM_ITEMS(VZ_ENUM_TEXT)
#undef VZ_ENUM_TEXT
};

// --- pictures ---------------------------------------------------------------
// Drawn with platform::Graphics::drawPicture; image() gives the QImage.
using PictureRef = const platform::qt::QtPicture&;
PictureRef picture(Picture item);
// The file of a picture's twin at twice the size, for HiDPI screens:
// "zor_a.png" -> "zor_a@2x.png", "book128aa" -> "book128aa@2x".
std::string doublesizefile(std::string_view file);
// By the accessor's name ("zor_a"); an unknown name gives an empty picture.
PictureRef picture(std::string_view name);
#define VZ_DECLARE_PICTURE(name, file) \
  inline PictureRef name() { return picture(Picture::name); }
VZ_PICTURE_ITEMS(VZ_DECLARE_PICTURE)
#undef VZ_DECLARE_PICTURE

// --- sounds -----------------------------------------------------------------
enum class Sound {
#define VZ_ENUM_SOUND(name) name,
  VZ_SOUND_ITEMS(VZ_ENUM_SOUND)
#undef VZ_ENUM_SOUND
};

// Where the sound's file is, or the empty URL when it is not there.  The
// program plays its sounds through platform::sounds(); these are for the Qt
// side only.
QUrl sound(Sound item);
// By name ("ScoreClick"); an unknown name gives the empty URL.
QUrl sound(std::string_view name);
#define VZ_DECLARE_SOUND(name) \
  inline QUrl name() { return sound(Sound::name); }
VZ_SOUND_ITEMS(VZ_DECLARE_SOUND)
#undef VZ_DECLARE_SOUND

// --- texts ------------------------------------------------------------------
QString text(Text item);
// By the accessor's name ("cxh_find"); an unknown name gives the empty text.
QString text(std::string_view name);
#define VZ_DECLARE_TEXT(name) \
  inline QString name() { return text(Text::name); }
VZ_HELP_ITEMS(VZ_DECLARE_TEXT)
VZ_FORM_ITEMS(VZ_DECLARE_TEXT)
#undef VZ_DECLARE_TEXT

// --- the catalogue ----------------------------------------------------------
struct Item {
  std::string_view name;  // the accessor's name
  std::string_view file;  // the file it reads
};
const std::vector<Item>& pictureItems();
const std::vector<Item>& soundItems();
const std::vector<Item>& helpItems();  // in topic order
const std::vector<Item>& formItems();  // in form-list order

// --- for tests --------------------------------------------------------------
// The folder the items are read from; ":/Resources/files" (the compiled-in
// resources) unless a test points it elsewhere.
QString folder();
void setFolder(const QString& folder);
// Drops every held item, as at the start of a run.
void forgetAll();

}  // namespace res
