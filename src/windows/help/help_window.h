// The program's built-in help: a list of topics beside the text of the
// chosen one, a check box that decides whether the window opens at start-up,
// the version and a Close button.  Modeless, one instance at a time; closing
// discards it.
#pragma once

#include <QListWidget>
#include <QMainWindow>
#include <array>

#include "platform/graphics.h"
#include "resources/resources.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class HelpWindow final : public QMainWindow {
  Q_OBJECT

 public:
  struct Topic {
    const char* title;  // the row of the topic list
    res::Text item;     // the help text it shows
  };
  static const std::array<Topic, 35>& topics();

  // The single instance, created on first use.
  static HelpWindow* instance();
  // The open instance, or nullptr.
  static HelpWindow* existing();

  // The controls answer to their design names (findChild): PushButton1,
  // TextArea1, Canvas1, CategoryList, HelpCheckbox, VersionText.
  void PushButton1_Action();
  void CategoryList_Change();
  void Canvas1_Paint(platform::Graphics& g);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  HelpWindow();
  ~HelpWindow() override;

  void CategoryList_Open();
  void HelpCheckbox_Open();
  void VersionText_Open();
  void Event_Close();

  QPushButton* PushButton1_ = nullptr;
  QPlainTextEdit* TextArea1_ = nullptr;
  QWidget* Canvas1_ = nullptr;
  QListWidget* CategoryList_ = nullptr;
  QCheckBox* HelpCheckbox_ = nullptr;
  QLabel* VersionText_ = nullptr;
};

// The topic list: once a topic is chosen one stays chosen.
class HelpTopicList final : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
};
