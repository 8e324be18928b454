// File > New: makes a new, empty fiscal-year document.  The dialog fills the
// work record CXM::doc::mydf (no document is open while it runs), lets the user
// name the new file, then opens it in the main window.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

class NewWindow : public QDialog {
  Q_OBJECT

 public:
  explicit NewWindow(QWidget* parent = nullptr);

  void settheverifyinfo();

 public slots:
  void YearText_TextChange();
  void MonthPopupMenu_Change();
  void CompanyText_TextChange();
  void SaveButton_Action();
  void CancelButton_Action();
  void MilesRadioButton_Action();
  void KilometersRadioButton_Action();

 private:
  void YearText_Open();
  void MonthPopupMenu_Open();
  void VerifyText_Open();
  void Event_Open();
  void enablesave();

  QWidget* Canvas1;
  QLabel* StaticText1;
  QLabel* StaticText2;
  QLineEdit* YearText;
  QComboBox* MonthPopupMenu;
  QLabel* StaticText3;
  QLabel* VerifyText;
  QLabel* StaticText4;
  QLineEdit* CompanyText;
  QFrame* Separator1;
  QLabel* StaticText5;
  QPushButton* SaveButton;
  QPushButton* CancelButton;
  QLabel* MileageLabel1;
  QRadioButton* MilesRadioButton;
  QRadioButton* KilometersRadioButton;
};
