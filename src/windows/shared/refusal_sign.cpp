#include "windows/shared/refusal_sign.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace windows {

void signrefusal(QWidget* field, const QString& text) {
  if (!field) return;
  QWidget* at = field;
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) at = combo->lineEdit();
  QRect caret = at->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  if (!caret.isValid() || !at->rect().intersects(caret)) caret = QRect(at->rect().bottomLeft(), QSize(1, 1));
  // The sign stays while the mouse moves about the field down to the caret's
  // line.  It is shown just below that area, so that the same sign again (a
  // key refused twice) is shown anew, its time started over, rather than
  // taken for the one already showing and left to run out.
  const QRect area = at->rect();
  const QRect keep(area.left(), area.top(), area.width(), std::max(1, caret.bottom() + 1 - area.top()));
  const QPoint below(caret.left(), keep.bottom() + 1);
  QToolTip::showText(at->mapToGlobal(below), text, at, keep, kSignMilliseconds);
}

namespace {
std::function<bool(char32_t)>& standin() {
  static std::function<bool(char32_t)> draws;
  return draws;
}
}  // namespace

bool fontdraws(char32_t c) {
  if (standin()) return standin()(c);
  return QFontMetrics(QApplication::font()).inFontUcs4(uint(c));
}

std::function<bool(char32_t)> testing::setfontdraws(std::function<bool(char32_t)> draws) {
  return std::exchange(standin(), std::move(draws));
}

}  // namespace windows
