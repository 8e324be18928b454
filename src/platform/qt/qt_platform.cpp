/*
 * Puts message boxes, clock, quitting and key state on Qt, and gathers them with the other Qt
 * services into one table of addresses. The boxes share one course: each is built over the active
 * window, run in a nested event loop that blocks the caller, and then hands the keyboard back to
 * that window before any answer is worked out. Boxes with captions given by the caller answer with
 * the button's position in the caller's order. The service objects are made once and serve for the
 * rest of the run.
 */
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/qt/qt_choosers.h"
#include "platform/qt/qt_dateformat.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_printing.h"

namespace platform::qt {
namespace {

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Message texts break their lines with carriage returns; show them as breaks.
QString messageText(std::string_view s) {
  QString t = toQ(s);
  // The pair goes first: were single returns replaced before it, "a\r\nb" would get two breaks
  // instead of one.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QWidget* activeParent() { return QApplication::activeWindow(); }

// A closed message box hands the keyboard back to the window it was shown
// over, so that the field the caller then focuses hears of it.
void giveback(const QPointer<QWidget>& parent) {
  if (parent && parent->isVisible()) parent->activateWindow();
}

}  // namespace

void QtDialogs::beep() { bell_.ring(); }

void QtDialogs::message(std::string_view text) {
  QMessageBox box(activeParent());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(messageText(text));
  box.setIcon(QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  // exec() runs an event loop in which the parent may be deleted; the QPointer then turns null and
  // giveback skips it.
  QPointer<QWidget> parent = box.parentWidget();
  box.exec();
  giveback(parent);
}

Dialogs::Answer QtDialogs::yesNoCancel(std::string_view question) {
  QMessageBox box(activeParent());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setIcon(QMessageBox::Question);
  box.setText(messageText(question));
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  QPointer<QWidget> parent = box.parentWidget();
  int answer = box.exec();
  giveback(parent);
  switch (answer) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

namespace {

// The caution icon with three named buttons, the first the default; Escape
// and closing the box answer `escape`, or 0 (the first button) when the
// third is left out.  Gives 0, 1 or 2.
int askthreeways(std::string_view text, std::string_view first, std::string_view second,
                 std::string_view third, int escape) {
  QMessageBox box(activeParent());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setIcon(QMessageBox::Warning);
  box.setText(messageText(text));
  const bool firstsafe = escape == 0;
  // The roles decide where the platform's style places the buttons; the first takes the reject
  // role when it is the one that Escape answers.
  QPushButton* b1 = box.addButton(toQ(first), firstsafe ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
  QPushButton* b2 = box.addButton(toQ(second), firstsafe ? QMessageBox::ActionRole : QMessageBox::DestructiveRole);
  // An empty third caption leaves that button out.
  QPushButton* b3 = third.empty() ? nullptr
                                  : box.addButton(toQ(third), firstsafe ? QMessageBox::DestructiveRole
                                                                        : QMessageBox::RejectRole);
  box.setDefaultButton(b1);
  // threeButtons with an empty third caption comes here with escape 2 and no b3, so Escape falls
  // to b1 and the answer is 0, not the number of a button that isn't shown.
  box.setEscapeButton(firstsafe || !b3 ? b1 : b3);
  QPointer<QWidget> parent = box.parentWidget();
  box.exec();
  giveback(parent);
  if (box.clickedButton() == b1) return 0;
  if (box.clickedButton() == b2) return 1;
  if (b3 && box.clickedButton() == b3) return 2;
  return b3 ? escape : 0;
}

}  // namespace

int QtDialogs::threeButtons(std::string_view text, std::string_view first, std::string_view second,
                            std::string_view third) {
  return askthreeways(text, first, second, third, 2);
}

int QtDialogs::threeButtonsFirstSafe(std::string_view text, std::string_view first,
                                     std::string_view second, std::string_view third) {
  return askthreeways(text, first, second, third, 0);
}

int QtDialogs::fourButtons(std::string_view text, std::string_view first, std::string_view second,
                           std::string_view third, std::string_view fourth, int escape) {
  QMessageBox box(activeParent());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setIcon(QMessageBox::Warning);
  box.setText(messageText(text));
  // One role for all four, so that they stand in the order given.
  QPushButton* buttons[4];
  int i = 0;
  for (std::string_view caption : {first, second, third, fourth})
    buttons[i++] = box.addButton(toQ(caption), QMessageBox::ActionRole);
  // A number outside 0 to 3, such as 7, becomes 0, since it indexes `buttons` below and is also
  // the answer when no button was clicked.
  if (escape < 0 || escape > 3) escape = 0;
  box.setDefaultButton(buttons[0]);
  box.setEscapeButton(buttons[escape]);
  QPointer<QWidget> parent = box.parentWidget();
  box.exec();
  giveback(parent);
  for (int b = 0; b < 4; ++b)
    if (box.clickedButton() == buttons[b]) return b;
  return escape;
}

DateTime QtClock::now() const {
  // Read once, so that date and time belong to the same moment even around midnight; the value is
  // local time.
  QDateTime t = QDateTime::currentDateTime();
  return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
          t.time().second()};
}

// Counted from the 1970 epoch in UTC, so unlike now() it does not shift with the time zone or
// daylight saving.
int64_t QtClock::seconds() const { return int64_t(QDateTime::currentSecsSinceEpoch()); }

void QtLifecycle::quit() {
  asked_ = true;
  // This only tells the event loop to end: control returns to the caller, whose remaining code
  // still runs.
  QCoreApplication::exit(0);
}

// Alt and Shift together give kAltKey | kShiftKey; modifiers other than these three, such as Meta,
// are dropped.
unsigned heldkeysof(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::AltModifier ? kAltKey : 0u) | (modifiers & Qt::ShiftModifier ? kShiftKey : 0u) |
         (modifiers & Qt::ControlModifier ? kControlKey : 0u);
}

unsigned QtKeyboard::heldKeys() const { return heldkeysof(QGuiApplication::keyboardModifiers()); }

Services qtServices() {
  // Function statics are built on the first call, in this order, and destroyed in reverse at exit;
  // later calls hand out the same addresses.
  static QtDialogs dialogs;
  static QtClock clock;
  static QtLifecycle lifecycle;
  static QtKeyboard keyboard;
  static QtFileDialogs fileDialogs;
  static QtFolders folders;
  static QtWebBrowser webBrowser;
  static QtPrinting printing;
  static QtPictureLoader pictureLoader;
  static QtColorChooser colorChooser;
  static QtRandomSource randomSource;
  static QtInstalledFonts installedFonts;
  static QtDateFormat dateFormat;
  Services s;
  s.dialogs = &dialogs;
  s.clock = &clock;
  s.lifecycle = &lifecycle;
  s.keyboard = &keyboard;
  s.fileDialogs = &fileDialogs;
  s.folders = &folders;
  s.webBrowser = &webBrowser;
  s.printing = &printing;
  s.pictureLoader = &pictureLoader;
  s.colorChooser = &colorChooser;
  s.randomSource = &randomSource;
  s.installedFonts = &installedFonts;
  s.dateFormat = &dateFormat;
  return s;
}

}  // namespace platform::qt
