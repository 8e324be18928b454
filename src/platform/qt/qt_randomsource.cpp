/*
 * Draws from Qt's global generator, so instances hold no state.
 */
#include "platform/qt/qt_randomsource.h"

#include <QRandomGenerator>

namespace platform::qt {

double QtRandomNumbers::next() { return QRandomGenerator::global()->generateDouble(); }

}  // namespace platform::qt
