// The about box: two book pictures and the program's name along the top,
// the version at the lower left and a "Thank You" button.  Modal, one
// instance at a time; closing discards it.
#pragma once

#include <QDialog>

#include "platform/graphics.h"

class QLabel;
class QPushButton;

class AboutWindow final : public QDialog {
  Q_OBJECT

 public:
  // The single instance, created on first use.
  static AboutWindow* instance();
  // The open instance, or nullptr.
  static AboutWindow* existing();

  // The controls answer to their design names (findChild): Canvas1,
  // PushButton1, Canvas2, Canvas3, VersionText.
  void Canvas1_Paint(platform::Graphics& g);
  void PushButton1_Action();
  void Canvas2_Paint(platform::Graphics& g);
  void Canvas3_Paint(platform::Graphics& g);

  // Every way of closing (button, Return, Escape, close box) ends here.
  void done(int result) override;

 private:
  AboutWindow();
  ~AboutWindow() override;

  void VersionText_Open();

  QWidget* Canvas1_ = nullptr;
  QPushButton* PushButton1_ = nullptr;
  QWidget* Canvas2_ = nullptr;
  QWidget* Canvas3_ = nullptr;
  QLabel* VersionText_ = nullptr;
  bool closed_ = false;
};
