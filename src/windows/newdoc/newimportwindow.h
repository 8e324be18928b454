// File > New With Import: makes next year's document out of last year's.
// The opener has read last year's document into CXM::doc::mydf2, copied it into
// the work record CXM::doc::mydf and emptied its months, totals and mileage log;
// the dialog picks the new fiscal year and the entries of last year's final
// month that recur, lets the user name the new file and opens it.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class NewImportWindow : public QDialog {
  Q_OBJECT

 public:
  explicit NewImportWindow(QWidget* parent = nullptr);

  void settheverifyinfo();

 public slots:
  void YearText_TextChange();
  void MonthPopupMenu_Change();
  void DecemberListbox_Change();
  void SaveButton_Action();
  void CancelButton_Action();

 private:
  void YearText_Open();
  void MonthPopupMenu_Open();
  void VerifyText_Open();
  void ImportedFromText_Open();
  void DecemberListbox_Open();
  void NumToRecurText_Open();
  void FirstMonthOnlyCheckbox_Open();
  void Event_Open();
  // The rows chosen to recur, in row order.
  std::vector<int64_t> selectedrows() const;

  QWidget* Canvas1;
  QLabel* StaticText1;
  QLabel* StaticText2;
  QLineEdit* YearText;
  QComboBox* MonthPopupMenu;
  QLabel* StaticText3;
  QLabel* VerifyText;
  QPushButton* SaveButton;
  QPushButton* CancelButton;
  QLabel* StaticText6;
  QLabel* ImportedFromText;
  QLabel* StaticText7;
  QListWidget* DecemberListbox;
  QLabel* StaticText8;
  QLabel* NumToRecurText;
  QLabel* StaticText9;
  QComboBox* CheckPopupMenu;
  QCheckBox* FirstMonthOnlyCheckbox;
  QFrame* Separator1;
};
