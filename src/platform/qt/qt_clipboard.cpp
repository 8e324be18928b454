#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <optional>
#include <utility>

namespace platform::qt {
namespace {

// What the clipboard was found to hold since its last change; nothing while
// it has not been asked since.
struct Heard {
  QPointer<QClipboard> clipboard;
  std::optional<bool> text;
};

Heard& heard() {
  static Heard h;
  QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
  if (h.clipboard != clipboard) {
    h = Heard{clipboard, std::nullopt};
    if (clipboard)
      QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { heard().text.reset(); });
  }
  return h;
}

}  // namespace

bool clipboardholdstext() {
  Heard& h = heard();
  if (!h.clipboard) return false;
  if (!h.text) {
    const QMimeData* data = h.clipboard->mimeData();
    h.text = data && data->hasText();
  }
  return *h.text;
}

void whenclipboardchanges(QObject* owner, std::function<void()> then) {
  if (!QGuiApplication::instance()) return;
  heard();  // its own notice first: what is then asked is asked afresh
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, owner, std::move(then));
}

}  // namespace platform::qt
