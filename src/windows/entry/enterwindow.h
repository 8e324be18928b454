// The dialog that enters one new income or expense entry into the month shown
// in the main window, or modifies the entry selected there.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/views.h"

#include "entry/entrylogic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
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

class EnterWindow : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog to enter a new entry, or to `modify` the entry selected
  // in the main list (ModifyFlag), and runs its open handlers.
  explicit EnterWindow(bool modify = false, QWidget* parent = nullptr);
  ~EnterWindow() override;

  // The window's properties.
  int64_t moditem = 0;
  bool DidTaxCalcFlag = false;

  // True when this opening modifies the selected entry.
  bool modifying() const { return modifying_; }

  // The window's methods.
  bool checkitemvalidity(int64_t day, const QString& comment, const QString& checknum,
                         int64_t account, const QString& amount, const QString& tax1,
                         const QString& tax2);
  void redocommentcombo();
  void dotaxcalctotal();
  void showtotal(const std::string& total);
  void calcthetaxes(int which);
  void HandleGrayTaxButtons(bool enable);

 public slots:
  void CancelButton_Action();
  void SaveButton_Action();
  void TaxButton_Action();
  void TaxButton1_Action();
  void TaxButton2_Action();

 public:
  // Field handlers (the dialog binds them to its controls' events).
  void DayText_GotFocus();
  void DayText_LostFocus();
  void DayText_TextChange();
  void AmountText_GotFocus();
  void AmountText_LostFocus();
  void AmountText_TextChange();
  bool AmountText_KeyDown(QKeyEvent* key);
  void Tax1Text_GotFocus();
  void Tax1Text_LostFocus();
  void Tax1Text_TextChange();
  bool Tax1Text_KeyDown(QKeyEvent* key);
  void Tax2Text_GotFocus();
  void Tax2Text_LostFocus();
  void Tax2Text_TextChange();
  bool Tax2Text_KeyDown(QKeyEvent* key);
  void AccountNumText_GotFocus();
  void AccountNumText_LostFocus();
  void AccountNumText_TextChange();
  bool AccountNumText_KeyDown(const QString& key);
  void CommentCombo_GotFocus();
  void CommentCombo_LostFocus();
  void CommentCombo_TextChanged();
  void CheckNumCombo_GotFocus();
  void CheckNumCombo_LostFocus();
  void CheckNumCombo_TextChanged();

  // The open handlers of the controls and of the window, and its close.
  void Tax1PromptText_Open();
  void Tax2PromptText_Open();
  void CommentCombo_Open();
  void CheckNumCombo_Open();
  void TTAText_Open();
  void TaxIncludedCheckBox_Open();
  void Event_Open();


 private:
  void Layout();
  void CreateControls();
  void applySaveRule();
  void moneyfilter(windows::KeptText* remembered);
  // Ctrl+T, Ctrl+1 and Ctrl+2 typed in `field`: its button's click, or the
  // sign at the field of why it works nothing out now.
  bool taxkeys(QKeyEvent* key, QWidget* field);
  entry::MoneyFields moneyfields() const;
  void setfieldtext(QLineEdit* field, const std::string& text);
  void focusfield(QWidget* field, bool select);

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
  QLabel* Tax1PromptText = nullptr;
  QLabel* Tax2PromptText = nullptr;
  QLineEdit* AmountText = nullptr;
  QLineEdit* Tax1Text = nullptr;
  QLineEdit* Tax2Text = nullptr;
  QLineEdit* AccountNumText = nullptr;
  QLabel* AccountNameText = nullptr;
  QPushButton* TaxButton = nullptr;
  QComboBox* CommentCombo = nullptr;
  QComboBox* CheckNumCombo = nullptr;
  QLabel* HintText = nullptr;
  QLabel* StaticText1 = nullptr;
  QFrame* Separator1 = nullptr;
  QFrame* Separator2 = nullptr;
  QLabel* CalcTotalText = nullptr;
  QLabel* TTAText = nullptr;
  QCheckBox* TaxIncludedCheckBox = nullptr;
  QFrame* Separator3 = nullptr;
  QPushButton* TaxButton1 = nullptr;
  QPushButton* TaxButton2 = nullptr;
  QLabel* StaticText51 = nullptr;
  QLabel* Label1 = nullptr;
  windows::CanvasWidget* MonthYearCanvas = nullptr;

  // Each filtered field's last accepted text, which belongs to the field.
  windows::KeptText *oldchecknumtext = nullptr, *oldcommenttext = nullptr,
                    *oldamounttext = nullptr, *oldtax1text = nullptr, *oldtax2text = nullptr;

  entry::FieldEvents* events_ = nullptr;
  bool modifying_ = false;
  // The month and the entry the dialog was opened on: its save writes there or nowhere.
  entry::Opened opened_;
};
