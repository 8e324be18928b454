/*
 * Builds the about box as one modal dialog, made on first request and dropped when it closes. The
 * constructor places the controls at fixed positions and gives each canvas a handler that calls
 * back into a paint method of the dialog. The button runs accept(), which reaches done(), as the
 * other ways of closing do. There the shared pointer is cleared before Qt finishes the dialog, so
 * a later request never gets a window that is going away.
 */
#include "windows/help/about_window.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "document/cxm.h"
#include "document/drawing.h"
#include "windows/help/resource_windows.h"
#include "resources/resources.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/control_names.h"
#include "windows/shared/close_guard.h"

namespace {
// Null while no about box is open. It is set in instance() and cleared in done() or the
// destructor.
AboutWindow* gInstance = nullptr;
}

AboutWindow* AboutWindow::instance() {
  if (!gInstance) gInstance = new AboutWindow;
  return gInstance;
}

AboutWindow* AboutWindow::existing() { return gInstance; }

AboutWindow::AboutWindow() : QDialog(nullptr) {
  windows::deleteonclose(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("About Vazoduzaz Ave"));
  setModal(true);
  setFixedSize(640, 570);

  // Taking the paint method as a member pointer lets one helper make all three canvases. The
  // handler keeps a bare `this`, which holds because the canvas is a child of the dialog and goes
  // with it.
  auto canvas = [this](QRect r, void (AboutWindow::*paint)(platform::Graphics&), const char* name) {
    auto* c = new windows::CanvasWidget(this);
    c->setPaintHandler([this, paint](platform::Graphics& g) { (this->*paint)(g); });
    c->setGeometry(r);
    c->setAccessibleName(QString::fromUtf8(name));
    return c;
  };
  Canvas1_ = canvas({20, 20, 107, 107}, &AboutWindow::Canvas1_Paint, "Book");
  PushButton1_ = new QPushButton(QStringLiteral("Thank You"), this);
  PushButton1_->setGeometry(517, 530, 103, 20);
  PushButton1_->setDefault(true);
  PushButton1_->setAutoDefault(true);
  connect(PushButton1_, &QPushButton::clicked, this, &AboutWindow::PushButton1_Action);
  // The right edge leaves the same margin of 20 as the left: 513 + 107 = 620 of 640, and the
  // button ends there too, at 517 + 103.
  Canvas2_ = canvas({513, 20, 107, 107}, &AboutWindow::Canvas2_Paint, "Book");
  Canvas3_ = canvas({142, 20, 356, 107}, &AboutWindow::Canvas3_Paint, "Vazoduzaz Ave");
  VersionText_ = new QLabel(this);
  VersionText_->setGeometry(20, 498, 230, 20);
  VersionText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  VersionText_->setTextInteractionFlags(Qt::NoTextInteraction);
  VersionText_->setFocusPolicy(Qt::NoFocus);
  windows::namecontrols({{"Canvas1", Canvas1_}, {"PushButton1", PushButton1_},
                         {"Canvas2", Canvas2_}, {"Canvas3", Canvas3_},
                         {"VersionText", VersionText_}});
  VersionText_Open();
  PushButton1_->setFocus();
}

AboutWindow::~AboutWindow() {
  // The comparison matters when a new box was opened after this one closed: its pointer must not
  // be wiped by the older one's destruction.
  if (gInstance == this) gInstance = nullptr;
}

namespace {

// The top-left part of the book that fits the canvas, unscaled; the canvas
// clips the rest.
void drawBook(platform::Graphics& g) { g.drawPicture(res::book128aa(), 0, 0); }

}  // namespace

void AboutWindow::Canvas1_Paint(platform::Graphics& g) { drawBook(g); }

void AboutWindow::Canvas2_Paint(platform::Graphics& g) { drawBook(g); }

void AboutWindow::Canvas3_Paint(platform::Graphics& g) {
  // The name and its subtitle are drawn in dark inks: on a dark window they
  // stand on a light plate of their own.
  if (palette().color(QPalette::Window).lightness() < 128) {
    // The plate has to be filled before the picture is drawn, or it would cover it.
    g.setColor(platform::rgb(0xF4, 0xF1, 0xE8));
    g.fillRect(0, 0, g.width(), g.height());
  }
  CXM::centerdrawpictinrect(g, res::cxpnameinabout(), g.width(), g.height());
  CXM::setblackcolor(g);
}

void AboutWindow::VersionText_Open() {
  VersionText_->setText(QStringLiteral("Vazoduzaz Ave - v") + res::shortVersion());
}

void AboutWindow::PushButton1_Action() { accept(); }

void AboutWindow::done(int result) {
  // A second call skips the clearing but still passes its result on to QDialog.
  if (!closed_) {
    closed_ = true;
    if (gInstance == this) gInstance = nullptr;  // the next opening builds a fresh window
  }
  QDialog::done(result);
}

