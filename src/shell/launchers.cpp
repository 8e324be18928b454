/*
 * Opens windows at the frames kept in the preferences record `ps`, and stores frames back there.
 * The table kFrames ties a window to the functions that read and write its four fields;
 * framefieldsof() finds the entry, and storedframe() and storeframe() work through it. The
 * menu-style functions at the end go through launch(), except dorestorewindows(), which resets
 * preferences and quits.
 */
#include "shell/launchers.h"

#include "document/cxm.h"
#include "document/prefs.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"
#include "platform/platform.h"

namespace CXM {
namespace {

using Window = platform::Launcher::Window;
using Frame = platform::Launcher::Frame;

// Where each window with a stored frame keeps it in ps: its four fields, read
// and written together.
struct FrameFields {
  Window window;
  // Plain function pointers suffice because the lambdas that fill them capture nothing; the record
  // is passed in.
  Frame (*get)(const vz::ThePrefsStruct& p);
  void (*set)(vz::ThePrefsStruct& p, const Frame& f);
};

// Builds one table entry by pasting the prefix into accessor names: VZ_FRAME(Help, helpwindow)
// reads p.helpwindowleft() and writes p.sethelpwindowleft(), and likewise for top, width and
// height. The record must have all eight accessors for a prefix, or the entry does not compile.
#define VZ_FRAME(window, prefix)                                                     \
  FrameFields {                                                                      \
    Window::window,                                                                  \
        [](const vz::ThePrefsStruct& p) {                                            \
          return Frame{p.prefix##left(), p.prefix##top(), p.prefix##width(),         \
                       p.prefix##height()};                                          \
        },                                                                           \
        [](vz::ThePrefsStruct& p, const Frame& f) {                                  \
          p.set##prefix##left(f.left);                                               \
          p.set##prefix##top(f.top);                                                 \
          p.set##prefix##width(f.width);                                             \
          p.set##prefix##height(f.height);                                           \
        }                                                                            \
  }

// A window without a row here has no stored frame: storedframe() gives nothing for it and
// storeframe() ignores it.
const FrameFields kFrames[] = {
    VZ_FRAME(Monthly, monthlywindow),
    VZ_FRAME(Help, helpwindow),
    VZ_FRAME(About, aboutwindow),
    VZ_FRAME(Preferences, prefwindow),
    VZ_FRAME(Enter, enterwindow),
    VZ_FRAME(EnterSplit, entersplitwindow),
    VZ_FRAME(Accounts, accountswindow),
    VZ_FRAME(BottomLine, bottomlinewindow),
    VZ_FRAME(CompanyInfo, companyinfodialog),
    VZ_FRAME(Find, findwindow),
    VZ_FRAME(Reports, reportswindow),
    VZ_FRAME(Peruse, perusedialog),
    VZ_FRAME(Mileage, mileagedialog),
    VZ_FRAME(MileageSettings, mileagesettingsdialog),
    VZ_FRAME(Notes, notesdialog),
    VZ_FRAME(PrintInterim, printinterimdialog),
    VZ_FRAME(Invoice, invoicewindow),
    VZ_FRAME(InvoiceInfo, invoiceinfodialog),
    VZ_FRAME(InvoiceShading, invoiceshadingdialog),
    VZ_FRAME(Check, checkwindow),
};
#undef VZ_FRAME

void launch(Window window) {
  // The frame may be absent, in which case showAt() receives an empty optional. A false result is
  // answered with a beep.
  if (!platform::launcher().showAt(window, storedframe(window))) platform::beep();
}

// The pointer leads into the static table, so it stays valid; null means the window has no entry.
const FrameFields* framefieldsof(Window window) {
  for (const auto& f : kFrames)
    if (f.window == window) return &f;
  return nullptr;
}

}  // namespace

std::optional<Frame> storedframe(Window window) {
  const FrameFields* fields = framefieldsof(window);
  if (!fields) return std::nullopt;
  Frame frame = fields->get(ps);
  // Width 0 marks a frame that was never stored, so left, top and height are not looked at.
  if (frame.width == 0) return std::nullopt;
  return frame;
}

void storeframe(Window window, const Frame& frame) {
  // Changes the record in memory only; no file is written here.
  if (const FrameFields* fields = framefieldsof(window)) fields->set(ps, frame);
}

void domyabout() { launch(Window::About); }

void doaccountsdialog() {
  // The accounts window shows the year's tax figures.
  if (failed(book().preparetaxtotals())) return;
  // Reached only when the tax totals were prepared; after a failure the window stays closed.
  launch(Window::Accounts);
}

void donotesdialog() { launch(Window::Notes); }

void doperusedialog() { launch(Window::Peruse); }

void dorestorewindows() {
  zerowindowprefs();
  // Set before quit() is called, so the flag is already in place while the program shuts down.
  zerotheprefsflag = true;
  platform::lifecycle().quit();
}

}  // namespace CXM
