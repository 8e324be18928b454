/*
 * Gives the settings dialogs their common window frame and builds the widgets they share. Each
 * builder makes a widget under the given parent, places and names it and returns it; Qt deletes it
 * with that parent, so callers do not. filllist replaces the rows of a list, and selectedrows
 * reads the selection back as row numbers.
 */
#include "windows/settings/settingsparts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>

#include "document/drawing.h"
#include "platform/graphics.h"
#include "resources/resources.h"
#include "windows/shared/canvas_widget.h"

namespace settingswindows {

SettingsDialog::SettingsDialog(QWidget* parent, const char* objectName, const QString& title,
                               int width, int height, bool resizable)
    : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(title);
  // CustomizeWindowHint drops the default title-bar buttons, and only the title is asked for
  // again.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  if (resizable) {
    setMinimumSize(width, height);
    setMaximumSize(32000, 32000);
    resize(width, height);
  } else {
    setFixedSize(width, height);
  }
}

QComboBox* makepopup(QWidget* parent, const char* name, int l, int t, int w, int h,
                     const std::vector<std::string>& rows, QLabel* buddy) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setGeometry(l, t, w, h);
  combo->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  for (const auto& row : rows) combo->addItem(toq(row));
  // Adding the first row selected it; this undoes that, so a caller must choose the row to show.
  combo->setCurrentIndex(-1);
  if (buddy) {
    buddy->setBuddy(combo);
    combo->setAccessibleName(buddy->text());
  }
  return combo;
}

QLabel* makenote(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                 int h) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(l, t, w, h);
  label->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  // Keeps Qt from guessing at rich text, so a "<" in the text shows as written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QListWidget* makelist(QWidget* parent, const char* name, int l, int t, int w, int h) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(l, t, w, h);
  list->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setUniformItemSizes(true);
  return list;
}

void filllist(QListWidget* list, const std::vector<std::string>& rows) {
  list->clear();
  for (const auto& row : rows) list->addItem(toq(row));
  list->clearSelection();
}

// Walks from the top, so the numbers ascend: rows 3 and 1 selected give {1, 3}, and no selection
// gives an empty vector.
std::vector<int> selectedrows(const QListWidget* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

windows::CanvasWidget* makeheader(QWidget* parent, const char* picture, int l, int t, int w,
                                  int h) {
  auto* canvas = new windows::CanvasWidget(parent);
  canvas->setObjectName("Canvas1");
  canvas->setGeometry(l, t, w, h);
  // The handler runs long after this call, so it holds its own copy of the name and not the
  // caller's pointer.
  const std::string name = picture;
  canvas->setPaintHandler([name](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::picture(name), g.width(), g.height());
  });
  return canvas;
}

}  // namespace settingswindows
