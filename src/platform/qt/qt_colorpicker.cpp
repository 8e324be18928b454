#include "platform/qt/qt_colorpicker.h"

#include <QApplication>
#include <QColorDialog>

namespace platform::qt {

std::optional<Color> QtColorPicker::pickColor(Color initial, std::string_view prompt) {
  const QColor start(redOf(initial), greenOf(initial), blueOf(initial));
  const QColor chosen = QColorDialog::getColor(
      start, QApplication::activeWindow(), QString::fromUtf8(prompt.data(), qsizetype(prompt.size())));
  if (!chosen.isValid()) return std::nullopt;
  // Not QColor::rgb(): it puts 0xFF in the byte that the document keeps 0.
  return rgb(chosen.red(), chosen.green(), chosen.blue());
}

}  // namespace platform::qt
