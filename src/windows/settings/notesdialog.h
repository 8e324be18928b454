// The notes dialog: the note of one fiscal month at a time, stepped with two
// arrows, saved, or deleted (with Alt held: all twelve).
#pragma once

#include <QPlainTextEdit>
#include <cstdint>

#include "windows/settings/settingsparts.h"
#include "windows/shared/ends_with_session.h"

class QPushButton;

namespace platform {
class Graphics;
}

namespace windows {
class CanvasWidget;
}

namespace settingswindows {

// A text area that takes at most 2,000 characters from the user: a key that
// would go past the limit is refused, a paste or a drop is cut.  Text set by
// the program is taken whole.
class NoteArea final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit NoteArea(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // The part of `insert` that fits in place of the selection.
  QString fitting(const QString& insert) const;
};

}  // namespace settingswindows

class NotesDialog final : public settingswindows::SettingsDialog, public windows::EndsWithSession {
  Q_OBJECT

 public:
  // Its controls carry their design names as object names (BigNotesCanvas,
  // NotesArea, LeftButton, RightButton, DeleteButton, SaveButton,
  // CancelButton).
  explicit NotesDialog(QWidget* parent = nullptr);

  int64_t mper = 1;                // the month shown
  bool notechangedflag = false;    // the text changed since it was loaded or saved

  // The banner: framed, in the month's colour, the month's name and " Notes".
  void BigNotesCanvas_Paint(platform::Graphics& g);

 public slots:
  void SaveButton_Action();
  void CancelButton_Action() override;
  void LeftButton_Action();
  void RightButton_Action();
  void NotesArea_TextChange();
  void DeleteButton_Action();
  // Every way of closing the dialog stores its frame.

 public:
  // The desktop ends the program: a changed note is saved as Yes in the
  // question saves it, and the dialog closes.
  void endforsession() override;

 private:
  void handlenewnotesmonth();
  void step(int64_t by);

  windows::CanvasWidget* banner_;
  QPushButton* leftButton_;
  QPushButton* rightButton_;
  settingswindows::NoteArea* area_;
  QPushButton* deleteButton_;
  QPushButton* saveButton_;
  QPushButton* cancelButton_;
};
