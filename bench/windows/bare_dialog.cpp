/*
 * Turns an open dialog into a list of closures that can build plain Qt copies of its controls
 * again and again. copyof walks the dialog's direct children and hands each visible one to the
 * maker for its kind, which reads the control's values at once and returns a closure holding them.
 * BareDialog::make later runs those closures, in order, on a new QDialog. The closures keep values
 * and no pointers to the original controls, so the recipe can outlive the dialog it was taken
 * from. Layouts and signal connections are not carried over: each control stands at the place read
 * when the copy was taken.
 */
#include "bare_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>
#include <optional>

namespace bench {
namespace {

// What every control keeps: its place, its font and colours where the
// program set them, whether it is on, and whether it holds the keyboard.
struct Common {
  QRect at;
  std::optional<QFont> font;
  std::optional<QPalette> palette;
  bool enabled = true;
  bool focused = false;

  // WA_SetFont and WA_SetPalette tell a font or palette set on the widget itself from one it
  // inherits; an inherited one stays empty here, so the copy inherits in its turn. hasFocus() is
  // true only in the active window, so the window's own focusWidget() is asked too.
  explicit Common(const QWidget* w)
      : at(w->geometry()),
        font(w->testAttribute(Qt::WA_SetFont) ? std::optional<QFont>(w->font()) : std::nullopt),
        palette(w->testAttribute(Qt::WA_SetPalette) ? std::optional<QPalette>(w->palette()) : std::nullopt),
        enabled(w->isEnabled()),
        focused(w->hasFocus() || w->window()->focusWidget() == w) {}

  // The makers call this after setting their control's own contents. The dialog is not shown yet
  // at that point, so setFocus only marks which control gets the keyboard once the window is
  // active.
  void apply(QWidget* w) const {
    w->setGeometry(at);
    if (font) w->setFont(*font);
    if (palette) w->setPalette(*palette);
    if (!enabled) w->setEnabled(false);
    if (focused) w->setFocus();
  }
};

std::function<void(QDialog*)> label(const QLabel* l) {
  const Common c(l);
  const QString text = l->text();
  const bool wrap = l->wordWrap();
  const Qt::Alignment align = l->alignment();
  const QPixmap picture = l->pixmap();
  return [=](QDialog* d) {
    auto* w = new QLabel(text, d);
    w->setWordWrap(wrap);
    w->setAlignment(align);
    // A label holds either text or a picture, and setPixmap replaces the text given to the
    // constructor, so it is called only when there was a picture.
    if (!picture.isNull()) w->setPixmap(picture);
    c.apply(w);
  };
}

std::function<void(QDialog*)> field(const QLineEdit* f) {
  const Common c(f);
  const QString text = f->text();
  const Qt::Alignment align = f->alignment();
  const int longest = f->maxLength();
  // Only whether something is selected is kept, not which part: the copy selects its whole text.
  const bool selected = f->hasSelectedText();
  return [=](QDialog* d) {
    auto* w = new QLineEdit(text, d);
    w->setAlignment(align);
    w->setMaxLength(longest);
    c.apply(w);
    if (selected) w->selectAll();
  };
}

std::function<void(QDialog*)> combo(const QComboBox* b) {
  const Common c(b);
  QStringList items;
  for (int i = 0; i < b->count(); ++i) items << b->itemText(i);
  const bool editable = b->isEditable();
  const int current = b->currentIndex();
  const QString text = b->currentText();
  return [=](QDialog* d) {
    auto* w = new QComboBox(d);
    w->setEditable(editable);
    w->addItems(items);
    // Adding items to an empty box makes the first one current, so the index is set afterwards; -1
    // puts it back to no choice.
    w->setCurrentIndex(current);
    // Must follow setCurrentIndex, which writes the chosen item's text into the edit line. With
    // index 1 and "Loan" typed over it, item 1's text goes in first and "Loan" then replaces it.
    if (editable) w->setEditText(text);
    c.apply(w);
  };
}

std::function<void(QDialog*)> button(const QPushButton* b) {
  const Common c(b);
  const QString text = b->text();
  const bool isdefault = b->isDefault(), autodefault = b->autoDefault();
  return [=](QDialog* d) {
    auto* w = new QPushButton(text, d);
    // A push button inside a QDialog is auto-default unless told otherwise, so the value is set
    // even when it is false.
    w->setAutoDefault(autodefault);
    w->setDefault(isdefault);
    c.apply(w);
  };
}

std::function<void(QDialog*)> checkbox(const QCheckBox* b) {
  const Common c(b);
  const QString text = b->text();
  const bool checked = b->isChecked();
  return [=](QDialog* d) {
    auto* w = new QCheckBox(text, d);
    w->setChecked(checked);
    c.apply(w);
  };
}

std::function<void(QDialog*)> line(const QFrame* f) {
  const Common c(f);
  const QFrame::Shape shape = f->frameShape();
  const QFrame::Shadow shadow = f->frameShadow();
  return [=](QDialog* d) {
    auto* w = new QFrame(d);
    w->setFrameShape(shape);
    w->setFrameShadow(shadow);
    c.apply(w);
  };
}

// One top-level line of a tree as plain values, since the original item is gone with its dialog
// when the copy is built.
struct Row {
  QStringList texts;
  std::optional<Qt::CheckState> check;
};

// Reads the top-level items only; children of an item are not copied.
std::function<void(QDialog*)> tree(const QTreeWidget* t) {
  const Common c(t);
  QStringList heading;
  for (int col = 0; col < t->columnCount(); ++col) heading << t->headerItem()->text(col);
  std::vector<int> widths;
  for (int col = 0; col < t->columnCount(); ++col) widths.push_back(t->columnWidth(col));
  std::vector<Row> rows;
  for (int r = 0; r < t->topLevelItemCount(); ++r) {
    const QTreeWidgetItem* item = t->topLevelItem(r);
    Row row;
    for (int col = 0; col < t->columnCount(); ++col) row.texts << item->text(col);
    if (item->flags() & Qt::ItemIsUserCheckable) row.check = item->checkState(0);
    rows.push_back(row);
  }
  const bool noheading = t->isHeaderHidden(), decorated = t->rootIsDecorated(), uniform = t->uniformRowHeights();
  const Qt::ScrollBarPolicy vertical = t->verticalScrollBarPolicy(), horizontal = t->horizontalScrollBarPolicy();
  // -1 when there is no current item, and also when the current one is a child, which
  // indexOfTopLevelItem does not find.
  const int current = t->currentItem() ? t->indexOfTopLevelItem(t->currentItem()) : -1;
  return [=](QDialog* d) {
    auto* w = new QTreeWidget(d);
    w->setRootIsDecorated(decorated);
    w->setUniformRowHeights(uniform);
    w->setVerticalScrollBarPolicy(vertical);
    w->setHorizontalScrollBarPolicy(horizontal);
    w->setColumnCount(int(heading.size()));
    w->setHeaderLabels(heading);
    w->setHeaderHidden(noheading);
    QList<QTreeWidgetItem*> items;
    for (const Row& row : rows) {
      auto* item = new QTreeWidgetItem(row.texts);
      if (row.check) item->setCheckState(0, *row.check);
      items.append(item);
    }
    // The rows go in with one call, so the view handles one insertion and not one for each row.
    // The tree owns the items from here on.
    w->addTopLevelItems(items);
    for (size_t col = 0; col < widths.size(); ++col) w->setColumnWidth(int(col), widths[col]);
    // Needs the rows in place, as topLevelItem looks the row up in the new tree.
    if (current >= 0) w->setCurrentItem(w->topLevelItem(current));
    c.apply(w);
  };
}

std::function<void(QDialog*)> table(const QTableWidget* t) {
  const Common c(t);
  const int rowcount = t->rowCount(), columns = t->columnCount();
  QStringList heading;
  for (int col = 0; col < columns; ++col)
    heading << (t->horizontalHeaderItem(col) ? t->horizontalHeaderItem(col)->text() : QString());
  std::vector<int> widths;
  for (int col = 0; col < columns; ++col) widths.push_back(t->columnWidth(col));
  std::vector<QStringList> cells;
  for (int r = 0; r < rowcount; ++r) {
    QStringList row;
    // A table cell may have no item at all; it is read as an empty text.
    for (int col = 0; col < columns; ++col) row << (t->item(r, col) ? t->item(r, col)->text() : QString());
    cells.push_back(row);
  }
  const bool across = t->horizontalHeader()->isVisible(), down = t->verticalHeader()->isVisible();
  const int rowheight = t->verticalHeader()->defaultSectionSize();
  const bool grid = t->showGrid();
  const Qt::ScrollBarPolicy vertical = t->verticalScrollBarPolicy(), horizontal = t->horizontalScrollBarPolicy();
  return [=](QDialog* d) {
    auto* w = new QTableWidget(rowcount, columns, d);
    w->setHorizontalHeaderLabels(heading);
    w->horizontalHeader()->setVisible(across);
    w->verticalHeader()->setVisible(down);
    w->verticalHeader()->setDefaultSectionSize(rowheight);
    w->setShowGrid(grid);
    w->setVerticalScrollBarPolicy(vertical);
    w->setHorizontalScrollBarPolicy(horizontal);
    // Empty cells get no item, so the copy makes objects only for cells that show text.
    for (int r = 0; r < rowcount; ++r)
      for (int col = 0; col < columns; ++col)
        if (!cells[size_t(r)][col].isEmpty()) w->setItem(r, col, new QTableWidgetItem(cells[size_t(r)][col]));
    for (size_t col = 0; col < widths.size(); ++col) w->setColumnWidth(int(col), widths[col]);
    c.apply(w);
  };
}

// A control that draws itself: the picture it drew.
std::function<void(QDialog*)> picture(QWidget* canvas) {
  const Common c(canvas);
  // grab() paints the widget together with its children, so a composite control ends up whole in a
  // single picture.
  const QPixmap drawn = canvas->grab();
  return [=](QDialog* d) {
    auto* w = new QLabel(d);
    w->setPixmap(drawn);
    c.apply(w);
  };
}

}  // namespace

// Every call builds a fresh dialog, which the caller owns; the controls are its children and are
// deleted with it. They are created in recipe order, which also sets their default tab order and
// which lies on top where they overlap.
std::unique_ptr<QDialog> BareDialog::make(QWidget* parent) const {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(title);
  dialog->resize(size);
  for (const auto& control : controls) control(dialog.get());
  return dialog;
}

// Call it once the dialog is shown and laid out, because geometry, column widths and focus are
// read as they stand.
BareDialog copyof(const QDialog& dialog) {
  BareDialog bare{dialog.windowTitle(), dialog.size(), {}};
  for (QObject* child : dialog.children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Skips children that are not widgets, such as layouts, along with windows of their own and
    // controls hidden in the dialog.
    if (!w || w->isWindow() || !w->isVisibleTo(&dialog)) continue;
    // qobject_cast accepts subclasses too, so a class derived from one of these kinds is copied as
    // the plain Qt control. QFrame alone is matched by its exact class: a derived frame may draw
    // or hold more than a border, and so goes to picture with everything else.
    if (auto* b = qobject_cast<QPushButton*>(w)) bare.controls.push_back(button(b));
    else if (auto* b = qobject_cast<QCheckBox*>(w)) bare.controls.push_back(checkbox(b));
    else if (auto* b = qobject_cast<QComboBox*>(w)) bare.controls.push_back(combo(b));
    else if (auto* f = qobject_cast<QLineEdit*>(w)) bare.controls.push_back(field(f));
    else if (auto* l = qobject_cast<QLabel*>(w)) bare.controls.push_back(label(l));
    else if (auto* t = qobject_cast<QTreeWidget*>(w)) bare.controls.push_back(tree(t));
    else if (auto* t = qobject_cast<QTableWidget*>(w)) bare.controls.push_back(table(t));
    else if (w->metaObject() == &QFrame::staticMetaObject) bare.controls.push_back(line(static_cast<QFrame*>(w)));
    else bare.controls.push_back(picture(w));
  }
  return bare;
}

}  // namespace bench
