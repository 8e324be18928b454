// A line edit in which a whole number or an amount is typed, of a figure
// kind (document/fieldkinds.h): a key, a paste or a drop goes in when what
// the field then holds, the selection replaced, may stand (CXM::maystand:
// any figure as typed and, while no mark stands in it, no more digits than
// the field keeps), so that a mark typed in or around a figure ("1 5",
// "38.6", "₦1234.50", "−4500") stays as typed and the figure is
// judged whole when the field is left and by the window's command, never
// cut at the mark or joined across it.
#pragma once

#include <functional>
#include <string_view>

#include "document/fieldkinds.h"

class QLineEdit;
class QString;
class QValidator;
class QWidget;

namespace windows {

// A validator for a figure field: a change stands when `stands` allows the
// text it makes, or when the field keeps it anyway (keepsanyway).  It
// belongs to the field.
QValidator* figurevalidator(QLineEdit* field, std::function<bool(std::string_view)> stands);

// Whether a figure field's rule keeps a change from `before` to `after` that
// it would otherwise refuse: the text pastefigure puts in, whatever it
// holds, and a change that only takes characters out (CXM::onlytakesout),
// so that a pasted text no key could have typed can be mended key by key.
bool keepsanyway(const QLineEdit* field, const QString& before, const QString& after);

// Runs `change`, an undo or a redo of the field's own history, as a paste
// is put in: the text it puts back is one the field held, kept whatever it
// holds, so that Ctrl+Z and Ctrl+Shift+Z over a paste end as the paste.
void keepingwhole(QLineEdit* field, const std::function<void()>& change);

// `digits`: the digits the field keeps at most (0: no bound but the kind's).
// An account number field is made so too: its length counts no leading
// zero, so that "019", as the program writes account 19, is typed as shown.
void makefigurefield(QLineEdit* field, CXM::FieldKind kind, int digits = 0);

// The field's text and selection as the core judges a key, a paste or a
// drop put into it (CXM::typedinto, CXM::pastedinto).
CXM::FieldText fieldtext(const QLineEdit* field);

// After a command refused the figure a field holds (its message answered
// and the field given the keyboard), the field says the reader's words at
// once, as its sign and its accessible description, so that a user who
// comes back to it hears what is wrong with the text it still holds.
void saywhyrefused(QWidget* field);

// Whether a paste or a drop into `field` is put in by pastefigure: a line
// edit of its own (not a box's) holding a figure, a rate or an account
// number.
bool pastesfigure(const QLineEdit* field);
// Puts a pasted or dropped text into a figure field as CXM::pastedinto
// judges it, at the field's selection or caret: kept as pasted (without the
// blanks, tabs and line breaks around it), whatever it holds, as the same
// text typed is kept; a field's length leaves out what it leaves out of
// the keys, said at once.  When the figure then does not read, the
// reader's words say so at the field at once, as the command that uses it
// will.  Never dropped unseen.
void pastefigure(QLineEdit* field, const QString& text);

}  // namespace windows
