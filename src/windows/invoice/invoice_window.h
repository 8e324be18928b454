// The invoice composer: one form (title, captions, date, numbers, Bill To and
// Ship To, 13 lines with amounts, the total line), its quick commands, the
// saved templates of the open document, and printing.  Modeless, one
// instance at a time, with the program's menu bar; every close stores its
// frame.  A form that differs from what it was last filled with, saved as a
// template or printed is asked about before it goes (the window closes, the
// document is left, a saved template takes its place).  The rules are core
// code in src/invoice/; the window shows them and hands its texts over.
//
// Controls are named after their design names (setObjectName); the elements
// of the two 13-row sets are "DescriptionText(i)" and "AmountText(i)".
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>

#include "document/result.h"
#include "invoice/form.h"
#include "platform/graphics.h"
#include "ledger/typed_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace windows {
class CommandPopup;
}

class InvoiceWindow final : public QMainWindow,
                            public CXM::TypedForm<InvoiceWindow, invoice::InvoiceForm> {
  Q_OBJECT
  friend class CXM::TypedForm<InvoiceWindow, invoice::InvoiceForm>;

 public:
  // The single instance, made on first use; the launcher shows it.
  static InvoiceWindow* instance();
  // The open instance, or nullptr.
  static InvoiceWindow* existing();

  // The index of the saved template the form was last filled from.
  int64_t inum = 0;

  // The 52 texts of the form, as typed.
  invoice::InvoiceForm form() const;

  // Handlers.
  void UseTodayButton_Action();
  void InvoiceNumberButton_Action();
  void AddButton_Action();
  void PrintButton_Action();
  void SaveButton_Action();
  void LeftButton_Action();
  void RightButton_Action();
  void DeleteButton_Action();
  void CancelButton_Action();
  void CompanyInfoButton_Action();
  void InvoiceShadingButton_Action();
  // A row picked in each pop-up menu.
  void HandyPopupMenu_Change(int row);
  void ChoosePopupMenu_Change(int row);
  void Canvas1_Paint(platform::Graphics& g);

  // Methods.
  void fillinvoicefields(int64_t n);
  void highlightinvoicebuttons();
  void InitChooseInvoiceMenu();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  InvoiceWindow();
  ~InvoiceWindow() override;

  void HandyPopupMenu_Open();
  void Event_Open();
  // What CXM::TypedForm asks of the window.
  invoice::InvoiceForm current() const { return form(); }
  int64_t templatecount() const;
  CXM::Result storetemplate();  // Save as Template without its message
  void followstore();
  // Shows template `index` (browsing, the Choose menu), once typed work that
  // it would replace is settled.
  void recall(int64_t index);
  QLineEdit* field(invoice::FormField f) const { return fields_[size_t(f)]; }
  QLineEdit* AmountText(int index) const { return field(invoice::AmountText(index)); }

  std::array<QLineEdit*, invoice::kFormFieldCount> fields_{};
  windows::CommandPopup* HandyPopupMenu_ = nullptr;
  windows::CommandPopup* ChoosePopupMenu_ = nullptr;
  QPushButton* PrintButton_ = nullptr;
  QPushButton* LeftButton_ = nullptr;
  QPushButton* RightButton_ = nullptr;
  QPushButton* DeleteButton_ = nullptr;
};
