#include "platform/qt/qt_bell.h"

#include <QApplication>
#include <QLibrary>
#include <cstdint>
#include <utility>

namespace platform::qt {
namespace {

// The few entry points of libcanberra called here.  Their property lists are
// pairs of UTF-8 key and value, ended by a null pointer; 0 is success.
struct CanberraContext;
using CanberraCreate = int (*)(CanberraContext** context);
using CanberraChangeProps = int (*)(CanberraContext* context, ...);
using CanberraPlay = int (*)(CanberraContext* context, uint32_t id, ...);

constexpr const char* kEnd = nullptr;

}  // namespace

Bell::Bell(Loader load, std::function<void()> fallback)
    : load_(std::move(load)), fallback_(std::move(fallback)) {}

void Bell::ring() {
  if (!loaded_) {
    loaded_ = true;
    if (load_) sound_ = load_();
  }
  if (sound_ && sound_("bell")) return;
  if (fallback_) fallback_();
}

EventSound loadcanberra() {
  auto* library = new QLibrary(QStringLiteral("canberra"), 0);  // held for the rest of the run
  const auto create = reinterpret_cast<CanberraCreate>(library->resolve("ca_context_create"));
  const auto change = reinterpret_cast<CanberraChangeProps>(library->resolve("ca_context_change_props"));
  const auto play = reinterpret_cast<CanberraPlay>(library->resolve("ca_context_play"));
  CanberraContext* context = nullptr;
  if (!create || !change || !play || create(&context) != 0 || !context) {
    delete library;
    return {};
  }
  // The name the sound server shows for the program's sounds.
  const QByteArray name = QApplication::applicationDisplayName().toUtf8();
  change(context, "application.name", name.constData(), kEnd);
  return [play, context](const char* id) {
    // Kept by the sound server once played: the next refusal sounds at once.
    return play(context, 0, "event.id", id, "canberra.cache-control", "permanent", kEnd) == 0;
  };
}

void xbell() { QApplication::beep(); }

}  // namespace platform::qt
