// Every one-line field of the program holds one line.  A line break or tab
// that reaches a line edit (typed, pasted, dropped, completed, picked from a
// combo box's list or set by code) becomes a blank, and any other control
// character is left out, before the field's text changes, so its change
// handlers (the length filters first) judge the text as it will stand and as
// the document stores it (CXM::oneline).  Multi-line text areas are left
// alone.
#pragma once

class QLineEdit;

namespace windows {

// From now on every line edit of the application, alone or inside an
// editable combo box, keeps to one line when it is made ready to show (Qt's
// polish, before it first shows); a spin or date field's own edit is left to
// its number rule.  Once, after the QApplication is made.
void keepfieldsoneline();

// One field now: a text it holds is put on one line at once.  The validator
// the field has keeps judging the text after the blanks are put in; a
// validator set on the field later replaces this rule.
void keeponeline(QLineEdit* field);

}  // namespace windows
