/*
 * Edits one free-text note per month and lets the user move between the twelve months. NoteArea is
 * a plain text editor that checks typing, pasting and input-method text against the note limit
 * before inserting it. NotesDialog keeps the month shown in mper and unsaved editing in
 * notechangedflag. Loading or clearing the text also fires the change slot, so the code resets the
 * flag after setting the text, not before. Before moving to another month or cancelling, the
 * dialog asks settings::leavechangednote whether it may leave the current note.
 */
#include "windows/settings/notesdialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "settings/notes.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/one_line.h"
#include "windows/shared/refusal_sign.h"

using settingswindows::toq;
using settingswindows::utf8;
using windows::AnchorBottom;
using windows::AnchorLeft;
using windows::AnchorRight;
using windows::AnchorTop;

namespace settingswindows {

NoteArea::NoteArea(QWidget* parent) : QPlainTextEdit(parent) {
  windows::setfieldkind(this, CXM::FieldKind::Text, int(settings::kNoteLimit));
  // Tab moves on to the next control, so the keyboard user is not trapped in the text.
  setTabChangesFocus(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  // A scroll bar that is present from the start keeps the wrapping width from changing as the note
  // grows.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Returns the text that may be inserted at the cursor. The selection's length is passed along with
// the full length because an insertion replaces the selection. Lengths come from CXM::textlength
// on the UTF-8 text, not from QString::size().
QString NoteArea::fitting(const QString& insert) const {
  const int64_t length = CXM::textlength(utf8(toPlainText()));
  const int64_t selected = CXM::textlength(utf8(textCursor().selectedText()));
  return toq(settings::fitnote(settings::showlinebreaks(utf8(insert)), length, selected));
}

void NoteArea::keyPressEvent(QKeyEvent* event) {
  QString typed = event->text();
  // Qt reports these keys as a carriage return, so they are rewritten to the newline that the
  // checks below look for.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) typed = "\n";
  // Arrow keys have no text and Backspace yields a control character, so neither counts as
  // inserting. They still work when the note is full.
  const bool inserts = !typed.isEmpty() && (typed == "\n" || typed.at(0).isPrint());
  // Ctrl and Meta combinations skip the limit check, so shortcuts such as copy reach the base
  // class.
  if (inserts && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    if (const qsizetype room = fitting(typed).size(); room < typed.size()) {
      event->accept();  // past the limit: refused, with its sign
      // A line break has no visible shape, so a return arrow stands for it in the refusal sign.
      windows::signrefused(this, typed == "\n" ? QStringLiteral("\u21b5") : typed, room);
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

// Handles both paste and drop. Missing or unstorable text is refused whole, while text that is too
// long is cut to the part that fits.
void NoteArea::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText() || windows::refusedunstorable(source->text())) return;
  // The full text goes through showlinebreaks just as fitting() does it. Comparing with the raw
  // source could report a cut where only the line breaks had been rewritten.
  const QString all = toq(settings::showlinebreaks(utf8(source->text()))), kept = fitting(source->text());
  if (kept.size() < all.size()) windows::signrefused(this, all, kept.size());
  insertPlainText(kept);
}

void NoteArea::inputMethodEvent(QInputMethodEvent* event) {
  if (windows::refusedunstorable(event->commitString())) {
    // The committed text is dropped, but the composition text and its attributes are passed on so
    // that the editor's composition state stays current.
    QInputMethodEvent none(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&none);
    return;
  }
  if (!event->commitString().isEmpty()) {
    const QString kept = fitting(event->commitString());
    if (kept.size() < event->commitString().size()) {
      windows::signrefused(this, event->commitString(), kept.size());
      QInputMethodEvent cut(event->preeditString(), event->attributes());
      // The replacement range is carried over, so the shortened text still replaces the same
      // characters the input method meant.
      cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
      QPlainTextEdit::inputMethodEvent(&cut);
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace settingswindows

namespace {

const char* const kTask =
    "Task: The Notes Dialog can be used, optionally, to enter textual notes pertaining to the "
    "chosen month. These notes can include explanations of unusual transactions you've entered in "
    "the current month, or any reminders you might want to include as notes for future months.";

// Sets the object name and registers the widget with the layout under its design frame; the typed
// pointer comes back for direct assignment.
template <class W>
W* anchored(windows::AnchorLayout* layout, W* widget, const char* name, QRect frame, int anchors) {
  widget->setObjectName(name);
  layout->addAnchored(widget, frame, anchors);
  return widget;
}

}  // namespace

NotesDialog::NotesDialog(QWidget* parent)
    : SettingsDialog(parent, "NotesDialog", "Notes Dialog", 700, 600, /*resizable=*/true) {
  auto* layout = new windows::AnchorLayout(this, QSize(700, 600), QSize(700, 600));
  auto* icon = settingswindows::makeheader(this, "zor_nd", 20, 14, 63, 52);
  layout->addAnchored(icon, QRect(20, 14, 63, 52), AnchorLeft | AnchorTop);
  anchored(layout, settingswindows::makenote(this, "StaticText1", kTask, 95, 14, 585, 52),
           "StaticText1", QRect(95, 14, 585, 52), AnchorLeft | AnchorTop | AnchorRight);
  anchored(layout, entry::makeseparator(this, 20, 78, 654, 3), "Separator1", QRect(20, 78, 654, 3),
           AnchorLeft | AnchorTop | AnchorRight);
  banner_ = anchored(layout, new windows::CanvasWidget(this), "BigNotesCanvas",
                     QRect(20, 93, 476, 28), AnchorLeft | AnchorTop | AnchorRight);
  banner_->setPaintHandler([this](platform::Graphics& g) { BigNotesCanvas_Paint(g); });
  leftButton_ = anchored(layout, entry::makebutton(this, "<==", 508, 96, 80, 20), "LeftButton",
                         QRect(508, 96, 80, 20), AnchorTop | AnchorRight);
  leftButton_->setAccessibleName("Previous month");
  leftButton_->setAutoDefault(false);
  rightButton_ = anchored(layout, entry::makebutton(this, "==>", 600, 96, 80, 20), "RightButton",
                          QRect(600, 96, 80, 20), AnchorTop | AnchorRight);
  rightButton_->setAccessibleName("Next month");
  rightButton_->setAutoDefault(false);
  // The only widget anchored to all four edges, so it takes up the extra room when the window
  // grows.
  area_ = anchored(layout, new settingswindows::NoteArea(this), "NotesArea",
                   QRect(20, 142, 660, 361), AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
  area_->setAccessibleName("Note");
  anchored(layout, entry::makeseparator(this, 23, 515, 657, 4), "Separator3",
           QRect(23, 515, 657, 4), AnchorLeft | AnchorRight | AnchorBottom);
  deleteButton_ = anchored(layout, entry::makebutton(this, "Delete...", 20, 531, 80, 20),
                           "DeleteButton", QRect(20, 531, 80, 20), AnchorLeft | AnchorBottom);
  deleteButton_->setAutoDefault(false);
  deleteButton_->setToolTip(
      "Click the Delete button to delete the currently displayed Note. Hold the Alt key (or "
      "Ctrl+Shift) down then click the Delete button to delete the Notes from ALL 12 months.");
  saveButton_ = anchored(layout, entry::makebutton(this, "Save", 600, 531, 80, 20), "SaveButton",
                         QRect(600, 531, 80, 20), AnchorRight | AnchorBottom);
  saveButton_->setDefault(true);
  cancelButton_ = anchored(layout, entry::makebutton(this, "Cancel", 600, 563, 80, 20),
                           "CancelButton", QRect(600, 563, 80, 20), AnchorRight | AnchorBottom);
  cancelButton_->setAutoDefault(false);

  // Connected before the first note is loaded, because handlenewnotesmonth relies on this slot to
  // set the Delete button.
  connect(area_, &QPlainTextEdit::textChanged, this, &NotesDialog::NotesArea_TextChange);
  connect(saveButton_, &QPushButton::clicked, this, &NotesDialog::SaveButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &NotesDialog::CancelButton_Action);
  connect(leftButton_, &QPushButton::clicked, this, &NotesDialog::LeftButton_Action);
  connect(rightButton_, &QPushButton::clicked, this, &NotesDialog::RightButton_Action);
  connect(deleteButton_, &QPushButton::clicked, this, &NotesDialog::DeleteButton_Action);

  // A period outside 1 to 12 falls back to month 1, so mper - 1 is a valid month index from the
  // start.
  mper = (CXM::doc::period >= 1 && CXM::doc::period <= 12) ? CXM::doc::period : 1;
  handlenewnotesmonth();
  entry::settaborder({area_, saveButton_, cancelButton_, deleteButton_, leftButton_, rightButton_});
  area_->setFocus();
}

// Shows the note of mper, which the caller must have set already.
void NotesDialog::handlenewnotesmonth() {
  banner_->update();
  banner_->setAccessibleName(toq(settings::notebanner(mper)));
  // Emits textChanged, so NotesArea_TextChange enables Save and raises the flag. Both are reset at
  // the end of this method; resetting them earlier would make a freshly loaded note look edited.
  area_->setPlainText(toq(settings::getnote(mper)));
  leftButton_->setEnabled(mper > 1);
  rightButton_->setEnabled(mper < 12);
  saveButton_->setEnabled(false);
  notechangedflag = false;
}

void NotesDialog::NotesArea_TextChange() {
  saveButton_->setEnabled(true);
  // Any change raises the flag, even one that brings the text back to what was loaded.
  notechangedflag = true;
  deleteButton_->setEnabled(!area_->toPlainText().isEmpty());
}

void NotesDialog::BigNotesCanvas_Paint(platform::Graphics& g) {
  constexpr platform::Color black = platform::rgb(0, 0, 0);
  g.setColor(black);
  g.drawRect(0, 0, g.width(), g.height());
  g.setColor(CXM::doc::mydf.monthcolors(mper - 1));
  // The fill is inset by one pixel on each side to keep the black frame: a banner of 476 by 28
  // gets a fill of 474 by 26 starting at (1, 1).
  g.fillRect(1, 1, g.width() - 2, g.height() - 2);
  g.setColor(black);
  g.setFont("System");
  g.setTextSize(18);
  g.setBold(true);
  g.drawText(settings::notebanner(mper), 5, 19);
}

void NotesDialog::SaveButton_Action() {
  // The flag is cleared only after a successful write, but the dialog is accepted either way.
  if (!CXM::failed(settings::savenote(mper, utf8(area_->toPlainText())))) {
    saveButton_->setEnabled(false);
    notechangedflag = false;
  }
  accept();
}

void NotesDialog::CancelButton_Action() {
  // When leavechangednote returns false, the dialog stays open with the text as typed.
  if (settings::leavechangednote(mper, utf8(area_->toPlainText()), notechangedflag))
    done(QDialog::Rejected);
}

// Unlike Cancel, this path does not ask and cannot be stopped: a changed note is saved, an
// unchanged one is not written, and the dialog closes.
void NotesDialog::endforsession() {
  // A save that could not be written has told the user why; the note is in
  // the document in memory, and leaving it asks about it.
  if (notechangedflag) CXM::alreadytold(settings::savenote(mper, utf8(area_->toPlainText())));
  done(QDialog::Rejected);
}

void NotesDialog::step(int64_t by) {
  // Runs while mper still names the month whose text is in the editor, so the text is matched to
  // the right month.
  if (!settings::leavechangednote(mper, utf8(area_->toPlainText()), notechangedflag)) return;
  const int64_t next = mper + by;
  // The arrow buttons are disabled at the ends, and this check keeps mper in range regardless:
  // from month 12, a step of +1 gives 13, which beeps and leaves mper at 12.
  if (next < 1 || next > 12) {
    platform::beep();
    return;
  }
  mper = next;
  handlenewnotesmonth();
  settings::playmonthstep();
}

void NotesDialog::LeftButton_Action() { step(-1); }
void NotesDialog::RightButton_Action() { step(+1); }

void NotesDialog::DeleteButton_Action() {
  // The modifier key is read at the moment of the click and decides, as the tooltip describes,
  // between one note and all twelve. On false nothing changes in the dialog.
  if (!settings::deletenotes(mper, platform::keyboard().optionKey())) return;
  // Clearing emits textChanged, which disables Delete for the empty text but also marks the note
  // as changed, so the next two lines must follow it.
  area_->setPlainText(QString());
  saveButton_->setEnabled(false);
  notechangedflag = false;
}

