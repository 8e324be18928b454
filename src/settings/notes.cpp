/*
 * Reads, limits, stores and empties the monthly notes in CXM::mydf, where month 1 sits at index 0.
 * Saving and deleting change the document in memory first, then write it, then tell the main
 * window to refresh. leavechangednote() goes through savenote() when the user answers Yes.
 */
#include "settings/notes.h"

#include <utility>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/views.h"

namespace settings {
namespace {

void repaintmainwindow() {
  platform::monthlyView().changed(platform::Changed::Banner | platform::Changed::Indicator);
}

// Bytes of the first `n` characters of a UTF-8 text.
size_t bytesofchars(std::string_view s, int64_t n) {
  // Each turn steps over one lead byte and then its continuation bytes (10xxxxxx), so a two-byte
  // letter counts as one character and is never split.
  size_t i = 0;
  for (int64_t c = 0; c < n && i < s.size(); ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

std::string showlinebreaks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      s += '\n';
      // The LF of a CRLF pair is skipped, or one break would show as two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      s += text[i];
    }
  }
  return s;
}

std::string getnote(int64_t month) {
  return showlinebreaks(CXM::domydef(std::as_const(CXM::mydf).notes(month - 1)));
}

std::string fitnote(std::string_view insert, int64_t length, int64_t selected) {
  // The selected characters make room: at length 1990 with 5 selected, 15 more fit. A loaded note
  // over the limit can make this negative, and then nothing is inserted.
  const int64_t room = kNoteLimit - (length - selected);
  if (room <= 0) return {};
  return std::string(insert.substr(0, bytesofchars(insert, room)));
}

std::string notebanner(int64_t month) { return CXM::getdstr(month) + " Notes"; }

CXM::Result savenote(int64_t month, std::string_view text) {
  // The note's field keeps each line break as CR.
  CXM::mydf.setnotes(month - 1, CXM::domyencoding(text));
  const CXM::Result saved = CXM::saveeverything();
  // Done even after a failed write, because the note in memory has changed either way.
  repaintmainwindow();
  return saved;
}

bool leavechangednote(int64_t month, std::string_view text, bool changed) {
  if (!changed) return true;
  switch (platform::dialogs().yesNoCancel(kNoteChangedWarning)) {
    case platform::Dialogs::Answer::Yes:
      // A failed write has told the user; the note stays in memory.
      CXM::alreadytold(savenote(month, text));
      return true;
    case platform::Dialogs::Answer::No:
      return true;
    case platform::Dialogs::Answer::Cancel:
      break;
  }
  return false;
}

bool deletenotes(int64_t month, bool all) {
  if (!CXM::yesnocancel(all ? kDeleteAllNotesQuestion : kDeleteNoteQuestion)) return false;
  if (all) {
    for (int64_t i = 0; i < 12; ++i) CXM::mydf.setnotes(i, "");
  } else {
    CXM::mydf.setnotes(month - 1, "");
  }
  CXM::alreadytold(CXM::savethemonth(true));
  repaintmainwindow();
  if (CXM::ps.soundeffects()) platform::sounds().play("deletesound", 50);
  // True even if the write failed: the notes are already empty in memory.
  return true;
}

void playmonthstep() {
  if (CXM::ps.soundeffects()) platform::sounds().play("ScoreClick", 25);
}

}  // namespace settings
