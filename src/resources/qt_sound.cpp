#include "resources/qt_sound.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QUrl>
#include <algorithm>

#include "resources/resources.h"
#include "resources/sound/sound_module.h"

namespace platform::qt {
namespace {

struct Module {
  bool tried = false;
  VazoPlaySound play = nullptr;
};

Module& module() {
  static Module m;
  return m;
}

// Beside the program (the build folder), else where it is installed.  A
// module that cannot be found or loaded leaves the program silent.
VazoPlaySound loadmodule() {
  Module& m = module();
  if (m.tried) return m.play;
  m.tried = true;
  const QStringList places = {
      QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kVazoSoundModuleFile),
      QStringLiteral(VAZO_SOUND_MODULE_INSTALLED)};
  for (const QString& place : places) {
    auto* library = new QLibrary(place);  // held for the rest of the run
    if (auto f = reinterpret_cast<VazoPlaySound>(library->resolve(kVazoPlaySoundSymbol))) {
      m.play = f;
      break;
    }
    delete library;
  }
  return m.play;
}

}  // namespace

void QtSounds::play(std::string_view name, int volume) {
  const QUrl source = res::sound(name);
  if (source.isEmpty()) return;
  VazoPlaySound playsound = loadmodule();
  if (!playsound) return;
  playsound(source.toString().toUtf8().constData(), float(std::clamp(volume, 0, 100)) / 100.0f);
}

bool QtSounds::moduleloaded() { return module().play != nullptr; }

}  // namespace platform::qt
