// The invoice company info and shading dialogs on the offscreen platform:
// what they load, what Save writes and Cancel leaves alone, their keys and
// frames, the colour chooser, the schemes, random colours and the previews.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <map>

#include "app/launcher.h"
#include "document/prefs.h"
#include "document/textmoney.h"
#include "support/controls.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/invoice/invoiceinfodialog.h"
#include "windows/invoice/invoiceshadingdialog.h"
#include "windows/shared/canvas_widget.h"

namespace {

using Strings = std::vector<std::string>;
using Window = platform::Launcher::Window;
using invoice::Shades;

// Counts the paint events of every canvas of a dialog, by name.
class PaintCounter final : public QObject {
 public:
  // A std::map keeps its names sorted by byte, so the lists from painted() come in that order
  // whatever the order of painting: "CustomColorCanvas" stands before "democanvas", capitals
  // first.
  std::map<std::string, int> paints;
  explicit PaintCounter(QWidget* dialog) {
    // The canvases are collected once, here, so one added to the dialog later would not be
    // counted.
    for (auto* c : dialog->findChildren<windows::CanvasWidget*>()) c->installEventFilter(this);
  }
  // The canvases painted since the last call, after the pending repaints ran.
  Strings painted() {
    // Cleared before the events run, so what counts is the paints delivered by this very
    // processEvents. A repaint requested with update() waits in the queue until then. Tests make
    // one call after show() just to discard the first paints.
    paints.clear();
    QCoreApplication::processEvents();
    Strings names;
    for (const auto& [name, n] : paints) names.push_back(name);
    return names;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Returning false passes the event on, so the canvases still paint themselves while being
    // counted.
    if (e->type() == QEvent::Paint) ++paints[o->objectName().toStdString()];
    return false;
  }
};

class AppearanceDialogTest : public fixtures::LedgerTest {
 protected:
  std::string path;

  void SetUp() override {
    // The base set-up comes first, as the preferences and the file path are prepared on top of it.
    fixtures::LedgerTest::SetUp();
    CXM::inittheprefs();
    // Names the place a save writes to. Nothing exists there until a save happens, and
    // filewritten() relies on that.
    path = givefile();
  }
  static QLineEdit* edit(QWidget* w, const char* name) { return fixtures::control<QLineEdit>(w, name); }
  static QPushButton* button(QWidget* w, const char* name) { return fixtures::control<QPushButton>(w, name); }
  static windows::CanvasWidget* canvas(QWidget* w, const char* name) {
    return fixtures::control<windows::CanvasWidget>(w, name);
  }
  static void click(QWidget* canvas) {
    // A press alone, without a release: the canvases answer to the press. The point 3,3 lies just
    // inside the top left corner.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), canvas->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
  }
  static void key(QWidget* w, int k) {
    // Return carries the text "\r" as a real key press does; the other keys used here carry none.
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Return ? "\r" : "");
    QApplication::sendEvent(w, &press);
  }
  bool filewritten() const { return std::filesystem::exists(path); }
};

// ---- Invoice Company Info ----------------------------------------------

TEST_F(AppearanceDialogTest, CompanyInfoOpensOnTheDocumentsValues) {
  {
    // This dialog lives in its own block, so it is gone before the document's values change. A
    // dialog takes its values when it is constructed.
    InvoiceInfoDialog d;  // a new document's values
    EXPECT_EQ(d.windowTitle(), "Invoice Company Info Dialog");
    EXPECT_EQ(d.size(), QSize(850, 700));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    for (const char* n : {"CompanyNameText", "AddressLine1Text", "AddressLine2Text", "AddressLine3Text",
                          "TelephoneText", "EmailText", "WebSiteText"}) {
      EXPECT_EQ(edit(&d, n)->text(), "") << n;
      EXPECT_EQ(edit(&d, n)->maxLength(), 47) << n;
    }
    EXPECT_EQ(edit(&d, "CompLogoText")->text(), "");
    EXPECT_EQ(fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->currentText(), "Light Gray");
    EXPECT_EQ(fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->count(), 3);
    EXPECT_EQ(d.tempcolor, 0xFFCC33u);
    EXPECT_FALSE(fixtures::control<QCheckBox>(&d, "CustomCheckbox")->isChecked());
    EXPECT_TRUE(button(&d, "SaveButton")->isDefault());
  }
  // The record holds text in its own encoding, so the UTF-8 name is converted on the way in, and
  // the field must show it as the same UTF-8 again.
  CXM::mydf.setcompnameoninvoice(CXM::domyencoding("Caf\xC3\xA9 Co"));
  CXM::mydf.setwebsiteline("cafe.example");
  // The choice is the row of the popup menu: 0 is "Light Gray", 1 "Light Blue" and 2 "Custom
  // Color".
  CXM::mydf.setinvoicebackcolorchoice(2);
  CXM::mydf.setinvoicecustomcolor(0x336699);
  CXM::mydf.setcomplogofilename("brand");
  CXM::mydf.setusecustompicture(true);
  InvoiceInfoDialog d;
  EXPECT_EQ(edit(&d, "CompanyNameText")->text().toStdString(), "Caf\xC3\xA9 Co");
  EXPECT_EQ(edit(&d, "WebSiteText")->text(), "cafe.example");
  EXPECT_EQ(fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->currentText(), "Custom Color");
  EXPECT_EQ(edit(&d, "CompLogoText")->text(), "brand");
  EXPECT_TRUE(fixtures::control<QCheckBox>(&d, "CustomCheckbox")->isChecked());
  fakes::RecordingGraphics g;
  g.surfaceWidth = 270;
  g.surfaceHeight = 125;
  d.democanvas_Paint(g);
  // Painting starts with the background colour, so the first call tells which one was used: the
  // custom colour, since choice 2 is set.
  EXPECT_EQ(g.calls[0], "color 336699");
}

TEST_F(AppearanceDialogTest, PictureNameTakesALetterOrDigitFirstAndAtMost32) {
  InvoiceInfoDialog d;
  QLineEdit* logo = edit(&d, "CompLogoText");
  EXPECT_EQ(logo->maxLength(), 32);
  struct Case {
    const char* typed;
    const char* kept;
  };
  // A bad first character refuses the whole insertion: ".hidden" leaves an empty field, not
  // "hidden". After the first character dots, spaces and hyphens are accepted, and an accented
  // letter counts as a letter.
  for (const Case& c : {Case{".hidden", ""}, Case{"-x", ""}, Case{" a", ""}, Case{"a.b c-d", "a.b c-d"},
                        Case{"9lives", "9lives"}, Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}}) {
    logo->clear();
    logo->insert(QString::fromUtf8(c.typed));
    EXPECT_EQ(logo->text().toStdString(), c.kept) << c.typed;
  }
  logo->clear();
  logo->insert(QString(40, 'z'));
  // Text that is too long is cut and not refused: 32 of the 40 letters stay.
  EXPECT_EQ(logo->text().size(), 32);
}

TEST_F(AppearanceDialogTest, CompanyInfoSaveWritesTheElevenValuesAndCloses) {
  InvoiceInfoDialog d;
  d.show();
  edit(&d, "CompanyNameText")->setText("Acme");
  edit(&d, "TelephoneText")->setText("555-1234");
  edit(&d, "EmailText")->setText("a@b.c");
  edit(&d, "CompLogoText")->setText("brand");
  fixtures::control<QCheckBox>(&d, "CustomCheckbox")->setChecked(true);
  // The fake chooser hands out these answers in turn; with none left it acts as if the user had
  // cancelled.
  platform.colors.answers = {0x123456};
  button(&d, "CustomColorButton")->click();
  // The chooser opens on the colour the dialog currently holds, here that of a new document.
  EXPECT_EQ(platform.colors.asked, std::vector<platform::Color>{0xFFCC33});
  EXPECT_EQ(fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->currentText(), "Custom Color");  // a chosen colour selects it
  fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->setCurrentIndex(1);                          // then back to "Light Blue"
  button(&d, "SaveButton")->click();

  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
  const std::string bytes = fakes::TempDir::read(path);
  // Guards the substr calls below, which would throw on a shorter file.
  ASSERT_EQ(bytes.size(), 1600000u);
  // Numbers are stored low byte first, so 0x123456 reads 56 34 12 00. It is written although the
  // row chosen last is "Light Blue".
  EXPECT_EQ(bytes.substr(1218489, 4), std::string("\x56\x34\x12\x00", 4));  // the colour, kept
  EXPECT_EQ(bytes.substr(1218493, 4), std::string("\x01\x00\x00\x00", 4));  // "Light Blue"
  EXPECT_EQ(bytes.substr(1218497, 1), "\x01");
  // Texts end with a zero byte, which the comparison includes: five letters and the zero make six
  // bytes. The length is passed because the literal contains a zero.
  EXPECT_EQ(bytes.substr(1218498, 6), std::string("brand\0", 6));
  EXPECT_EQ(bytes.substr(1218530, 5), std::string("Acme\0", 5));
  // The name and the telephone number are not neighbours in the record: the shading colours begin
  // at 1218577 and the second address line at 1218668, both between them.
  EXPECT_EQ(bytes.substr(1218762, 9), std::string("555-1234\0", 9));
  EXPECT_EQ(bytes.substr(1218809, 6), std::string("a@b.c\0", 6));

  InvoiceInfoDialog again;  // the next opening shows what was saved
  EXPECT_EQ(fixtures::control<QComboBox>(&again, "BackColorPopupMenu")->currentText(), "Light Blue");
  EXPECT_EQ(again.tempcolor, 0x123456u);
}

TEST_F(AppearanceDialogTest, CompanyInfoCancelEscapeAndCloseWriteNothing) {
  // A copy of the whole record, so a change to any of its values would show, not just to those
  // edited below.
  const std::string before = CXM::mydf.StringValue();
  enum How { CancelButton, Escape, WindowClose };
  for (How how : {CancelButton, Escape, WindowClose}) {
    CXM::ps.setinvoiceinfodialogwidth(0);
    InvoiceInfoDialog d;
    d.show();
    edit(&d, "CompanyNameText")->setText("Typed");
    // The chosen colour lives in the dialog's tempcolor until Save, so leaving in any of the three
    // ways must drop it along with the typed name.
    platform.colors.answers = {0x010203};
    button(&d, "CustomColorButton")->click();
    fixtures::control<QCheckBox>(&d, "CustomCheckbox")->setChecked(true);
    if (how == CancelButton) button(&d, "CancelButton")->click();
    // Sent to the text field, so the key has to get through from there to the dialog.
    if (how == Escape) key(edit(&d, "CompanyNameText"), Qt::Key_Escape);
    if (how == WindowClose) d.close();
    EXPECT_EQ(d.result(), QDialog::Rejected) << how;
    EXPECT_FALSE(d.isVisible()) << how;
  }
  // Compared inside EXPECT_TRUE, so a failure does not print two entire records.
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  EXPECT_FALSE(filewritten());
  InvoiceInfoDialog again;
  EXPECT_EQ(edit(&again, "CompanyNameText")->text(), "");
  EXPECT_EQ(again.tempcolor, 0xFFCC33u);
}

TEST_F(AppearanceDialogTest, CompanyInfoReturnInAFieldSaves) {
  InvoiceInfoDialog d;
  d.show();
  edit(&d, "AddressLine2Text")->setText("Suite 9");
  // Return goes to the field that was edited; the Save button takes it as the dialog's default
  // button.
  key(edit(&d, "AddressLine2Text"), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(fakes::TempDir::read(path).substr(1218668, 8), std::string("Suite 9\0", 8));
}

TEST_F(AppearanceDialogTest, CancellingTheChooserKeepsTheRowAndTheColour) {
  InvoiceInfoDialog d;
  // One question is still recorded: the chooser did open, and its cancelling leaves both the popup
  // row and tempcolor alone.
  button(&d, "CustomColorButton")->click();  // no answer scripted: cancelled
  EXPECT_EQ(platform.colors.asked.size(), 1u);
  EXPECT_EQ(fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->currentText(), "Light Gray");
  EXPECT_EQ(d.tempcolor, 0xFFCC33u);
}

TEST_F(AppearanceDialogTest, PreviewsDrawTheTypedBlockAndThePictureFoundBesideTheProgram) {
  platform.folders.application = dir.path().string();
  dir.write("brand.jpg", "jpeg");
  // The fake finds pictures by full path, so the key is the canonical form of the file's path. The
  // pair is the picture's width and height.
  platform.pictures.pictures[std::filesystem::canonical(dir.file("brand.jpg")).string()] = {200, 100};

  InvoiceInfoDialog d;
  edit(&d, "CompanyNameText")->setText("Acme");
  edit(&d, "WebSiteText")->setText("www");
  fakes::RecordingGraphics block;
  block.surfaceWidth = 270;
  block.surfaceHeight = 125;
  d.democanvas_Paint(block);
  // Each line is centred by its width. The expected positions correspond to 9 units a character:
  // "Acme" is 36 wide and starts at (270 - 36) / 2 = 117, "www" is 27 wide and starts at 121.5.
  // The five empty lines draw nothing, and the web site keeps its place at the bottom.
  EXPECT_EQ(block.calls, (Strings{"color CCCCCC", "fillRect 0,0,270,125", "color 000000", "drawRect 0,0,270,125",
                                  "font System", "size 15", "text 117,20|Acme", "text 121.5,115|www"}));

  // Each call paints into a new recorder, so a list holds the calls of one paint and can be
  // compared from its first entry.
  const auto picturepaint = [&d] {
    fakes::RecordingGraphics g;
    g.surfaceWidth = 270;
    g.surfaceHeight = 125;
    d.Demo2Canvas_Paint(g);
    return g.calls;
  };
  const Strings notfound = {"color FFFFFF", "fillRect 0,0,270,125", "color 000000",
                            "text 55,60|(Custom Picture Not Found)", "color 000000", "drawRect 0,0,270,125"};
  EXPECT_EQ(picturepaint(), notfound);  // the empty name
  edit(&d, "CompLogoText")->setText("brand");
  // The 200 by 100 picture is centred on the 270 by 125 surface: (270 - 200) / 2 = 35 and (125 -
  // 100) / 2 = 12.5.
  EXPECT_EQ(picturepaint(), (Strings{"color FFFFFF", "fillRect 0,0,270,125", "color 000000",
                                     "picture brand.jpg 35,12.5", "color 000000", "drawRect 0,0,270,125"}));
  fixtures::control<QCheckBox>(&d, "CustomCheckbox")->setChecked(false);  // the box changes neither preview
  EXPECT_EQ(picturepaint()[3], "picture brand.jpg 35,12.5");
  // The name is expected without its extension: "brand" finds brand.jpg, while "brand.jpg" finds
  // nothing.
  edit(&d, "CompLogoText")->setText("brand.jpg");
  EXPECT_EQ(picturepaint(), notfound);
  // Read again at every repaint: a file put there later is found.
  dir.write("late.jpg", "jpeg");
  platform.pictures.pictures[std::filesystem::canonical(dir.file("late.jpg")).string()] = {10, 10};
  edit(&d, "CompLogoText")->setText("late");
  // The 10 by 10 picture gives (270 - 10) / 2 = 130 and (125 - 10) / 2 = 57.5.
  EXPECT_EQ(picturepaint()[3], "picture late.jpg 130,57.5");
}

TEST_F(AppearanceDialogTest, KeystrokesRepaintTheBlockPreviewAndOnlyPreviewRepaintsThePicture) {
  InvoiceInfoDialog d;
  d.show();
  PaintCounter counter(&d);
  // Throws away the paints caused by show(), which would otherwise be counted for the first
  // keystroke.
  counter.painted();
  edit(&d, "CompanyNameText")->insert("A");
  EXPECT_EQ(counter.painted(), Strings{"democanvas"});
  edit(&d, "CompLogoText")->insert("b");
  // Typing a picture name repaints nothing; the picture waits for the Preview button.
  EXPECT_EQ(counter.painted(), Strings{});
  button(&d, "PreviewButton")->click();
  EXPECT_EQ(counter.painted(), Strings{"Demo2Canvas"});
  fixtures::control<QComboBox>(&d, "BackColorPopupMenu")->setCurrentIndex(1);
  EXPECT_EQ(counter.painted(), (Strings{"CustomColorCanvas", "democanvas"}));
}

// ---- Invoice Shading ---------------------------------------------------

Shades distinctshades() {
  Shades s{};
  // Gives each shade a different first component, in steps of 0x10 from 0x00 to 0xA0 for the
  // eleven of them, so a mix-up of two areas cannot pass unnoticed.
  for (size_t i = 0; i < s.size(); ++i) s[i] = platform::rgb(0x10 * int(i), 0x11, 0x22);
  return s;
}

TEST_F(AppearanceDialogTest, ShadingOpensOnTheDocumentsColours) {
  // Must come before the dialog is constructed, since it copies the document's colours into its
  // own at that point.
  invoice::putshades(CXM::mydf, distinctshades());
  InvoiceShadingDialog d;
  EXPECT_EQ(d.windowTitle(), "Invoice Shading Dialog");
  EXPECT_EQ(d.size(), QSize(623, 750));
  EXPECT_EQ(d.colors, distinctshades());
  EXPECT_EQ(d.ideaindex, 0);
  EXPECT_TRUE(button(&d, "SaveButton")->isDefault());
  for (const char* n : {"PossibleButton", "RestoreDefaultsButton", "WhiteButton", "ScaryRandomButton"})
    EXPECT_NE(button(&d, n), nullptr) << n;
  EXPECT_EQ(button(&d, "PossibleButton")->text(), "Simple Color Possibilities");
  EXPECT_EQ(button(&d, "ScaryRandomButton")->text(), "Scary Random Colors");
  EXPECT_EQ(button(&d, "RestoreDefaultsButton")->text(), "Restore Last Saved Colors");
}

TEST_F(AppearanceDialogTest, SchemesCycleAcrossPressesOtherButtonsKeepTheirPlaceAndReopeningStartsAgain) {
  {
    InvoiceShadingDialog d;
    button(&d, "PossibleButton")->click();
    EXPECT_EQ(d.colors, invoice::shadingscheme(0));
    // ideaindex names the scheme the next press will show, not the one on view.
    EXPECT_EQ(d.ideaindex, 1);
    button(&d, "WhiteButton")->click();
    EXPECT_EQ(d.colors, invoice::whiteshades());
    button(&d, "ScaryRandomButton")->click();
    button(&d, "RestoreDefaultsButton")->click();
    EXPECT_EQ(d.colors, invoice::whiteshades());  // the document's
    // White, random and restore left ideaindex at 1, so this press goes on with scheme 1.
    button(&d, "PossibleButton")->click();
    EXPECT_EQ(d.colors, invoice::shadingscheme(1));
    // Seven more presses show schemes 2 to 8. Scheme 8 is the last of nine, so the index wraps to
    // 0 and the press after that shows scheme 0 again.
    for (int i = 0; i < 7; ++i) button(&d, "PossibleButton")->click();
    EXPECT_EQ(d.colors, invoice::shadingscheme(8));
    EXPECT_EQ(d.ideaindex, 0);
    button(&d, "PossibleButton")->click();
    EXPECT_EQ(d.colors, invoice::shadingscheme(0));
    button(&d, "CancelButton")->click();
  }
  // None of the presses touched the document: the colours stay in the dialog until Save.
  EXPECT_EQ(invoice::shadesof(CXM::mydf), invoice::whiteshades());
  EXPECT_FALSE(filewritten());
  InvoiceShadingDialog again;
  EXPECT_EQ(again.ideaindex, 0);
  button(&again, "PossibleButton")->click();
  EXPECT_EQ(again.colors, invoice::shadingscheme(0));
}

TEST_F(AppearanceDialogTest, ScaryRandomColoursComeFromTheRandomSource) {
  InvoiceShadingDialog d;
  platform.random.numbers = {0.5, 0.25, 0.999, 0.1, 0.2, 0.3};
  // Three numbers for each of the eleven colours make 33. The rest are padded with 0.0, so the
  // later areas come out as 0.
  platform.random.numbers.resize(33, 0.0);
  button(&d, "ScaryRandomButton")->click();
  EXPECT_EQ(platform.random.draws, 33);
  // Each number is multiplied by 255 and cut to a whole number: 0.5 gives 127.5 and so 127, 0.25
  // gives 63, 0.999 gives 254. The first three draws belong to the page, the next three to the
  // date area.
  EXPECT_EQ(d.colors[invoice::ShadePage], platform::rgb(127, 63, 254));
  EXPECT_EQ(d.colors[invoice::ShadeDate], platform::rgb(25, 51, 76));
  EXPECT_EQ(d.colors[invoice::ShadeDescription], 0u);
}

TEST_F(AppearanceDialogTest, AStripClickRepaintsTheFiveStripsAnAreaClickItsCanvasAlone) {
  invoice::putshades(CXM::mydf, distinctshades());
  InvoiceShadingDialog d;
  d.show();
  PaintCounter counter(&d);
  counter.painted();

  platform.colors.answers = {0xABCDEF};
  click(canvas(&d, "BillToTitleCanvas"));
  EXPECT_EQ(platform.colors.asked.back(), distinctshades()[invoice::ShadeBillToTitle]);
  EXPECT_EQ(d.colors[invoice::ShadeBillToTitle], 0xABCDEFu);
  // The lines below the title have a shade of their own and must not follow it.
  EXPECT_EQ(d.colors[invoice::ShadeBillToLines], distinctshades()[invoice::ShadeBillToLines]);
  EXPECT_EQ(counter.painted(), Strings{"BillToTitleCanvas"});

  platform.colors.answers = {0x0000FF};
  // The five strips together show the page background, so a click on any one of them edits that
  // single shade and has to repaint all five.
  click(canvas(&d, "CanvasBit3"));
  EXPECT_EQ(platform.colors.asked.back(), distinctshades()[invoice::ShadePage]);
  EXPECT_EQ(d.colors[invoice::ShadePage], 0x0000FFu);
  EXPECT_EQ(counter.painted(), (Strings{"CanvasBit1", "CanvasBit2", "CanvasBit3", "CanvasBit4", "CanvasBit5"}));

  // The chooser cancelled: nothing changes, nothing repaints.
  click(canvas(&d, "DescriptionCanvas"));
  EXPECT_EQ(d.colors[invoice::ShadeDescription], distinctshades()[invoice::ShadeDescription]);
  EXPECT_EQ(counter.painted(), Strings{});
  // The company area and the picture take no click.
  const size_t asked = platform.colors.asked.size();
  click(canvas(&d, "CompanyInfoCanvas"));
  click(canvas(&d, "Canvas1"));
  EXPECT_EQ(platform.colors.asked.size(), asked);

  // The buttons repaint every area and strip, not the company area.
  button(&d, "WhiteButton")->click();
  const Strings all = counter.painted();
  // Ten areas and five strips. The eleven shades are the ten areas' and the page's, the latter
  // shared by the strips.
  EXPECT_EQ(all.size(), 15u);
  EXPECT_EQ(std::count(all.begin(), all.end(), "CompanyInfoCanvas"), 0);
}

TEST_F(AppearanceDialogTest, ShadingSaveWritesEvenUnchangedAndCancelWritesNothing) {
  {
    InvoiceShadingDialog d;
    d.show();
    button(&d, "CancelButton")->click();
    EXPECT_FALSE(filewritten());
  }
  {
    InvoiceShadingDialog d;
    d.show();
    key(button(&d, "PossibleButton"), Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  {
    InvoiceShadingDialog d;
    // Save writes without looking for a difference, unlike the help window, which skips its
    // preferences write when the box is unchanged.
    button(&d, "SaveButton")->click();  // nothing changed
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(filewritten());
  }
  InvoiceShadingDialog d;
  d.show();
  // Two presses reach scheme 1, the second one, which the bytes and the record are compared with
  // below.
  button(&d, "PossibleButton")->click();
  button(&d, "PossibleButton")->click();
  key(button(&d, "WhiteButton"), Qt::Key_Return);  // Return is Save wherever the focus is
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const std::string bytes = fakes::TempDir::read(path);
  // The shading colours stand one after another from here, four bytes each, so 1218585 is the
  // third of them.
  EXPECT_EQ(bytes.substr(1218577, 4), std::string("\xFF\xFF\xFF\x00", 4));  // scheme 1's page
  EXPECT_EQ(bytes.substr(1218585, 4), std::string("\xCC\xCC\xCC\x00", 4));  // its title bars
  EXPECT_EQ(invoice::shadesof(CXM::mydf), invoice::shadingscheme(1));
}

// The miniature from the keyboard: Tab visits the areas in reading order,
// the page background once, then the buttons; Space on an area opens the
// chooser on its colour as a click does, and Return then saves.
TEST_F(AppearanceDialogTest, ShadingsAreSetFromTheKeyboardAlone) {
  // The distinct shades let the chooser's question show which area the keyboard had reached.
  invoice::putshades(CXM::mydf, distinctshades());
  InvoiceShadingDialog d;
  // Focus and Tab need an active window, so a plain show() would not do here.
  fixtures::showactive(&d);
  EXPECT_EQ(QApplication::focusWidget(), canvas(&d, "CanvasBit1"));
  // Ten areas, six buttons and the step back to the first strip make 17. The other four strips are
  // passed over, as they stand for the same shade.
  EXPECT_EQ(fixtures::tabwalk(17),
            (Strings{"DateAreaCanvas", "BillToTitleCanvas", "BillToInfoCanvas", "SalespersonTitleCanvas",
                     "ShippedViaTitleCanvas", "TermsTitleCanvas", "SalespersonInfoCanvas",
                     "ShippedViaInfoCanvas", "TermsInfoCanvas", "DescriptionCanvas", "SaveButton",
                     "CancelButton", "PossibleButton", "RestoreDefaultsButton", "WhiteButton",
                     "ScaryRandomButton", "CanvasBit1"}));

  // The walk above ended on CanvasBit1, so two more steps reach the bill-to title.
  EXPECT_EQ(fixtures::tabwalk(2), (Strings{"DateAreaCanvas", "BillToTitleCanvas"}));
  platform.colors.answers = {0xABCDEF};
  fixtures::type(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(platform.colors.asked, std::vector<platform::Color>{distinctshades()[invoice::ShadeBillToTitle]});
  // The focus must return to the area after the chooser, so that the Return below is sent from a
  // canvas and not from a button.
  EXPECT_EQ(QApplication::focusWidget(), canvas(&d, "BillToTitleCanvas"));
  fixtures::type(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // One entry is changed in a copy of the starting colours, so the comparison also shows that the
  // other ten were saved as they were.
  Shades saved = distinctshades();
  saved[invoice::ShadeBillToTitle] = 0xABCDEF;
  EXPECT_EQ(invoice::shadesof(CXM::mydf), saved);
  EXPECT_TRUE(filewritten());
}

TEST_F(AppearanceDialogTest, TheMiniaturesCompanyAreaShowsTheSavedBackground) {
  // The company area is painted from the company info settings and not from the dialog's shades.
  // Choice 2 selects the custom colour set next.
  CXM::mydf.setinvoicebackcolorchoice(2);
  CXM::mydf.setinvoicecustomcolor(0x445566);
  InvoiceShadingDialog d;
  fakes::RecordingGraphics g;
  g.surfaceWidth = 258;
  g.surfaceHeight = 100;
  d.CompanyInfoCanvas_Paint(g);
  EXPECT_EQ(g.calls[0], "color 445566");
}

TEST_F(AppearanceDialogTest, SavingInLockedModeClosesWithTheValuesInMemoryOnly) {
  // With the document locked, Save still updates the record and closes as accepted, but no file
  // appears.
  CXM::mydf.setdoclocked(true);
  InvoiceInfoDialog info;
  edit(&info, "CompanyNameText")->setText("Locked Co");
  button(&info, "SaveButton")->click();
  EXPECT_EQ(info.result(), QDialog::Accepted);
  InvoiceShadingDialog shading;
  button(&shading, "PossibleButton")->click();
  button(&shading, "SaveButton")->click();
  EXPECT_EQ(shading.result(), QDialog::Accepted);
  EXPECT_FALSE(filewritten());
  EXPECT_EQ(CXM::mydf.compnameoninvoice(), "Locked Co");
  EXPECT_EQ(invoice::shadesof(CXM::mydf), invoice::shadingscheme(0));
  InvoiceShadingDialog again;  // shows the record in memory
  EXPECT_EQ(again.colors, invoice::shadingscheme(0));
}

// ---- Opening through the launcher (menu commands and buttons) -----------

TEST_F(AppearanceDialogTest, TheLauncherOpensAFreshModalDialogAtTheStoredFrame) {
  app::QtLauncher launcher;
  struct Case {
    Window window;
    const char* name;
  };
  for (const Case& c : {Case{Window::InvoiceInfo, "InvoiceInfoDialog"},
                        Case{Window::InvoiceShading, "InvoiceShadingDialog"}}) {
    QRect seen;
    std::string name;
    bool modal = false;
    // showAt does not return until the modal dialog is closed, so the checks are queued beforehand
    // and run inside the dialog's own event loop. The locals captured by reference are still alive
    // then.
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      // If no dialog came up, the locals keep their empty values and the comparisons below fail
      // instead of the test crashing.
      if (!w) return;
      seen = w->geometry();
      name = w->objectName().toStdString();
      modal = w->isModal();
      // Ends the dialog's event loop; without it showAt would wait forever.
      static_cast<QDialog*>(w)->reject();
    });
    // True means the dialog was opened, not that it was accepted: this one is rejected.
    EXPECT_TRUE(launcher.showAt(c.window, platform::Launcher::Frame{60, 70, 400, 300}));
    EXPECT_EQ(name, c.name);
    EXPECT_TRUE(modal);
    // The corner alone is compared, so the test makes no statement about the 400 by 300 of the
    // given frame.
    EXPECT_EQ(seen.topLeft(), QPoint(60, 70));
  }
  // Both dialogs were rejected, yet their positions are in the preferences: the frame is kept on
  // cancelling too.
  EXPECT_EQ(CXM::ps.invoiceinfodialogleft(), 60);
  EXPECT_EQ(CXM::ps.invoiceshadingdialogtop(), 70);
}

}  // namespace
