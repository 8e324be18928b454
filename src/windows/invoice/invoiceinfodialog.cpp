/*
 * Edits the company details printed at the top left of an invoice, in a modal dialog with live
 * previews. The constructor makes the controls, fills them through load, and connects the change
 * signals after that. companyinfo() gathers the controls and tempcolor back into one record, which
 * serves both the block preview and Save, so the preview shows values not yet saved. Nothing is
 * written to the document before Save. The block preview repaints at each change, while a new
 * picture name waits for the Preview button or another repaint.
 */
#include "windows/invoice/invoiceinfodialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "document/cxm.h"
#include "document/drawing.h"
#include "document/prefs.h"
#include "invoice/companyblock.h"
#include "ledger/book.h"
#include "platform/choosers.h"
#include "resources/resources.h"
#include "windows/invoice/placed_controls.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/refusal_sign.h"

namespace {

constexpr int kWidth = 850;
constexpr int kHeight = 700;

const char kTaskText[] =
    "Task: Use the Invoice Company Info dialog to customize the company info as it will appear on "
    "the top left of printed Invoices, etc. Use the Advanced Settings below to replace the default "
    "textual info with your own custom graphic. See \"Invoice Company Info\" in the Help Window for "
    "more info.";
const char kAdvancedText[] =
    "Advanced Settings: To use your own JPG picture (270 pixels max by 125 pixels max) instead of "
    "the text above, place the picture in the same folder in which Vazoduzaz Ave (the application) "
    "resides. Enter the name of the picture in the field below. If the \"Use Custom Picture\" "
    "checkbox is checked and the picture is found, your picture will be used instead of the text "
    "above. Click the Preview button after entering a new filename.";

// The seven lines: label, field name, top.
struct LinePlace {
  const char* label;
  const char* name;
  const char* labelname;
  int top;
};
// The position in this table is also the index into lines_ and into the block's lines, so moving a
// row would put its label beside another line's text.
constexpr LinePlace kLinePlaces[7] = {
    {"Company Name:", "CompanyNameText", "StaticText2", 226},
    {"Address Line#1:", "AddressLine1Text", "StaticText3", 254},
    {"Address Line#2:", "AddressLine2Text", "StaticText4", 282},
    {"Address Line#3:", "AddressLine3Text", "StaticText5", 310},
    {"Telephone#:", "TelephoneText", "StaticText6", 338},
    {"Email Address:", "EmailText", "StaticText7", 366},
    {"Web Site Address:", "WebSiteText", "StaticText8", 394},
};

// The picture name: at most 32 characters, the first a letter or a digit.
// Typing or pasting anything else is refused whole.
class LogoNameValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  // Answers Invalid and never Intermediate, which makes the line edit undo the whole change:
  // "logo-1" passes, "-logo" does not. Deleting just the first letter of "a-b" is refused too, as
  // it would leave "-b". Empty text is accepted so that the field can be cleared, and it has to be
  // tested first because front() needs a character.
  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Acceptable;
    if (input.size() > int(invoice::kLogoNameWidth) || !input.front().isLetterOrNumber()) return Invalid;
    return Acceptable;
  }
};

QString toQ(const std::string& s) { return QString::fromStdString(s); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height, bool wrap = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(left, top, width, height);
  l->setWordWrap(wrap);
  l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
  return l;
}

}  // namespace

using invoicewindows::button;
using invoicewindows::canvas;
using invoicewindows::separator;

InvoiceInfoDialog::InvoiceInfoDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("InvoiceInfoDialog");
  setWindowTitle("Invoice Company Info Dialog");
  // A movable modal dialog without a close box; a window manager's close
  // still comes as Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(kWidth, kHeight);

  label(this, "StaticText1", QString::fromUtf8(kTaskText), 98, 14, 732, 56, true);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LinePlace& p = kLinePlaces[i];
    QLabel* l = label(this, p.labelname, QString::fromLatin1(p.label), 20, p.top, 125, 20);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(p.name));
    e->setGeometry(157, p.top, 673, 22);
    e->setMaxLength(int(invoice::kCompanyLineWidth));
    l->setBuddy(e);
    lines_[i] = e;
  }
  separator(this, "Separator1", QFrame::HLine, 20, 421, 810, 12);
  auto* save = button(this, "SaveButton", "Save", 750, 628, 80);
  // Return pressed in a line field therefore saves and closes the dialog.
  save->setDefault(true);
  auto* cancel = button(this, "CancelButton", "Cancel", 750, 660, 80);
  QLabel* logolabel = label(this, "StaticText81", "Custom Picture (JPG) Name:", 349, 555, 182, 20);
  CompLogoText_ = new QLineEdit(this);
  CompLogoText_->setObjectName("CompLogoText");
  CompLogoText_->setGeometry(543, 555, 187, 22);
  CompLogoText_->setMaxLength(int(invoice::kLogoNameWidth));
  CompLogoText_->setValidator(new LogoNameValidator(CompLogoText_));
  windows::setfieldkind(CompLogoText_, CXM::FieldKind::PictureName);
  logolabel->setBuddy(CompLogoText_);
  democanvas_ = canvas(this, "democanvas", "Company info preview", 20, 89, 270, 125);
  separator(this, "Separator2", QFrame::HLine, 20, 72, 810, 11);
  BackColorPopupMenu_ = new QComboBox(this);
  BackColorPopupMenu_->setObjectName("BackColorPopupMenu");
  BackColorPopupMenu_->setGeometry(427, 144, 113, 20);
  for (const char* row : invoice::kBackColorRows) BackColorPopupMenu_->addItem(QString::fromLatin1(row));
  QLabel* backlabel = label(this, "StaticText41", "Company Info Background Color:", 352, 112, 222, 20);
  backlabel->setBuddy(BackColorPopupMenu_);
  auto* choose = button(this, "CustomColorButton", "Choose Custom Color...", 552, 145, 193);
  CustomColorCanvas_ = canvas(this, "CustomColorCanvas", "Custom color", 757, 146, 73, 20);
  auto* icon = canvas(this, "Canvas1", "Invoice company info", 20, 14, 66, 46);
  label(this, "StaticText11", QString::fromUtf8(kAdvancedText), 20, 445, 810, 72, true);
  CustomCheckbox_ = new QCheckBox("Use Custom Picture", this);
  CustomCheckbox_->setObjectName("CustomCheckbox");
  CustomCheckbox_->setGeometry(349, 589, 226, 20);
  Demo2Canvas_ = canvas(this, "Demo2Canvas", "Custom picture preview", 20, 523, 270, 125);
  auto* preview = button(this, "PreviewButton", "Preview", 750, 555, 80);

  // Spelled out because the controls above are made in another order; without these calls the Tab
  // key would follow the order of creation.
  QWidget* order[] = {lines_[0], lines_[1], lines_[2], lines_[3], lines_[4], lines_[5], lines_[6],
                      CompLogoText_, save, cancel, BackColorPopupMenu_, choose, CustomCheckbox_, preview};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  democanvas_->setPaintHandler([this](platform::Graphics& g) { democanvas_Paint(g); });
  democanvas_->setPaperFaces(true);  // the block's lines as they print
  Demo2Canvas_->setPaintHandler([this](platform::Graphics& g) { Demo2Canvas_Paint(g); });
  CustomColorCanvas_->setPaintHandler([this](platform::Graphics& g) { CustomColorCanvas_Paint(g); });
  icon->setPaintHandler([this](platform::Graphics& g) { Canvas1_Paint(g); });

  // Runs once all the controls exist and before the change signals are connected, so filling them
  // in does not set off the handlers.
  load(invoice::companyinfoof(CXM::doc::mydf));

  for (QLineEdit* e : lines_) connect(e, &QLineEdit::textChanged, this, &InvoiceInfoDialog::LineText_TextChange);
  connect(BackColorPopupMenu_, &QComboBox::currentIndexChanged, this,
          &InvoiceInfoDialog::BackColorPopupMenu_Change);
  connect(choose, &QPushButton::clicked, this, &InvoiceInfoDialog::CustomColorButton_Action);
  connect(preview, &QPushButton::clicked, this, &InvoiceInfoDialog::PreviewButton_Action);
  connect(save, &QPushButton::clicked, this, &InvoiceInfoDialog::SaveButton_Action);
  connect(cancel, &QPushButton::clicked, this, &InvoiceInfoDialog::CancelButton_Action);
  lines_[0]->setFocus();
  // With the text selected, typing at once replaces the company name.
  lines_[0]->selectAll();
}

void InvoiceInfoDialog::load(const invoice::CompanyInfo& info) {
  for (size_t i = 0; i < lines_.size(); ++i) lines_[i]->setText(toQ(info.block.lines[i]));
  CompLogoText_->setText(toQ(info.logoname));
  // A choice outside the three rows prints as the custom colour: show it so.
  const int64_t choice = info.block.backchoice;
  // Choices 0 to 2 select their own row, while -1 or 7 selects row 2. Saving afterwards stores the
  // row shown, 2, in place of the earlier number.
  BackColorPopupMenu_->setCurrentIndex(choice >= 0 && choice <= 2 ? int(choice) : 2);
  // The custom colour has no input control of its own. It lives in tempcolor, and is kept even
  // while another background row is selected.
  tempcolor = info.block.customcolor;
  CustomCheckbox_->setChecked(info.usecustompicture);
}

// Reads the controls as they stand, saved or not. The custom colour is included whichever
// background row is chosen, so switching away from it and saving does not lose it.
invoice::CompanyInfo InvoiceInfoDialog::companyinfo() const {
  invoice::CompanyInfo info;
  for (size_t i = 0; i < lines_.size(); ++i) info.block.lines[i] = lines_[i]->text().toStdString();
  info.block.backchoice = BackColorPopupMenu_->currentIndex();
  info.block.customcolor = tempcolor;
  info.logoname = CompLogoText_->text().toStdString();
  info.usecustompicture = CustomCheckbox_->isChecked();
  return info;
}

// update() merely schedules a repaint, so quick typing does not redraw the block once for every
// character if several arrive together.
void InvoiceInfoDialog::LineText_TextChange() { democanvas_->update(); }

void InvoiceInfoDialog::BackColorPopupMenu_Change() {
  democanvas_->update();
  CustomColorCanvas_->update();
}

void InvoiceInfoDialog::CustomColorButton_Action() {
  const auto chosen = platform::colorChooser().chooseColor(tempcolor, "");
  // No colour comes back when the chooser is cancelled; tempcolor and the selected row then stay
  // as they were.
  if (!chosen) return;
  // Keeps the lower 24 bits and drops whatever stands above them: 0xFF336699 becomes 0x336699.
  tempcolor = *chosen & 0xFFFFFF;
  CustomColorCanvas_->update();
  // Picking a colour also selects the custom row. The change signal, and with it
  // BackColorPopupMenu_Change, comes only if another row was selected before.
  BackColorPopupMenu_->setCurrentIndex(2);
  democanvas_->update();  // also when "Custom Color" was selected already
}

// A repaint is enough, because Demo2Canvas_Paint takes the name from the field itself. Changing
// the name is not connected to any repaint, which is why this button exists.
void InvoiceInfoDialog::PreviewButton_Action() { Demo2Canvas_->update(); }

void InvoiceInfoDialog::SaveButton_Action() {
  // A failed write has told the user (and ends the program); in locked mode
  // the values stay in the record in memory.  The dialog closes either way.
  CXM::alreadytold(invoice::savecompanyinfo(companyinfo()));
  accept();
}

// The edits live in the controls and tempcolor, so there is nothing in the document to undo.
void InvoiceInfoDialog::CancelButton_Action() { reject(); }

void InvoiceInfoDialog::democanvas_Paint(platform::Graphics& g) {
  // Draws from the controls through companyinfo(), which is how unsaved lines and colours reach
  // the preview.
  invoice::drawcompanyblocktext(g, 0, 0, companyinfo().block);
}

void InvoiceInfoDialog::Demo2Canvas_Paint(platform::Graphics& g) {
  // Read again at every repaint: a picture put in place meanwhile is found.
  const auto picture = invoice::previewlogo(CompLogoText_->text().toStdString());
  invoice::drawlogopreview(g, picture.get());
}

// Shows tempcolor whichever background row is selected, so the swatch can differ from the
// background in the block preview.
void InvoiceInfoDialog::CustomColorCanvas_Paint(platform::Graphics& g) { invoice::drawcolorswatch(g, tempcolor); }

void InvoiceInfoDialog::Canvas1_Paint(platform::Graphics& g) {
  CXM::centerdrawpictinrect(g, res::zor_ici(), g.width(), g.height());
}

