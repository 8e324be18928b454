// The run ended from under the program: exit() called while its event loop
// runs, as Qt's X11 plugin does from the window's thread when the X
// connection breaks (the display gone at logout, the X server ended).  No
// way out runs then, and a save under way on its own thread would be cut
// off with the process.  So an exit while the guard stands first lets a save
// under way reach its file (waiting a while, never for ever), then keeps the
// open document's version its file still lacks, to be offered at the next
// opening, as an unhandled failure does.  The plugin's warning just before
// its exit() is where this runs; an exit handler, for any other exit, runs
// only once the program's later statics are gone.
#pragma once

namespace app {

// From now on an exit is met as above.
void guardabruptend();
// The run has ended its own way: an exit is only an exit again.
void endedasplanned();

}  // namespace app
