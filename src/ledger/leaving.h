// Leaving the open document (closing it, quitting the program) while a
// change of it is in memory only, and the backup copy that can take it; what
// the main window shows of such changes; and the document's file held
// against the one last read or written when the program comes back to the
// front.
#pragma once

#include "document/result.h"
#include "ledger/book.h"

namespace CXM {

// File > Backup: asks for the copy's file (suggesting "ZOR-Data-Backup-"
// and the next backup number) and writes it (Book::writebackup).  Done when
// the copy was written; Failed when the dialog was cancelled or the copy
// could not be written (the user has been told why).  As the document is
// left (BackupFor::Leaving) only the copy is written.
Result backupdocument(Book::BackupFor why = Book::BackupFor::Command);

enum class Leave { Go, Stay };

// Whether the open document may be left now.  A form typed in the invoice
// or check window is asked about first (platform::Launcher::settletypedwork);
// kept open, the document stays.  Then one question at most, fitted to what
// is at stake.  A change that no save has written is saved once
// more; so is a document written since it was opened whose file another
// program has changed, replaced or removed since (Book::retrysave), and the
// question that save asks (Keep Open, the default and the answer of Escape;
// Keep Both; Save As...) is the only one: kept open, or what was chosen
// failed (and was told), the document stays.  When a save still fails, the
// user is asked, with the reason, to keep the document open (the default,
// and the answer of Escape), to back it up to another file first (the copy
// then holds the change and the document may go), or to drop the change.
// Where a backup copy already holds every change (unsavedworkbackup), the
// question names it and offers to keep the document open (the default) or
// to close it, the changes staying in that copy.
// While the document's file is left part-written by a save that failed
// part-way, the question says so and where the whole copy is, and offers no
// way to drop the change (the third button's caption is empty: it is not
// shown) but, while that copy holds every change, to leave with the copy
// kept for the next open.  Go at once when nothing is unwritten (see
// Book::retrysave: the trial changes of the user's own Locked Mode are not).
// Before any of these questions the version in memory is kept where the
// end of the program leaves it (keepwaitingversion, ledger/unfinishedsave.h).
Leave mayleavedocument();

// True while changes of the open document are kept only in memory: a save
// failed (or the user answered Not Now to a changed file) and no save has
// written them since, or the Locked Mode the program put the document in
// holds changes.  Pending check marks alone, and the trial changes of the
// user's own Locked Mode, are not.
bool unsavedwork();

// While there is unsaved work: the backup copy (File > Backup) that holds
// every change of it, the document in memory unchanged since that copy was
// made; else empty.
std::string unsavedworkbackup();

// What the main window says of unsaved work, after its title and in its
// save indicator: "changes not saved", or, kept in a backup copy, where;
// empty with nothing unsaved.
std::string unsavedworknote();

// The program has come back to the front: the document's file is held
// against the one last read or written (cheaply: see documentfilestanding).
// A file another program changed, replaced or removed, while the document
// holds the user's work (it was written since it was opened, or holds
// changes no save wrote), is asked about as a save asks, saying that
// nothing was written (Keep Both, the default; Save As...; Not Now, the
// answer of Escape and of closing the box); in Locked Mode,
// which writes nothing, the user is told how to keep that work, and it
// counts as unsaved.  A document only read since it was opened offers to
// show the file as it now is (Not Now, the default, or Open Again); a file
// gone is then left for a save to ask about, and one that is no sound
// document is asked about as above, the version shown being the only sound
// one.  Each version of the file is met once: the next time the program
// comes to the front with the same file there, nothing is asked.  Done
// when nothing is left unwritten.
Result checkfileatthefront();

}  // namespace CXM
