/*
 * Builds two modal dialogs and carries values between their controls and the settings functions.
 * In the first, the constructor loads the stored options, shown() reads the controls back and Save
 * passes the result to savepreferences. Shift+F, caught by an event filter, closes it with a
 * result of its own that asks for the second. There fill() puts in the sizes and font names,
 * stored or restored, and Save sends the texts back as typed. A refused size keeps that dialog
 * open; a failed write closes either one.
 */
#include "windows/settings/prefwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "document/cxm.h"
#include "platform/platform.h"
#include "platform/views.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/refusal_sign.h"

using entry::makebutton;
using entry::makecheckbox;
using entry::makelabel;
using settingswindows::makepopup;
using settingswindows::toq;

namespace {

const char* const kCancelTip =
    "Click the CANCEL button to exit this dialog without saving any changes to the Preferences.";
const char* const kSaveTip =
    "Click the SAVE button to save any changes to the Preferences and exit this dialog.";

// Gives back the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

// --- Preferences -------------------------------------------------------------

PrefWindow::PrefWindow(QWidget* parent)
    : SettingsDialog(parent, "PrefWindow", "Preferences Dialog", 654, 400) {
  cancelButton_ = named(makebutton(this, "Cancel", 551, 349, 92, 20), "CancelButton");
  // In a dialog a push button turns into the default one when it gets the focus. With that off,
  // Return does not press Cancel just because the user tabbed to it.
  cancelButton_->setAutoDefault(false);
  cancelButton_->setToolTip(kCancelTip);
  saveButton_ = named(makebutton(this, "Save", 551, 317, 92, 20), "SaveButton");
  saveButton_->setDefault(true);
  saveButton_->setToolTip(kSaveTip);
  canvas1_ = settingswindows::makeheader(this, "cxppreferenceswindow", 20, 14, 614, 64);
  skip_ = named(makecheckbox(this,
                             "Skip un-named accounts when printing/saving Accounts or Bottom Line lists",
                             20, 157, 519, 20),
                "SkipCheckBox");
  skip_->setToolTip(
      "This checkbox, if checked, instructs Vazoduzaz Ave to skip accounts that you haven't yet "
      "named when printing or saving Account Lists.");
  startOnComment_ = named(
      makecheckbox(this, "On item entry, start on the Comment field", 20, 122, 469, 20),
      "StartOnCommentCheckBox");
  startOnComment_->setToolTip(
      "When entering a new transaction, the first field in the dialog (Day) is highlighted. "
      "However, since the program often \"guesses\" correctly at what the Day field should show, "
      "you can place the cursor on the next field (Comment) when the dialog first appears. To do "
      "so, check this checkbox.");
  QLabel* dayLabel =
      named(makelabel(this, "On new item entry, the Day field should be:", 20, 90, 289, 20),
            "StaticText2");
  // The stored option is a row number, so the order of dayrows() is part of its meaning. makepopup
  // leaves no row selected; the row is set further down, with the other options.
  day_ = makepopup(this, "DayPopupMenu", 321, 90, 177, 20, settings::dayrows(), dayLabel);
  day_->setToolTip(
      "When you enter a new income or expense item, the Day field can either be blank, "
      "automatically filled in with today's date, or the date of the previously saved entry can "
      "be used. Use this popup menu to customize the behavior of the Day field.");
  sound_ = named(makecheckbox(this, "Sound Effects", 20, 189, 469, 20), "SoundCheckbox");
  sound_->setToolTip(
      "Vazoduzaz Ave includes a few sound effects that are associated with certain actions (such "
      "as deleting an entry, sorting, etc.) Use this checkbox to enable or disable the sound "
      "effects.");
  QLabel* sortLabel =
      named(makelabel(this, "Sort New/Modified Items by...", 20, 222, 204, 20), "StaticText3");
  sort_ = makepopup(this, "SortPopupMenu", 236, 221, 179, 20, settings::sortrows(), sortLabel);
  sort_->setToolTip(
      "By default, newly entered transactions appear at the end of the Monthly List. Use this "
      "popup menu to automatically sort new or modified entries as desired.");
  duplicate_ = named(
      makecheckbox(this, "Include Checkmark when duplicating an entry", 20, 253, 395, 20),
      "CheckmarkDuplicateCheckbox");
  duplicate_->setToolTip(
      "Normally, when you duplicate an item in a monthly list, the checkmark of the duplicated "
      "item is cleared. If you wish to have the duplicated item show the same checkmark status as "
      "the original item, this checkbox should be checked.");
  recur_ = named(makecheckbox(this, "Include Checkmark when recurring an entry", 20, 285, 395, 20),
                 "CheckmarkRecurCheckbox");
  recur_->setToolTip(
      "Normally, when you recur an item in the monthly list, the checkmark of the recurred "
      "item(s) is cleared. If you wish to have the recurred item(s) show the same checkmark status "
      "as the original item, this checkbox should be checked.");
  QLabel* dateLabel = named(makelabel(this, "Report Date Format:", 20, 317, 144, 20), "Label1");
  dateFormat_ =
      makepopup(this, "mmddPopupMenu", 176, 316, 116, 20, settings::dateformatrows(), dateLabel);
  lastMonth_ = named(
      makecheckbox(this, "When applicable, open documents to the month most recently modified", 20,
                   349, 510, 20),
      "OpenToLastSavedMonthCheckbox");
  lastMonth_->setToolTip(
      "Normally, a new or opened document will automatically be set to the month closest to the "
      "current date. Check this checkbox to open documents to the month in which a transaction "
      "was last modified.");

  // The controls load the stored options.
  const settings::PreferenceOptions o = settings::getpreferences();
  // Each line here has its counterpart in shown(). A new option needs both, or it is shown without
  // being saved, or saved without being shown.
  skip_->setChecked(o.skipunnamedaccounts);
  startOnComment_->setChecked(o.startoncomment);
  day_->setCurrentIndex(o.dayrow);
  sound_->setChecked(o.soundeffects);
  sort_->setCurrentIndex(o.sortrow);
  duplicate_->setChecked(o.checkmarkonduplicate);
  recur_->setChecked(o.checkmarkonrecur);
  dateFormat_->setCurrentIndex(o.dateformatrow);
  lastMonth_->setChecked(o.opentolastsavedmonth);

  // Every pointer in this list must already be set, so the call comes after the last control is
  // made.
  entry::settaborder({cancelButton_, saveButton_, skip_, startOnComment_, day_, sound_, sort_,
                      duplicate_, recur_, dateFormat_, lastMonth_});
  connect(saveButton_, &QPushButton::clicked, this, &PrefWindow::SaveButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &PrefWindow::CancelButton_Action);

  // Shift+F is the dialog's own key: it reaches the dialog before any
  // control can take it.
  installEventFilter(this);
  // findChildren walks the whole tree as it stands at this moment. A control created after this
  // loop would not be watched, and Shift+F typed there would miss the filter.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // Also while a pop-up's list is open.
  for (QComboBox* popup : {day_, sort_, dateFormat_}) popup->view()->installEventFilter(this);
}

settings::PreferenceOptions PrefWindow::shown() const {
  // Starts from a new object, not from the stored options: a field that is not assigned below
  // would not keep its stored value when the user saves.
  settings::PreferenceOptions o;
  o.skipunnamedaccounts = skip_->isChecked();
  o.startoncomment = startOnComment_->isChecked();
  o.soundeffects = sound_->isChecked();
  o.checkmarkonduplicate = duplicate_->isChecked();
  o.checkmarkonrecur = recur_->isChecked();
  o.opentolastsavedmonth = lastMonth_->isChecked();
  // A pop-up with no row selected reports -1, which is no row to store. It becomes the first row:
  // max(0, -1) gives 0, while row 2 stays 2.
  o.dayrow = std::max(0, day_->currentIndex());
  o.sortrow = std::max(0, sort_->currentIndex());
  o.dateformatrow = std::max(0, dateFormat_->currentIndex());
  return o;
}

void PrefWindow::SaveButton_Action() {
  // A failed write has told the user why; the options stay in memory.
  CXM::alreadytold(settings::savepreferences(shown()));
  // No branch depends on the result of the write, so the dialog closes as accepted even when the
  // file could not be written.
  accept();
}

// Must not call the plain reject(): SettingsDialog overrides it to run this very method, and the
// two would call each other without end.
void PrefWindow::CancelButton_Action() { done(QDialog::Rejected); }


// Sees the events of the dialog, its controls and the open pop-up lists before they do. Only one
// key press is acted on; everything else goes on to the base class.
bool PrefWindow::eventFilter(QObject* watched, QEvent* event) {
  // The flag is set once and not cleared, so a second Shift+F, such as a key repeat while the
  // dialog closes, does not call done() again. It also means that one dialog object serves one
  // run.
  if (event->type() == QEvent::KeyPress && isVisible() && !fontsrequested_) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift alone must be held: Ctrl+Shift+F is let through, and so is a plain F, which a pop-up
    // can use to find a row by its first letter.
    if (key->key() == Qt::Key_F && (key->modifiers() & Qt::ShiftModifier) &&
        !(key->modifiers() & others)) {
      // Closes without storing the options (the frame is stored); the font
      // settings open once this dialog's loop has ended.
      fontsrequested_ = true;
      // Ends the modal loop with 2, which differs from Rejected (0) and Accepted (1), so the
      // caller can tell this way of closing from Cancel and Save.
      done(OpenFontSettings);
      // The key stops here; otherwise the focused control would still receive it.
      return true;
    }
  }
  return SettingsDialog::eventFilter(watched, event);
}

// --- Font settings -----------------------------------------------------------

namespace {

// makenote shows this as plain, wrapped text in a label of fixed height, so the line breaks count
// and a longer warning may need a taller box.
const char* const kWarning =
    "WARNING! WARNING! This dialog allows you to adjust the font and font sizes associated with "
    "various parts of Vazoduzaz Ave. This can be somewhat dangerous, as you'll see. Do be "
    "careful!\n\nIn Vazoduzaz Ave, many lists, reports and parts of invoices require Fixed Width "
    "(monospaced) fonts. Vazoduzaz Ave uses the Courier font as its preferred Fixed Width Font. "
    "Also, font sizes were purposely chosen to allow required information to fit on a printed or "
    "displayed page. Please use extreme care if modifying these settings.";

// One size field and its label: the object name and top of each, and the label's text. Left edges
// and widths are the same in all rows and stand in the constructor.
struct SizeRow {
  const char* field;
  int fieldTop;
  const char* label;
  const char* text;
  int labelTop;
};
// The position in this table is the index of the field in sizes_, in the values loaded and saved,
// and in refusedfield. Moving a row without the settings code would put sizes under the wrong
// labels.
const SizeRow kSizeRows[settings::kFontSizeCount] = {
    {"MLDsizeTextField", 181, "StaticText5", "Monthly List (Displayed):", 182},
    {"MLPsizeTextField", 212, "StaticText6", "Monthly List (Printed):", 214},
    {"ALDsizeTextField", 245, "StaticText7", "Accounts List (Displayed):", 246},
    {"ALPsizeTextField", 275, "StaticText8", "Accounts List (Printed):", 278},
    {"BLDsizeTextField", 308, "StaticText9", "Bottom Line Report (Displayed):", 310},
    {"BLPsizeTextField", 340, "StaticText10", "Bottom Line Report (Printed):", 342},
    {"RLDsizeTextField", 372, "StaticText11", "Reports/Search List (Displayed):", 374},
    {"RLPsizeTextField", 403, "StaticText12", "Reports/Search List (Printed):", 406},
    {"IDPsizeTextField", 437, "StaticText16", "Invoice Data Fields (Printed):", 442},
};

}  // namespace

PrefDangerWindow::PrefDangerWindow(QWidget* parent)
    : SettingsDialog(parent, "PrefDangerWindow", "Dangerous Font Preferences Dialog", 660, 540) {
  cancelButton_ = named(makebutton(this, "Cancel", 537, 506, 102, 20), "CancelButton");
  cancelButton_->setAutoDefault(false);
  cancelButton_->setToolTip(kCancelTip);
  saveButton_ = named(makebutton(this, "Save", 537, 474, 102, 20), "SaveButton");
  saveButton_->setDefault(true);
  saveButton_->setToolTip(kSaveTip);
  settingswindows::makenote(this, "StaticText1", kWarning, 20, 14, 619, 123);
  restoreButton_ =
      named(makebutton(this, "Restore Default Font Settings", 294, 506, 231, 20), "RestoreButton");
  restoreButton_->setAutoDefault(false);
  // Two digits; a stored size two digits cannot show is put in whole by
  // the program (the check is not run on text set by it), so Save refuses it.
  for (int i = 0; i < settings::kFontSizeCount; ++i) {
    const SizeRow& row = kSizeRows[i];
    QLabel* label = named(makelabel(this, row.text, 20, row.labelTop, 262, 20), row.label);
    QLineEdit* field = entry::makefield(this, 294, row.fieldTop, 56, 22, 32767, Qt::AlignLeft, label);
    field->setObjectName(row.field);
    windows::makefigurefield(field, CXM::FieldKind::Digits, 2);
    sizes_[size_t(i)] = field;
  }
  QLabel* fontLabel =
      named(makelabel(this, "Choose Fixed-Width Font Only:", 20, 149, 262, 20), "StaticText17");
  // Created empty; fill() adds the font names, and does so again after a restore.
  fontMenu_ = makepopup(this, "FontPopupMenu", 294, 148, 195, 20, {}, fontLabel);

  entry::settaborder({cancelButton_, saveButton_, restoreButton_, sizes_[0], sizes_[1], sizes_[2],
                      sizes_[3], sizes_[4], sizes_[5], sizes_[6], sizes_[7], sizes_[8], fontMenu_});
  connect(saveButton_, &QPushButton::clicked, this, &PrefDangerWindow::SaveButton_Action);
  // This class does not override the slot, so the base version runs and closes the dialog through
  // QDialog::reject().
  connect(cancelButton_, &QPushButton::clicked, this, &PrefDangerWindow::CancelButton_Action);
  connect(restoreButton_, &QPushButton::clicked, this, &PrefDangerWindow::RestoreButton_Action);

  // Comes last because fill() writes to the nine fields and the font menu, which must exist by
  // then.
  fill(settings::getfontsettings());
}

void PrefDangerWindow::fill(const settings::FontDialogValues& values) {
  for (int i = 0; i < settings::kFontSizeCount; ++i)
    sizes_[size_t(i)]->setText(toq(values.sizes[size_t(i)]));
  // Kept because Save hands it back together with the selected row, and that number means
  // something only against the list the menu was filled from.
  menu_ = values.menu;
  // Without this a restore would append the names to those already there.
  fontMenu_->clear();
  for (const auto& name : menu_.names) fontMenu_->addItem(toq(name));
  // Set after the rows are in: a combo box selects its first row by itself when one is added to an
  // empty box.
  fontMenu_->setCurrentIndex(menu_.selected);
}

// Overwrites whatever the user has typed or chosen and leaves the dialog open.
void PrefDangerWindow::RestoreButton_Action() { fill(settings::restorefontsettings()); }

// Sends the sizes as text, not as numbers, so savefontsettings does the judging and can name the
// field it refuses.
void PrefDangerWindow::SaveButton_Action() {
  settings::FontSizeTexts texts;
  for (int i = 0; i < settings::kFontSizeCount; ++i)
    texts[size_t(i)] = settingswindows::utf8(sizes_[size_t(i)]->text());
  const settings::FontSaveResult r =
      settings::savefontsettings(menu_, fontMenu_->currentIndex(), texts);
  // A negative number means no field was refused. Otherwise it is an index: 2 leads to sizes_[2],
  // the field ALDsizeTextField.
  if (r.refusedfield >= 0) {
    platform::beep();
    QLineEdit* field = sizes_[size_t(r.refusedfield)];
    // With the text selected, the next digit typed replaces the refused size.
    field->selectAll();
    field->setFocus();
    windows::signrefusal(field, QString::fromUtf8(r.sign));
    // Returns before accept(), so the dialog stays open with the other entries untouched.
    return;
  }
  // A failed write has said why; the restart message would only mislead.
  if (!CXM::failed(r.written)) platform::dialogs().message(settings::kRestartMessage);
  accept();
}
