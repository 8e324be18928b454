// The floor of a dialog's opening: a bare QDialog of Qt's own controls, the
// same kinds at the same places as the program's dialog, with the same
// texts, rows, fonts and states, shown and painted.  The recipe is taken
// once from the program's dialog as it stands open (untimed); each round
// makes the bare dialog from it anew, as a bare program opening its dialog
// must.  A control that draws itself (a banner, a picture, a graph) is
// taken as the picture it drew, shown by a label.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace bench {

struct BareDialog {
  QString title;
  QSize size;
  // Each makes one control in the dialog given.
  std::vector<std::function<void(QDialog*)>> controls;

  std::unique_ptr<QDialog> make(QWidget* parent) const;
};

// The recipe of `dialog`, shown: its visible controls, each as Qt's own.
BareDialog copyof(const QDialog& dialog);

}  // namespace bench
