// The sound player, a module of its own (libvazo_sound.so) that the program
// loads on the first sound it plays: Qt Multimedia, its audio libraries and
// codecs stay out of start-up and out of a run without sounds.
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "resources/sound/sound_module.h"

extern "C" Q_DECL_EXPORT void vazo_play_sound(const char* url, float volume) {
  // One held effect per sound, shared by every caller: set its volume, then play.
  static QHash<QString, QPointer<QSoundEffect>> effects;
  const QString key = QString::fromUtf8(url);
  QPointer<QSoundEffect>& effect = effects[key];
  if (!effect) {
    effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl(key));
  }
  effect->setVolume(volume);
  effect->play();
}
