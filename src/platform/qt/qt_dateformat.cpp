#include "platform/qt/qt_dateformat.h"

#include <QDate>
#include <QLocale>

namespace platform::qt {

std::string QtDateFormat::shortDate(const DateTime& when) const {
  return QLocale::system().toString(QDate(when.year, when.month, when.day), QLocale::ShortFormat).toStdString();
}

}  // namespace platform::qt
