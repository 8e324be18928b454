// The dialog that records one payment split over up to four items, each
// posted as an entry of its own into the month shown in the main window.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/views.h"

#include "entry/entrylogic.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace entry {
class FieldEvents;
}  // namespace entry
namespace windows {
class CanvasWidget;
class KeptText;
}  // namespace windows

class EnterSplitWindow : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog and runs its open handlers.
  explicit EnterSplitWindow(QWidget* parent = nullptr);
  ~EnterSplitWindow() override;

  // The window's methods.
  void redocommentcombo();
  void calcitemtotal();

 public slots:
  void CancelButton_Action();
  void SaveButton_Action();

 public:
  // Handlers of the fields; n is the item 1..4.
  void DayText_GotFocus();
  void DayText_LostFocus();
  void AmountText_GotFocus(int n);
  void AmountText_LostFocus(int n);
  void AmountText_TextChange(int n);
  void AccountNumText_GotFocus(int n);
  void AccountNumText_LostFocus(int n);
  void AccountNumText_TextChange(int n);
  bool AccountNumText_KeyDown(int n, const QString& key);
  void CommentCombo_GotFocus();
  void CommentCombo_LostFocus();
  void CommentCombo_TextChanged();
  void ItemComment_GotFocus(int n);
  void ItemComment_LostFocus(int n);
  void ItemComment_TextChanged(int n);
  void CheckNumCombo_GotFocus();
  void CheckNumCombo_LostFocus();
  void CheckNumCombo_TextChanged();

  // The open handlers of the controls and of the window, and its close.
  void SaveButton_Open();
  void CommentCombo_Open();
  void CheckNumCombo_Open();
  void Event_Open();


 private:
  void Layout();
  void _CreateControls0();
  void _CreateControls1();
  void bindcontrols();
  entry::SplitItems items() const;

  // Item n (1..4) of the split.
  QComboBox* itemcomment(int n) const { return comments_[size_t(n - 1)]; }
  QLineEdit* itemaccount(int n) const { return accounts_[size_t(n - 1)]; }
  QLabel* itemaccountname(int n) const { return names_[size_t(n - 1)]; }
  QLineEdit* itemamount(int n) const { return amounts_[size_t(n - 1)]; }

  // The controls, in the order they are made.
  QPushButton* CancelButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QLabel* TaskText = nullptr;
  QLabel* StaticText2 = nullptr;
  QLabel* StaticText3 = nullptr;
  QLabel* StaticText4 = nullptr;
  QLineEdit* DayText = nullptr;
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* AmountText1 = nullptr;
  QLineEdit* AccountNumText1 = nullptr;
  QLabel* AccountNameText1 = nullptr;
  QComboBox* CommentCombo = nullptr;
  QComboBox* CheckNumCombo = nullptr;
  QLabel* HintText = nullptr;
  QLabel* StaticText1 = nullptr;
  QFrame* Separator1 = nullptr;
  QFrame* Separator2 = nullptr;
  QFrame* Separator3 = nullptr;
  QLabel* Label1 = nullptr;
  windows::CanvasWidget* MonthYearCanvas = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* TotalAmountText = nullptr;
  QFrame* Separator4 = nullptr;
  QComboBox* CommentCombo1 = nullptr;
  QComboBox* CommentCombo2 = nullptr;
  QComboBox* CommentCombo3 = nullptr;
  QComboBox* CommentCombo4 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* AccountNumText2 = nullptr;
  QLineEdit* AccountNumText3 = nullptr;
  QLineEdit* AccountNumText4 = nullptr;
  QLabel* AccountNameText2 = nullptr;
  QLabel* AccountNameText3 = nullptr;
  QLabel* AccountNameText4 = nullptr;
  QLineEdit* AmountText2 = nullptr;
  QLineEdit* AmountText3 = nullptr;
  QLineEdit* AmountText4 = nullptr;
  QLabel* Label8 = nullptr;

  // The last text each filter accepted, which belongs to its field.
  std::array<windows::KeptText*, 5> oldcommenttext{};  // CommentCombo, then CommentCombo1..4
  windows::KeptText* oldchecknumtext = nullptr;
  std::array<windows::KeptText*, 4> oldamounttext{};   // AmountText1..4

  std::array<QComboBox*, 4> comments_{};
  std::array<QLineEdit*, 4> accounts_{};
  std::array<QLabel*, 4> names_{};
  std::array<QLineEdit*, 4> amounts_{};
  entry::FieldEvents* events_ = nullptr;
  // The month the dialog enters into: the one shown as it opened.
  entry::Opened opened_;
};
