// The check printer: one check composed in fields over a preview of a check
// form, printed with two stubs, and kept as templates in the document.
// Modeless, one instance at a time.  A check that differs from what the
// fields were last filled with, saved as a template or printed is asked
// about before it goes (the window closes, the document is left, a saved
// template takes its place).  The rules (words, range test, templates,
// layouts) are in src/checks; this window shows and edits the fields and
// hands them on.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <string>

#include "checks/checkdata.h"
#include "checks/checkfields.h"
#include "document/result.h"
#include "platform/graphics.h"
#include "ledger/typed_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace windows {
class CommandPopup;
class KeptText;
}  // namespace windows

class CheckWindow final : public QMainWindow, public CXM::TypedForm<CheckWindow, checks::CheckData> {
  Q_OBJECT
  friend class CXM::TypedForm<CheckWindow, checks::CheckData>;

 public:
  // The single instance, created on first use and filled from the newest
  // template; the launcher places it at its stored frame and shows it.
  static CheckWindow* instance();
  // The open instance, or nullptr.
  static CheckWindow* existing();

  // The web page where check forms that fit the printout are sold (the
  // application sets it with its other web addresses).
  static const char* purchasechecksaddress;

  int64_t inum = 0;  // the template the fields were last filled from
  const std::string& oldamounttext() const { return amountfilter_.oldamounttext(); }

  // The controls answer to their design names (findChild): DateText,
  // PayeeText, AmountText, AddressLine1Text..AddressLine4Text,
  // PrintAddressCheckBox, InkSaverCheckBox, PrintButton, CancelButton,
  // SaveButton, LeftButton, RightButton, DeleteButton, UseTodayButton,
  // PurchaseChecksButton, ChoosePopupMenu, Canvas1, CheckCanvas.

  // The check as the fields hold it.
  checks::CheckData fields() const;

  // Handlers.
  void AmountText_TextChange();
  void UseTodayButton_Action();
  void PrintButton_Action();
  void CancelButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void DeleteButton_Action();
  void SaveButton_Action();
  void PurchaseChecksButton_Action();
  void ChoosePopupMenu_Change(int row);  // a row picked in the pop-up
  void Canvas1_Paint(platform::Graphics& g);
  void CheckCanvas_Paint(platform::Graphics& g);

  void fillcheckfields(int64_t i);
  void highlightcheckbuttons();
  void InitChooseCheckMenu();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CheckWindow();
  ~CheckWindow() override;

  void Event_Open();
  void repaintpreview();
  // What CXM::TypedForm asks of the window.
  checks::CheckData current() const { return fields(); }
  int64_t templatecount() const;
  CXM::Result storetemplate();  // Save as Template without its message
  void followstore();
  // Shows template `index` (browsing, the Choose menu), once typed work that
  // it would replace is settled.
  void recall(int64_t index);

  checks::AmountFilter amountfilter_;
  windows::KeptText* amountkept_ = nullptr;  // the accepted amount with its caret

  QLineEdit* DateText_ = nullptr;
  QLineEdit* PayeeText_ = nullptr;
  QLineEdit* AmountText_ = nullptr;
  std::array<QLineEdit*, 4> AddressLineText_{};
  QCheckBox* PrintAddressCheckBox_ = nullptr;
  QCheckBox* InkSaverCheckBox_ = nullptr;
  QPushButton* PrintButton_ = nullptr;
  QPushButton* CancelButton_ = nullptr;
  QPushButton* SaveButton_ = nullptr;
  QPushButton* LeftButton_ = nullptr;
  QPushButton* RightButton_ = nullptr;
  QPushButton* DeleteButton_ = nullptr;
  QPushButton* UseTodayButton_ = nullptr;
  QPushButton* PurchaseChecksButton_ = nullptr;
  windows::CommandPopup* ChoosePopupMenu_ = nullptr;
  QWidget* Canvas1_ = nullptr;
  QWidget* CheckCanvas_ = nullptr;
};
