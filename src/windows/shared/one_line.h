// Every text field of the program holds what the document keeps.
//
// One line: a line break or tab that reaches a line edit (typed, pasted,
// dropped, completed, picked from a combo box's list or set by code) becomes
// a blank, and any other control character is left out, before the field's
// text changes, so its change handlers (the length filters first) judge the
// text as it will stand and as the document stores it (CXM::oneline).  The
// line breaks a pasted or dropped text ends with (a copied line's own end)
// are left out rather than made blanks.
//
// A stored form: a character the document cannot hold (CXM::hasstoredform:
// no Mac Roman form, "\u0141", "\u2713") never enters a field.  A key that
// types one is refused with a beep and a sign at the field naming the
// character that stays until the field is left (signstays in
// refusal_sign.h), so that "\u017daneta" never becomes "aneta" unseen; a paste, a drop or a text composed by an input
// method holding one is refused whole with a message naming the characters,
// and the field goes on with its text as it was.  The same holds for the text
// areas (the month's note, through refusedunstorable), whose line breaks
// stay.  A character the font cannot show is named by its code.  A field of
// a figure or an account number holds no text the document stores: a blank
// of any kind in it (a no-break space, a narrow one) is a blank, and a
// paste or a drop goes in whole as its figure's reader judges it
// (pastefigure in figure_field.h).
//
// A refusal is seen: whatever a line edit refuses (its validator, its
// length) shows a sign at the field naming what was not taken and what the
// field takes (refusal_sign.h, by the field's kind), the spin boxes of the
// desktop's dialogs too.  A figure field refuses a key only where its paste
// of the same text leaves it out (CXM::enteredinto, one rule for both: the
// field's length, a rate's decimals); any mark stays as typed, a currency
// sign or a minus of any kind before the figure too, so that no refused key
// ever cuts a figure, joins its digits or drops its sign ("38.6" in a whole
// number stays "38.6", never 38 or 386).  A figure typed is read whole as
// its field is left, and one that does not read ("45,00", "1 200") is said
// there at once.
//
// One way in: Ctrl+V, Shift+Insert, the middle button's X selection, a drop
// from another program or another field, the context menu's Paste and an
// assistive tool's set, insert, replace and paste (the accessibility
// interface's editable text) all put their text in by the field's paste
// (pasteinto), at the selection they replace.  A typed character the field
// will not take is refused before the line edit sees it, so that no
// insertion is told to assistive tools for a character the field never held.
//
// Left alone: the fields of the file, print and page set-up dialogs (a file
// name or the pages to print are no text of the document) and a spin or date
// field's own edit, which keeps its number rule.
#pragma once

#include <QEvent>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace windows {

// A text put into a line edit by a paste of any way, at its selection or
// caret.  The rule below takes it for every field that holds document text;
// any other field takes it as Qt's own paste does (`pasteinto`).
class PastedText final : public QEvent {
 public:
  explicit PastedText(QString text) : QEvent(kind()), text_(std::move(text)) {}
  static QEvent::Type kind();
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The field's paste: `text` put into `field` at its selection or caret as
// Ctrl+V puts the clipboard's text in, whatever way it came by.
void pasteinto(QLineEdit* field, const QString& text);

// From now on every line edit of the application, alone or inside an
// editable combo box, keeps to one line and to what the document can hold
// when it is made ready to show (Qt's polish, before it first shows), and
// every editable text area refuses a typed key without a stored form.  Once,
// after the QApplication is made.
void keepfieldsoneline();

// One field now: a text it holds is put on one line at once.  The validator
// the field has keeps judging the text after the blanks are put in; a
// validator set on the field later replaces this rule.
void keeponeline(QLineEdit* field);

// A text about to be put into a field by a paste, a drop or an input method:
// true, after a message naming the characters the document cannot hold,
// when it holds any (nothing of it is to be put in).
bool refusedunstorable(const QString& text);

// Whether a key types a character into a line edit, as Qt's line edit
// judges the text a key inserts (a format character such as U+200B too).
bool typescharacter(const QKeyEvent* key);

// True for a text field whose text the rule above governs.
bool holdsdocumenttext(const QWidget* field);

namespace testing {
// Stands in for the desktop's X selection, which the middle button pastes
// (nullopt: the desktop keeps none; an empty function gives the desktop's
// back).  Returns the one it replaces.
std::function<std::optional<QString>()> setxselection(std::function<std::optional<QString>()> selection);
}  // namespace testing

}  // namespace windows
