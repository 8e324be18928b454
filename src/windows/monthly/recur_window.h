// The recur dialog: copies the entry selected in the main window's list into
// each of the next N fiscal months, N chosen by the user, with the payment
// type and the amounts of the copies as chosen.  It refuses, before changing
// anything, when any later month of the year is full.
#pragma once

#include <QDialog>

#include "entry/entrylogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RecurWindow final : public QDialog {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (TimesText,
  // PaymentPopupMenu, AmountPopupMenu, RecurButton, CancelButton).
  explicit RecurWindow(QWidget* parent = nullptr);


 public slots:
  void CancelButton_Action();
  void RecurButton_Action();
  void TimesText_TextChange();

 private:
  int64_t times() const;

  QPushButton* cancelButton_;
  QLabel* staticText1_;
  QLabel* staticText2_;
  QLabel* staticText3_;
  QComboBox* paymentPopupMenu_;
  QComboBox* amountPopupMenu_;
  QPushButton* recurButton_;
  QLabel* staticText31_;
  QLineEdit* timesText_;
  // The entry the dialog recurs: the one selected as it opened.
  entry::Opened opened_;
};
