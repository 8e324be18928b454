#include "windows/shared/dialogparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "accounts/accountservices.h"
#include "document/cxm.h"
#include "ledger/book.h"
#include "platform/platform.h"
#include "entry/monthbanner.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/kept_text.h"
#include "windows/shared/refusal_sign.h"
#include "document/fieldkinds.h"
#include "document/calendar.h"
#include "document/textmoney.h"

namespace entry {

namespace {

template <class W>
W* place(W* widget, int l, int t, int w, int h) {
  widget->setGeometry(l, t, w, h);
  widget->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  return widget;
}

void namefrom(QWidget* field, QLabel* buddy) {
  if (!buddy) return;
  buddy->setBuddy(field);
  field->setAccessibleName(buddy->text());
}

}  // namespace

void makemovablemodal(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog->setModal(true);
}

QPushButton* makebutton(QWidget* parent, const QString& caption, int l, int t, int w, int h) {
  auto* b = place(new QPushButton(caption, parent), l, t, w, h);
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

QLabel* makelabel(QWidget* parent, const QString& text, int l, int t, int w, int h) {
  auto* label = place(new QLabel(text, parent), l, t, w, h);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLineEdit* makefield(QWidget* parent, int l, int t, int w, int h, int maxlength,
                     Qt::Alignment alignment, QLabel* buddy) {
  auto* field = place(new QLineEdit(parent), l, t, w, h);
  field->setMaxLength(maxlength);
  field->setAlignment(alignment | Qt::AlignVCenter);
  namefrom(field, buddy);
  return field;
}

QComboBox* makecombo(QWidget* parent, int l, int t, int w, int h, QLabel* buddy) {
  auto* combo = place(new QComboBox(parent), l, t, w, h);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
  combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  // Leaving the field must not swap what was typed for a listed text that
  // differs only in letter case: the text stays exactly as typed.
  QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
  namefrom(combo, buddy);
  combo->lineEdit()->setAccessibleName(combo->accessibleName());
  return combo;
}

QFrame* makeseparator(QWidget* parent, int l, int t, int w, int h) {
  auto* line = place(new QFrame(parent), l, t, w, h);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QCheckBox* makecheckbox(QWidget* parent, const QString& caption, int l, int t, int w, int h) {
  auto* box = place(new QCheckBox(caption, parent), l, t, w, h);
  box->setFocusPolicy(Qt::TabFocus);
  return box;
}

void settaborder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

windows::CanvasWidget* makebanner(QWidget* parent, int l, int t, int w, int h) {
  auto* banner = new windows::CanvasWidget(parent);
  banner->setGeometry(l, t, w, h);
  banner->setPaintHandler([](platform::Graphics& g) { drawmonthbanner(g, g.width(), g.height()); });
  return banner;
}

void namebanner(QWidget* banner) {
  if (CXM::doc::docflag != 0 && CXM::doc::period >= 1 && CXM::doc::period <= 12)
    banner->setAccessibleName(fromutf8(CXM::getdstr(CXM::doc::period)));
}

void fillcombo(QComboBox* combo, const std::vector<std::string>& rows) {
  QString text = combo->currentText();
  QSignalBlocker quiet(combo);
  combo->clear();
  for (const auto& row : rows) combo->addItem(fromutf8(row));
  combo->setCurrentIndex(-1);
  combo->setEditText(text);
}

void lengthfilter(QComboBox* combo, int64_t limit, windows::KeptText& remembered) {
  if (CXM::textlength(utf8(combo->currentText())) <= limit) {
    remembered.keep();
    return;
  }
  platform::beep();
  // A longer text put in (a paste, a drop, a text an assistive tool set) is
  // cut as typing it would cut it: its first characters stay, and the sign
  // names the rest.  A key with no room is refused, the field as it was.
  QLineEdit* field = remembered.field();
  const CXM::FieldInput fitted =
      CXM::fittedinto(CXM::FieldKind::Text, limit, utf8(remembered.text()), utf8(combo->currentText()));
  if (!fitted.taken) {
    remembered.putback();
    return;
  }
  const QString text = fromutf8(fitted.text);
  field->setText(text);
  qsizetype caret = 0;  // the caret, counted in characters, in UTF-16 units
  for (size_t k = 0; k < fitted.caret && caret < text.size(); ++k) caret += text.at(caret).isHighSurrogate() ? 2 : 1;
  field->setCursorPosition(int(caret));
  remembered.keep();
  windows::signrefusal(field, fromutf8(fitted.sign));
}

std::optional<int64_t> chooseaccountfor(const QString& key) {
  if (key.size() != 1) return std::nullopt;
  QChar k = key.at(0).toLower();
  if (k < QChar('a') || k > QChar('z')) return std::nullopt;
  QWidget* dialog = QApplication::activeWindow();
  std::optional<int> chosen = accounts::chooseaccount(QString(k).toStdString());
  // Take the keyboard back from the closed chooser, so that the field the
  // caller moves the focus to hears of it (hint line, tax buttons, total).
  if (dialog && dialog->isVisible()) dialog->activateWindow();
  return chosen.value_or(0);
}

}  // namespace entry
