// Leaving the open document (closing it, quitting the program) while a
// change of it is in memory only, and the backup copy that can take it.
#pragma once

#include "document/result.h"

namespace CXM {

// File > Backup: asks for the copy's file (suggesting "ZOR-Data-Backup-"
// and the next backup number) and writes it (Book::writebackup).  Done when
// the copy was written; Failed when the dialog was cancelled or the copy
// could not be written (the user has been told why).
Result backupdocument();

enum class Leave { Go, Stay };

// Whether the open document may be left now.  A form typed in the invoice
// or check window is asked about first (platform::Launcher::settletypedwork);
// kept open, the document stays.  A change that no save has
// written is saved once more; when that still fails, the user is asked, with
// the reason, to keep the document open (the default, and the answer of
// Escape), to back it up to another file first (the copy then holds the
// change and the document may go), or to drop the change.  While the
// document's file is left part-written by a save that failed part-way, the
// question says so and where the whole copy is, and offers no way to drop
// the change (the third button's caption is empty: it is not shown) but,
// while that copy holds every change, to leave with the copy kept for the
// next open.  Go at once when nothing is unwritten (see Book::retrysave:
// the trial changes of the user's own Locked Mode are not).
Leave mayleavedocument();

}  // namespace CXM
