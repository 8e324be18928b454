#include "platform/qt/qt_dateformat.h"

#include <QDate>
#include <QLocale>

namespace platform::qt {

std::string QtDateFormat::shortDate(const DateTime& when) const {
  const QDate date(when.year, when.month, when.day);
  return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

}  // namespace platform::qt
