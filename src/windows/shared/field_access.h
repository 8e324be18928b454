// What an assistive tool does to a field's text goes the ways the user's
// keys and pastes go.  Through the accessibility interface's editable text
// a tool sets a field's text, inserts, deletes or replaces part of it, and
// pastes (the desktop's bridge inserts the clipboard's text at a position):
// a set or an insert is the field's paste (pasteinto in one_line.h) over
// what it replaces, a deletion is the Delete key over its selection.  Qt's
// own interface would put the text in by setting the field's whole text,
// past the field's rule: cut to the field's length, a line break kept.
#pragma once

namespace windows {

// Once, after the QApplication is made (keepfieldsoneline does it).
void routeassistiveedits();

}  // namespace windows
