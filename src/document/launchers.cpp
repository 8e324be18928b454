/*
 * Opens the program's windows at the frames kept for them in the preferences. The functions that
 * open a window go through launch, which asks storedframe for a saved frame and hands the answer
 * to the platform launcher. The accounts window opens only once the tax totals are consistent.
 * dorestorewindows opens nothing: it resets the stored window preferences and ends the program.
 */
#include "document/launchers.h"

#include "document/cxm.h"
#include "document/prefs.h"
#include "ledger/totals.h"
#include "platform/platform.h"

namespace CXM {
namespace {

using Window = platform::Launcher::Window;
using Frame = platform::Launcher::Frame;

// Where each window with a stored frame keeps it in ps.
struct FrameFields {
  Window window;
  int32_t (vz::ThePrefsStruct::*left)() const;
  int32_t (vz::ThePrefsStruct::*top)() const;
  int32_t (vz::ThePrefsStruct::*width)() const;
  int32_t (vz::ThePrefsStruct::*height)() const;
};

// Pastes each suffix onto the prefix, so VZ_FRAME(Help, helpwindow) pairs Window::Help with
// helpwindowleft, helpwindowtop, helpwindowwidth and helpwindowheight. ThePrefsStruct must have
// all four for each prefix used.
#define VZ_FRAME(window, prefix)                                                        \
  FrameFields {                                                                         \
    Window::window, &vz::ThePrefsStruct::prefix##left, &vz::ThePrefsStruct::prefix##top, \
        &vz::ThePrefsStruct::prefix##width, &vz::ThePrefsStruct::prefix##height         \
  }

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
  // A window without a stored frame is passed on too, with an empty optional in place of the
  // frame.
  if (!platform::launcher().showAt(window, storedframe(window))) platform::beep();
}

}  // namespace

std::optional<Frame> storedframe(Window window) {
  for (const auto& f : kFrames) {
    if (f.window != window) continue;
    // A width of 0 means that no frame is stored, whatever the other three fields hold.
    if ((ps.*f.width)() == 0) return std::nullopt;
    return Frame{(ps.*f.left)(), (ps.*f.top)(), (ps.*f.width)(), (ps.*f.height)()};
  }
  return std::nullopt;
}

void domyabout() { launch(Window::About); }

void doaccountsdialog() {
  // The accounts window shows the year's tax figures: make them consistent
  // first.  A failed recomputation has told the user; nothing opens then.
  if (!aretaxtotalsready() && failed(recalcandsave())) return;
  launch(Window::Accounts);
}

void donotesdialog() { launch(Window::Notes); }

void doperusedialog() { launch(Window::Peruse); }

void dorestorewindows() {
  // Both steps come before quit, so that anything run by the shutdown finds the preferences reset
  // and the flag raised.
  zerowindowprefs();
  zerotheprefsflag = true;
  platform::lifecycle().quit();
}

}  // namespace CXM
