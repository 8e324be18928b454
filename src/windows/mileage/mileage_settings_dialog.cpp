/*
 * Lays out a fixed form with a unit choice and a grid of twelve months by three rates, fills it
 * from the loaded settings, and gathers it back into one settings value on Save. Until Save, edits
 * and row copies live only in the fields, so Cancel has nothing to undo. The same pair, month row
 * 0..11 and rate kind, finds a field, its stored text and the entry a failed check points at. The
 * fields must exist before the unit marks them and the stored texts go in, so the constructor's
 * order matters.
 */
#include "windows/mileage/mileage_settings_dialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "ledger/book.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/rate_field.h"
#include "windows/shared/refusal_sign.h"

namespace {

// Row tops in pixels. The steps are uneven (labels 231, 263, 298: first 32, then 35), so a row's
// place cannot be worked out from its number. The button table has eleven entries because the last
// month has no row below to copy into.
constexpr int kLabelTop[12] = {231, 263, 298, 331, 363, 399, 434, 468, 502, 536, 570, 604};
constexpr int kFieldTop[12] = {230, 263, 297, 331, 365, 399, 433, 467, 501, 535, 569, 603};
constexpr int kButtonTop[11] = {231, 264, 298, 332, 366, 400, 434, 468, 502, 536, 570};
// The index into these three tables also goes to ratefield() as the rate kind, so their order must
// agree with CXM::kBusinessRate and CXM::kCharitableRate, with medical last.
constexpr int kFieldLeft[3] = {183, 376, 573};
constexpr const char* kFieldName[3] = {"BusinessRateText", "CharitableRateText", "MedicalRateText"};
constexpr const char* kKindName[3] = {"Business Rate", "Charitable Rate", "Medical Rate"};

// Returns the control in its own type, so a call can wrap the new expression and still be assigned
// to a member. Ownership comes from the parent given to the control's constructor, not from here.
template <class W>
W* place(QWidget* parent, W* w, const QString& name, int l, int t, int wd, int h) {
  w->setObjectName(name);
  w->setGeometry(l, t, wd, h);
  (void)parent;
  return w;
}

}  // namespace

MileageSettingsDialog::MileageSettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("MileageSettingsDialog");
  setWindowTitle("Mileage Settings Dialog");
  // CustomizeWindowHint drops the default title bar buttons, leaving a bare title. Escape still
  // arrives through reject().
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  // The controls sit at absolute positions without a layout, so they would not follow a resize.
  setFixedSize(980, 700);

  auto* task = place(this, new QLabel(
      "Task: The Mileage Settings dialog allows you to choose whether the Mileage you will be "
      "entering is in Miles or Kilometers. You can also customize the government-set Mileage Rates "
      "for three kinds of mileage: Business, Charitable and Medical/Moving.", this),
      "StaticText1", 95, 14, 865, 40);
  task->setWordWrap(true);
  task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  saveButton_ = place(this, new QPushButton("Save", this), "SaveButton", 880, 627, 80, 20);
  saveButton_->setDefault(true);
  cancelButton_ = place(this, new QPushButton("Cancel", this), "CancelButton", 880, 659, 80, 20);
  // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus would take
  // Enter over from Save.
  cancelButton_->setAutoDefault(false);
  place(this, new QLabel("Month/Year", this), "Label2", 20, 199, 145, 20);
  place(this, new QLabel("Business Rate", this), "Label3", 183, 198, 100, 20);
  place(this, new QLabel("Charitable Rate", this), "Label4", 376, 198, 100, 20);
  place(this, new QLabel("Medical Rate", this), "Label5", 573, 198, 100, 20);
  auto* unitlabel = place(this, new QLabel("Mileage Unit:", this), "Label7", 20, 155, 97, 20);
  milesRadioButton_ = place(this, new QRadioButton("Miles", this), "MilesRadioButton", 129, 155, 68, 20);
  kilometersRadioButton_ =
      place(this, new QRadioButton("Kilometers", this), "KilometersRadioButton", 209, 155, 105, 20);
  // The unit label is not tied to the radio buttons, so its text is repeated here for screen
  // readers.
  milesRadioButton_->setAccessibleDescription(unitlabel->text());
  kilometersRadioButton_->setAccessibleDescription(unitlabel->text());
  auto* unit = new QButtonGroup(this);
  unit->addButton(milesRadioButton_);
  unit->addButton(kilometersRadioButton_);
  auto* canvas = place(this, new windows::CanvasWidget(this), "Canvas1", 20, 14, 63, 50);
  canvas->setPaintHandler([](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::zor_ms(), g.width(), g.height());
    CXM::setblackcolor(g);
  });
  auto* note = place(this, new QLabel(
      "Note: The mileage rates you set for the start of the fiscal year are often valid for the "
      "whole year. But, sometimes, governments change the rates in mid year. You can enter mileage "
      "rates on a per month basis. Use the buttons on the right to automatically duplicate the "
      "settings on the current month into future months. To enter Mileage Rates, use decimal "
      "numbers. For example, enter \"0.445\" for 44.5 cents per mile (or kilometer.)", this),
      "Label1", 20, 76, 940, 55);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (auto [name, top] : {std::pair{"Separator1", 139}, std::pair{"Separator2", 187}}) {
    auto* f = place(this, new QFrame(this), name, 20, top, 701, 4);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
  }

  for (int i = 0; i < 12; ++i) {
    // getdstr() is called with months from 1, while the rows count from 0.
    const QString month = QString::fromStdString(CXM::getdstr(i + 1));
    monthText_[size_t(i)] = place(this, new QLabel(month, this), QString("MonthText_%1").arg(i), 20,
                                 kLabelTop[i], 145, 20);
    for (int k = 0; k < 3; ++k) {
      auto* field = place(this, new QLineEdit(this), QString("%1_%2").arg(kFieldName[k]).arg(i),
                          kFieldLeft[k], kFieldTop[i], 112, 22);
      windows::makeratefield(field, CXM::FieldKind::MileageRate);  // up to eight decimals as typed
      // The column headings are not linked to the fields, so each field gets its month and rate as
      // a spoken name.
      field->setAccessibleName(month + " " + kKindName[k]);
      (k == 0 ? businessRateText_ : k == 1 ? charitableRateText_ : medicalRateText_)[size_t(i)] = field;
    }
    if (i < 11) {
      auto* b = place(this, new QPushButton("Copy This Row Downwards", this),
                      QString("ReplicateButton_%1").arg(i), 733, kButtonTop[i], 227, 20);
      b->setAutoDefault(false);
      b->setAccessibleDescription(month);
      // The row is captured by value, because the loop variable is gone by the time the button is
      // clicked.
      connect(b, &QPushButton::clicked, this, [this, i] { ReplicateButton_Action(i); });
      replicateButton_[size_t(i)] = b;
    }
  }

  // Keyboard order: Save, Cancel, row 0, the unit, then each rate column
  // down rows 1 to 11, then the copy buttons.
  std::vector<QWidget*> order{saveButton_, cancelButton_, businessRateText_[0], charitableRateText_[0],
                              medicalRateText_[0], milesRadioButton_, kilometersRadioButton_};
  // Row 0 is already in the list, so the columns start at 1. That makes 7 + 33 + 11 = 51 controls,
  // chained pair by pair from the front.
  for (auto* column : {&businessRateText_, &charitableRateText_, &medicalRateText_})
    for (int i = 1; i < 12; ++i) order.push_back((*column)[size_t(i)]);
  for (auto* b : replicateButton_) order.push_back(b);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  connect(saveButton_, &QPushButton::clicked, this, &MileageSettingsDialog::SaveButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &MileageSettingsDialog::CancelButton_Action);

  // Opening: the stored unit and rates.  A rate is a rate a mile or a rate
  // a kilometre as the unit chosen is, and its signs say so.
  const CXM::MileageSettings s = CXM::loadmileagesettings();
  milesRadioButton_->setChecked(s.miles);
  kilometersRadioButton_->setChecked(s.kilometres);
  const auto unitchosen = [this] {
    // Anything but Miles counts as kilometres here, and all 36 fields change together.
    for (int i = 0; i < 12; ++i)
      for (int k = 0; k < 3; ++k)
        windows::setfieldkind(ratefield(i, k), CXM::mileageratekind(!milesRadioButton_->isChecked()));
  };
  // Run once by hand, because the radio buttons were set before the signal is connected.
  unitchosen();
  // The two buttons exclude each other, so either choice toggles Miles and one connection is
  // enough.
  connect(milesRadioButton_, &QRadioButton::toggled, this, unitchosen);
  for (int i = 0; i < 12; ++i)
    for (int k = 0; k < 3; ++k)
      ratefield(i, k)->setText(QString::fromStdString(s.rates[size_t(i)][size_t(k)]));
}

// The row must be 0..11. A kind that is neither business nor charitable gives the medical column.
QLineEdit* MileageSettingsDialog::ratefield(int row, int kind) const {
  const auto& column = kind == CXM::kBusinessRate     ? businessRateText_
                       : kind == CXM::kCharitableRate ? charitableRateText_
                                                      : medicalRateText_;
  return column[size_t(row)];
}

// Takes the texts exactly as typed, with no check or conversion, so the result may hold rates that
// checkmileagerates() refuses.
CXM::MileageSettings MileageSettingsDialog::settings() const {
  CXM::MileageSettings s;
  s.miles = milesRadioButton_->isChecked();
  s.kilometres = kilometersRadioButton_->isChecked();
  for (int i = 0; i < 12; ++i)
    for (int k = 0; k < 3; ++k) s.rates[size_t(i)][size_t(k)] = ratefield(i, k)->text().toStdString();
  return s;
}

void MileageSettingsDialog::SaveButton_Action() {
  // One snapshot is both checked and stored, so what is saved is what passed.
  const CXM::MileageSettings s = settings();
  if (const auto bad = CXM::checkmileagerates(s)) {
    QLineEdit* field = ratefield(bad->row, bad->kind);
    // The refused field gets the focus with its text selected, so typing replaces the bad rate.
    field->setFocus();
    field->selectAll();
    platform::dialogs().message(bad->message);
    return;
  }
  // A month too large to store, or a document that could not be written, has
  // been told; the dialog stays so that Save can be tried again.
  if (!CXM::failed(CXM::storemileagesettings(s))) accept();
}

// Calls the base class by name: the dialog's own reject() leads back here and would recurse
// without end.
void MileageSettingsDialog::CancelButton_Action() { QDialog::reject(); }

void MileageSettingsDialog::reject() { CancelButton_Action(); }

// Overwrites every later month, blank source fields included. Row 9, for example, fills rows 10
// and 11, six fields in all. The source row itself is not written.
void MileageSettingsDialog::ReplicateButton_Action(int row) {
  for (int k = row + 1; k < 12; ++k)
    for (int kind = 0; kind < 3; ++kind) ratefield(k, kind)->setText(ratefield(row, kind)->text());
}

