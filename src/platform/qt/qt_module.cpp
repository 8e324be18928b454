/*
 * Finds a function by name in a shared library, trying two folders in turn and returning the first
 * match.
 */
#include "platform/qt/qt_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace platform::qt {

QFunctionPointer loadModuleSymbol(const char* file, const char* symbol) {
  const QString name = QString::fromLatin1(file);
  const QStringList places = {QCoreApplication::applicationDirPath() + QLatin1Char('/') + name,
                              QStringLiteral(VAZO_MODULE_DIR "/") + name};
  for (const QString& place : places) {
    auto* library = new QLibrary(place);  // held for the rest of the run
    // A library that loads but lacks the symbol is passed over too, and the next place is tried.
    if (QFunctionPointer f = library->resolve(symbol)) return f;
    delete library;
  }
  return nullptr;
}

}  // namespace platform::qt
