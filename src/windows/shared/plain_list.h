// A list of one column (the help topics, the perused documents, the
// remembered comments and payment types, the accounts to choose from, and
// the list every pop-up menu opens) is a plain list to assistive tools: its
// rows are items, read by their text.
// Qt shows such a list as a table of one column whose heading is the
// column's number ("1"), which a screen reader says before every row.
#pragma once

namespace windows {

// Once, after the QApplication is made.
void plainlists();

}  // namespace windows
