// The account chooser: lists the document's 108 account slots and hands back
// the named income or expense account the user picks, found by the first
// letter of its name.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

class ChooseAccount : public QDialog {
  Q_OBJECT

 public:
  // Builds the list from CXM::mydf and selects the first account whose name
  // begins with CXM::thestartingaccountletter.
  explicit ChooseAccount(QWidget* parent = nullptr);

  QListWidget* AccountList = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* OKButton = nullptr;
  QLabel* StaticText1 = nullptr;

  // The row the selection was last seen on: the account OK hands back.
  int64_t thepick = 0;

  // The list's text of slot r: its number as three digits, two blanks and its
  // name, or the section banner / blank row that stands in its place.
  static QString rowtext(int64_t slot);
  // Whether slot r can be handed back: an account an entry may carry, named.
  static bool ischoosable(int64_t slot);
  // The first slot after `current` (from 0 when there is none) whose stored
  // name begins with the key, letter case aside, wrapping round to `current`
  // itself last; nothing when no name begins with it.
  static std::optional<int64_t> nextmatch(const QString& key, std::optional<int64_t> current);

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
};

namespace accounts {
// Shows the chooser modally over the active window; the caller has set
// CXM::thestartingaccountletter and CXM::thechosenaccountnumber.
void showChooseAccount();
}  // namespace accounts
