/*
 * Formats dates and times through the system locale, asked for anew at each call.
 */
#include "platform/qt/qt_dateformat.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace platform::qt {

std::string QtDateFormat::shortDate(const DateTime& when) const {
  // A day that does not exist, such as 30 February, gives an empty text.
  const QDate date(when.year, when.month, when.day);
  return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

std::string QtDateFormat::shortTime(const DateTime& when) const {
  return QLocale::system().toString(QTime(when.hour, when.minute), QLocale::ShortFormat).toStdString();
}

}  // namespace platform::qt
