// What the desktop's clipboard holds, as far as the menus need to know it:
// whether there is text to paste.  The clipboard is asked once after each
// change it tells of (QClipboard::dataChanged), and only when someone wants
// to know, never while it stands: on X the asking is a conversation with the
// program that holds it, whose answer wakes the event loop again.
#pragma once

#include <functional>

class QObject;

namespace platform::qt {

// True when the clipboard offers text (of any length).
bool clipboardholdstext();

// Calls `then` after each change of the clipboard, for as long as `owner`
// lives.
void whenclipboardchanges(QObject* owner, std::function<void()> then);

}  // namespace platform::qt
