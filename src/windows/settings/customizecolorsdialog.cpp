/*
 * Lets the user change the colours of the twelve fiscal months on a working copy, tempcolors, and
 * stores that copy on Save. Each canvas paints itself from tempcolors, so an action changes the
 * array first and then asks for a repaint. A click on a swatch changes one entry, while the Random
 * and Restore buttons replace all twelve. Array indexes run from 0 to 11, but month numbers passed
 * to CXM::getdstr run from 1 to 12.
 */
#include "windows/settings/customizecolorsdialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "document/calendar.h"
#include "document/drawing.h"
#include "ledger/book.h"
#include "platform/graphics.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/canvas_widget.h"

using settingswindows::toq;

namespace {

const char* const kTask =
    "Task: In Vazoduzaz Ave, you can associate each month of the fiscal year with a different "
    "color. Click a color to customize it. Click the \"Restore\" button to restore all colors to "
    "their default values. Click the Random button to experiment.";

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

CustomizeColorsDialog::CustomizeColorsDialog(QWidget* parent)
    : SettingsDialog(parent, "CustomizeColorsDialog", "Customize Monthly Colors Dialog", 700, 450),
      tempcolors(settings::getmonthcolors()) {
  settingswindows::makeheader(this, "zor_cmc", 20, 14, 85, 62);
  settingswindows::makenote(this, "StaticText1", kTask, 117, 14, 563, 70);
  named(entry::makeseparator(this, 20, 88, 660, 5), "Separator1");
  for (int i = 0; i < 12; ++i) {
    // The dialog is the Qt parent and deletes the swatches with itself; swatches_ only points at
    // them.
    auto* swatch = new windows::CanvasWidget(this);
    swatch->setObjectName(QString("MonthCanvas%1").arg(i));
    // Two columns of six rows, 36 pixels apart. For i = 7 the column is the right one (x = 427)
    // and the row is 7 % 6 = 1, so y = 116 + 36 = 152.
    swatch->setGeometry(i < 6 ? 20 : 427, 116 + 36 * (i % 6), 253, 24);
    swatch->setAccessibleName(toq(CXM::getdstr(i + 1)));
    // The index is captured by value, since the handlers run long after the loop variable is gone.
    swatch->setPaintHandler([this, i](platform::Graphics& g) { MonthCanvas_Paint(i, g); });
    swatch->setMouseDownHandler([this, i](int, int) { return MonthCanvas_MouseDown(i); });
    swatches_[size_t(i)] = swatch;
  }
  randomButton_ =
      named(entry::makebutton(this, "Try Random Colors", 20, 378, 187, 20), "RandomColorsButton");
  randomButton_->setAutoDefault(false);
  defaultButton_ =
      named(entry::makebutton(this, "Restore Default Colors", 20, 410, 187, 20), "DefaultButton");
  defaultButton_->setAutoDefault(false);
  saveButton_ = named(entry::makebutton(this, "Save", 552, 378, 128, 20), "SaveButton");
  saveButton_->setDefault(true);
  cancelButton_ = named(entry::makebutton(this, "Cancel", 552, 410, 128, 20), "CancelButton");
  cancelButton_->setAutoDefault(false);

  // Months 1 to 6 down the left column, 7 to 12 down the right, then the buttons.
  for (size_t i = 1; i < swatches_.size(); ++i) setTabOrder(swatches_[i - 1], swatches_[i]);
  // Starting from the last swatch joins the buttons to the end of the swatch chain built above.
  entry::settaborder({swatches_.back(), randomButton_, defaultButton_, saveButton_, cancelButton_});
  connect(saveButton_, &QPushButton::clicked, this, &CustomizeColorsDialog::SaveButton_Action);
  // This class declares no CancelButton_Action, so the inherited one is used. Leaving that way
  // needs no undo, because only tempcolors was changed.
  connect(cancelButton_, &QPushButton::clicked, this, &CustomizeColorsDialog::CancelButton_Action);
  connect(defaultButton_, &QPushButton::clicked, this,
          &CustomizeColorsDialog::DefaultButton_Action);
  connect(randomButton_, &QPushButton::clicked, this,
          &CustomizeColorsDialog::RandomColorsButton_Action);
  // Also gives the swatches their first accessible descriptions, which painting alone does not
  // set.
  repaintall();
}

// The outline and the month name are drawn after the fill, which covers the whole canvas and would
// hide them otherwise.
void CustomizeColorsDialog::MonthCanvas_Paint(int i, platform::Graphics& g) {
  g.setColor(tempcolors[size_t(i)]);
  g.fillRect(0, 0, g.width(), g.height());
  CXM::setblackcolor(g);
  g.drawRect(0, 0, g.width(), g.height());
  g.setFont("System");
  g.setTextSize(18);
  g.setBold(true);
  CXM::centerdrawtextxy(CXM::getdstr(i + 1), 0, 18, std::trunc(g.width()), g);
}

bool CustomizeColorsDialog::MonthCanvas_MouseDown(int i) {
  // When the chooser returns no colour, the entry and its swatch stay as they are; the handler
  // returns true in both cases.
  if (auto chosen = settings::choosecolor(tempcolors[size_t(i)])) {
    tempcolors[size_t(i)] = *chosen;
    showswatch(i);
  }
  return true;
}

void CustomizeColorsDialog::repaintall() {
  for (int i = 0; i < 12; ++i) showswatch(i);
}

void CustomizeColorsDialog::showswatch(int i) {
  swatches_[size_t(i)]->setAccessibleDescription(windows::colourtext(tempcolors[size_t(i)]));
  swatches_[size_t(i)]->update();
}

void CustomizeColorsDialog::RandomColorsButton_Action() {
  // Replaces the whole array, so colours picked one by one are lost. The stored colours do not
  // change until Save.
  tempcolors = settings::randommonthcolors();
  repaintall();
}

void CustomizeColorsDialog::DefaultButton_Action() {
  tempcolors = settings::defaultmonthcolors();
  repaintall();
}

void CustomizeColorsDialog::SaveButton_Action() {
  // A failed write has told the user why; the colours stay in memory.
  CXM::alreadytold(settings::savemonthcolors(tempcolors));
  accept();
}
