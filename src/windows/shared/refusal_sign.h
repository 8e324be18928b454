// What a field says, besides its beep, where a key, a paste or a drop it
// refused was put in: a tool tip at the caret naming what was not taken and
// what the field takes, gone by itself after a few seconds, with nothing to
// answer.  A user who types without looking up, or on a computer with its
// sound off, sees why the character did not go in.  A window's command that
// did nothing says why in the same way, at the field or list it concerns.
#pragma once

#include <QString>
#include <functional>

#include "document/fieldkinds.h"

class QLineEdit;
class QWidget;

namespace windows {

// How long the sign stays.
inline constexpr int kSignMilliseconds = 4000;

// Shows `text` at the caret of `field` (a line edit, an editable combo box,
// a text area), under the current row of a list, or under the lower left
// corner of any other widget.
void signrefusal(QWidget* field, const QString& text);

// The sign of a figure refused as its field was left, shown once the focus
// has moved on: not while the command the field was left for (Save
// clicked) says the same in its message's box.
void signafterleaving(QWidget* field, const QString& text);

// A sign that stays at `field` until the field is left (or another such
// sign replaces it), for a refusal the user must not miss while looking at
// the keyboard: a character the document cannot hold, refused while the
// rest of a word goes on being typed.  The keys typed after it leave it
// showing, as they would take a passing sign away.
void signstays(QWidget* field, const QString& text);

// What a field takes (the table of document/fieldkinds.h): its kind, and the
// length it keeps to when that is not a line edit's own maximum length (an
// editable combo box's or a text area's limit, a count of digits).  A field
// of no kind set takes text (CXM::FieldKind::Text); a combo box's or a spin
// box's own line edit is of the box's kind.
struct FieldRule {
  CXM::FieldKind kind = CXM::FieldKind::Text;
  int limit = 0;  // characters (or digits) at most; 0: none
};
void setfieldkind(QWidget* field, CXM::FieldKind kind, int limit = 0);
FieldRule fieldruleof(const QWidget* field);

// The sign at `field` for `input` (a typed key's text, or a pasted or
// dropped text) that it refused, worded by the field's kind, or by its
// length where the field had only `room` characters left for it (-1: its
// length was no reason).
void signrefused(QWidget* field, const QString& input, qsizetype room = -1);

// The sign at a field that put its last accepted text `was` back in place of
// `would` (a filter refused the change): it names what the change put in,
// and the length when `would` is longer than the field keeps.
void signputback(QLineEdit* field, const QString& was, const QString& would);

// Whether the font the program's texts show in draws a character, there or
// in a font it falls back on: one it does not is named by its code
// (CXM::namecharacters).
bool fontdraws(char32_t c);

namespace testing {
// Stands in for the installed fonts in fontdraws: `draws` tells which
// characters show (an empty function gives the fonts back), so that what a
// sign says does not hang on the fonts of the machine.  Returns the one it
// replaces.
std::function<bool(char32_t)> setfontdraws(std::function<bool(char32_t)> draws);
}  // namespace testing

}  // namespace windows
