/*
 * Answers requests for a colour, a random number and the font list from Qt's application-wide
 * services, turning Qt's types into the program's own.
 */
#include "platform/qt/qt_choosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QRandomGenerator>

namespace platform::qt {

std::optional<Color> QtColorChooser::chooseColor(Color initial, std::string_view prompt) {
  const QColor start(redOf(initial), greenOf(initial), blueOf(initial));
  const QColor chosen = QColorDialog::getColor(
      start, QApplication::activeWindow(),
      QString::fromUtf8(prompt.data(), qsizetype(prompt.size())));
  // Cancelling gives an invalid colour, handed back as no value, so that black (0x000000) stays a
  // colour the user can choose.
  if (!chosen.isValid()) return std::nullopt;
  // Never QColor::rgb(): that puts 0xFF in the byte the document keeps 0.
  return rgb(chosen.red(), chosen.green(), chosen.blue());
}

// From 0 up to but not including 1.
double QtRandomSource::next() { return QRandomGenerator::global()->generateDouble(); }

std::vector<std::string> QtInstalledFonts::fontNames() const {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
  return names;
}

}  // namespace platform::qt
