// The account chooser: lists the document's 108 account slots and hands back
// the named income or expense account the user picks, found by the first
// letter of its name.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/chooser.h"

class QLabel;
class QListWidget;
class QPushButton;

class ChooseAccount : public QDialog {
  Q_OBJECT

 public:
  // Builds the list from the open document and selects the first account
  // whose name begins with `startingletter`.
  explicit ChooseAccount(const QString& startingletter, QWidget* parent = nullptr);

  // Shows a new chooser modally over the active window: the account chosen,
  // or nothing when the user cancelled.
  static std::optional<int> choose(const QString& startingletter);

  // The row the selection was last seen on: the account OK hands back.
  int64_t thepick = 0;

  // The account handed back by OK or a double click; nothing until then.
  std::optional<int> chosen() const { return chosen_; }

  void AccountList_Open();
  void AccountList_Change();
  void AccountList_DoubleClick();
  void OKButton_Open();
  void Event_Open();
  bool Event_KeyDown(const QString& key);

 public slots:
  void CancelButton_Action();
  void OKButton_Action();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<int64_t> selectedrow() const;
  void selectrow(int64_t row);

  QListWidget* AccountList = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* OKButton = nullptr;
  QLabel* StaticText1 = nullptr;

  QString startingletter_;
  std::optional<int> chosen_;
};

// The chooser as the core reaches it (accounts::chooseaccount).
class QtAccountChooser final : public platform::AccountChooser {
 public:
  std::optional<int> chooseAccount(std::string_view startingletter) override;
};
