#include "app/menu_bar.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QTextEdit>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/failures.h"
#include "app/web_pages.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_platform.h"
#include "vazo_version.h"
#include "windows/shared/close_guard.h"

namespace {

using Role = MenuBar1::Role;
using Entry = MenuBar1::Entry;

constexpr Role C = Role::Command;
constexpr Role S = Role::Separator;

const std::vector<Entry>& fileMenu() {
  static const std::vector<Entry> t = {
      {"FileMenu", "", "&File", "", Role::Title},
      {"NewFirstTime", "FileMenu", "New (for first time users)...", "Cmd+N", C},
      {"NewWithImport", "FileMenu", "New (with import from previous year)...", "", C},
      {"FileOpen", "FileMenu", "Open...", "Cmd+O", C},
      {"UntitledSeparator", "FileMenu", "-", "", S},
      {"FileClose", "FileMenu", "Close", "Cmd+W", C},
      {"UntitledSeparator0", "FileMenu", "-", "", S},
      {"BackupItem", "FileMenu", "Backup Vazoduzaz Ave data...", "", C},
      {"UntitledSeparator10", "FileMenu", "-", "", S},
      {"FileExportMonthlyList", "FileMenu", "Export Monthly List...", "", C},
      {"FileImportMonthlyList", "FileMenu", "Import Monthly List...", "", C},
      {"UntitledSeparator4", "FileMenu", "-", "", S},
      {"FileVisitVuduridozTutorialOnline", "FileMenu", "Visit Vazoduzaz Ave Tutorial Online...",
       "", C},
      {"FileVisitAuthorsWebSite", "FileMenu", "Visit Author's Web Site...", "", C},
      {"FileVisitAmazon", "FileMenu", app::web::kStoreCaption, "", C},
      {"UntitledSeparator2", "FileMenu", "-", "", S},
      {"FilePageSetup", "FileMenu", "Page Setup...", "", C},
      {"FilePrint", "FileMenu", "Print Monthly List...", "Cmd+P", C},
      {"FilePrintAll", "FileMenu", "Print All Months (End-of-Year)...", "", C},
      {"UntitledSeparator3", "FileMenu", "-", "", S},
      {"FileQuit", "FileMenu", "&Quit", "Cmd+Q", Role::Quit},
  };
  return t;
}

const std::vector<Entry>& editMenu() {
  static const std::vector<Entry> t = {
      {"EditMenu", "", "&Edit", "", Role::Title},
      {"EditUndo", "EditMenu", "&Undo", "Cmd+Z", Role::TextEdit},
      {"UntitledMenu1", "EditMenu", "-", "", S},
      {"EditCut", "EditMenu", "Cu&t", "Cmd+X", Role::TextEdit},
      {"EditCopy", "EditMenu", "&Copy", "Cmd+C", Role::TextEdit},
      {"EditPaste", "EditMenu", "&Paste", "Cmd+V", Role::TextEdit},
      {"EditClear", "EditMenu", "&Delete", "", Role::TextEdit},
      {"UntitledMenu0", "EditMenu", "-", "", S},
      {"EditSelectAll", "EditMenu", "Select &All", "Cmd+A", Role::TextEdit},
      {"AboutMenuItem", "EditMenu", "About Vazoduzaz Ave...", "", Role::About},
      {"EditPreferences", "EditMenu", "Preferences...", "", Role::Preferences},
  };
  return t;
}

const std::vector<Entry>& utilityMenu() {
  static const std::vector<Entry> t = [] {
    std::vector<Entry> u = {
        {"UtilityMenu", "", "&Utility", "", Role::Title},
        {"CompanyAndTaxItem", "UtilityMenu", "Company Name and Tax Information...", "", C},
        {"AccountsItem", "UtilityMenu", "Accounts...", "Cmd+K", C},
        {"ReportsItem", "UtilityMenu", "Reports and Transactions Search...", "Cmd+R", C},
        {"BottomLineItem", "UtilityMenu", "Bottom Line Report (End-of-Year)...", "Cmd+B", C},
        {"NotesItem", "UtilityMenu", "Notes...", "Cmd+L", C},
        {"PeruseItem", "UtilityMenu", "Peruse Vazoduzaz Ave Documents...", "", C},
        {"UntitledSeparator13", "UtilityMenu", "-", "", S},
        {"InvoiceInfoItem", "UtilityMenu", "Invoice Company Info...", "", C},
        {"InvoiceShadingsItem", "UtilityMenu", "Invoice Shadings...", "", C},
        {"InvoiceItem", "UtilityMenu", "Invoice Printer...", "Cmd+I", C},
        {"CheckPrinterItem", "UtilityMenu", "Check Printer...", "", C},
        {"UntitledSeparator12", "UtilityMenu", "-", "", S},
        {"MileageSettingsItem", "UtilityMenu", "Mileage Settings...", "", C},
        {"MileageItem", "UtilityMenu", "Mileage Entry...", "Cmd+J", C},
        {"MileagePrintoutItem", "UtilityMenu", "Mileage Printout (End-of-Year)...", "", C},
        {"UntitledSeparator5", "UtilityMenu", "-", "", S},
        {"FindItem", "UtilityMenu", "Find...", "Cmd+F", C},
        {"FindAgainItem", "UtilityMenu", "Find Again", "Cmd+G", C},
        {"UntitledSeparator6", "UtilityMenu", "-", "", S},
        {"MoveSelectedMenuItem", "UtilityMenu", "Move Selected Item to...", "", Role::Submenu},
    };
    static const char* const kMove[12] = {"Move1Item", "Move2Item",  "Move3Item",  "Move4Item",
                                          "Move5Item", "Move6Item",  "Move7Item",  "Move8Item",
                                          "Move9Item", "Move10Item", "Move11Item", "Move12Item"};
    static const char* const kCopy[12] = {"Copy1Item", "Copy2Item",  "Copy3Item",  "Copy4Item",
                                          "Copy5Item", "Copy6Item",  "Copy7Item",  "Copy8Item",
                                          "Copy9Item", "Copy10Item", "Copy11Item", "Copy12Item"};
    for (const char* name : kMove) u.push_back({name, "MoveSelectedMenuItem", "Untitled", "", C});
    u.push_back({"CopySelectedMenuItem", "UtilityMenu", "Copy Selected Item to...", "",
                 Role::Submenu});
    for (const char* name : kCopy) u.push_back({name, "CopySelectedMenuItem", "Untitled", "", C});
    const std::vector<Entry> rest = {
        {"SortItem", "UtilityMenu", "Sort Monthly Items by", "", Role::Submenu},
        {"SortByDateItem", "SortItem", "Date", "Cmd+Control+1", C},
        {"SortByCommentItem", "SortItem", "Comment", "Cmd+Control+2", C},
        {"SortByChecknumItem", "SortItem", "Payment Type", "Cmd+Control+3", C},
        {"SortByAccountItem", "SortItem", "Account Number", "Cmd+Control+4", C},
        {"SortByAmountItem", "SortItem", "Amount", "Cmd+Control+5", C},
        {"SortByTypeItem", "SortItem", "Type (Expense/Income)", "Cmd+Control+6", C},
        {"UntitledSeparator11", "UtilityMenu", "-", "", S},
        {"ShowHideItem", "UtilityMenu", "Toggle: Shrink/Restore Comment Field", "Cmd+T", C},
        {"FlyCheckItem", "UtilityMenu", "Toggle: Show OnTheFly or Checkmark Totals",
         "Cmd+Control+T", C},
        {"UntitledSeparator7", "UtilityMenu", "-", "", S},
        {"CustomizeCommentsItem", "UtilityMenu", "Customize Auto-Comments...", "", C},
        {"CustomizePaymentItem", "UtilityMenu", "Customize Auto-PaymentTypes...", "", C},
        {"CustomizeColorsItem", "UtilityMenu", "Customize Monthly Colors...", "", C},
        {"UntitledSeparator8", "UtilityMenu", "-", "", S},
        {"PrintInterimItem", "UtilityMenu", "Print Interim Forms...", "", C},
        {"OldInterimItem", "UtilityMenu", "Print (old) Interim Forms", "", Role::Submenu},
        {"PrintIEEFItem", "OldInterimItem", "Print (old) Interim Expense Entry Form...", "", C},
        {"PrintIIEFItem", "OldInterimItem", "Print (old) Interim Income Entry Form...", "", C},
        {"PrintFYIEIEFItem", "OldInterimItem",
         "Print (old) Full Year Interim Expense/Income Entry Forms...", "", C},
        {"PrintIMFItem", "OldInterimItem", "Print (old) Interim Mileage Form...", "", C},
        {"UntitledSeparator9", "UtilityMenu", "-", "", S},
        {"RestoreWindowsItem", "UtilityMenu", "Restore Default Window Positions...", "", C},
        {"ConvertItem710", "UtilityMenu", "Convert Vazoduzaz Ave v7 Document to v" VAZO_VERSION_MAJOR_TEXT "...", "", C},
        {"ConvertItem810", "UtilityMenu", "Convert Vazoduzaz Ave v8 Document to v" VAZO_VERSION_MAJOR_TEXT "...", "", C},
        {"Convertitem910", "UtilityMenu", "Convert Vazoduzaz Ave v9 Document to v" VAZO_VERSION_MAJOR_TEXT "...", "", C},
    };
    u.insert(u.end(), rest.begin(), rest.end());
    return u;
  }();
  return t;
}

const std::vector<Entry>& monthMenu() {
  static const std::vector<Entry> t = {
      {"MonthMenu", "", "&Month", "", Role::Title},
      {"Month1", "MonthMenu", "January", "Cmd+1", C},
      {"Month2", "MonthMenu", "February", "Cmd+2", C},
      {"Month3", "MonthMenu", "March", "Cmd+3", C},
      {"Month4", "MonthMenu", "April", "Cmd+4", C},
      {"Month5", "MonthMenu", "May", "Cmd+5", C},
      {"Month6", "MonthMenu", "June", "Cmd+6", C},
      {"Month7", "MonthMenu", "July", "Cmd+7", C},
      {"Month8", "MonthMenu", "August", "Cmd+8", C},
      {"Month9", "MonthMenu", "September", "Cmd+9", C},
      {"Month10", "MonthMenu", "October", "Cmd+0", C},
      {"Month11", "MonthMenu", "November", "Cmd+-", C},
      {"Month12", "MonthMenu", "December", "Cmd+=", C},
  };
  return t;
}

const std::vector<Entry>& helpMenu() {
  static const std::vector<Entry> t = {
      {"HelpMenu", "", "&Help", "", Role::Title},
      {"VevuVezadozevOzod", "HelpMenu", "Vazoduzaz Ave Help...", "", C},
      {"AboutItem", "HelpMenu", "About Vazoduzaz Ave...", "", C},
  };
  return t;
}

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

MenuBar1& MenuBar1::instance() {
  // Made on first use and kept to the end of the process: its menus must not
  // be destroyed after the QApplication.
  static MenuBar1* bar = new MenuBar1(Placing::WhenNeeded);
  return *bar;
}

MenuBar1::MenuBar1(Placing placing) {
  Constructor();
  if (placing == Placing::Now) placeItems();
  else qApp->installEventFilter(this);  // until the items are in their menus
}

void MenuBar1::placeItems() {
  if (unplaced_.empty()) return;
  qApp->removeEventFilter(this);
  for (const auto& [menu, action] : std::exchange(unplaced_, {})) menu->addAction(action);
}

MenuBar1::~MenuBar1() {
  for (QMenu* m : ownedMenus_) delete m;
}

const std::vector<MenuBar1::Entry>& MenuBar1::entries() {
  static const std::vector<Entry> all = [] {
    std::vector<Entry> v;
    for (const auto* t : {&fileMenu(), &editMenu(), &utilityMenu(), &monthMenu(), &helpMenu()})
      v.insert(v.end(), t->begin(), t->end());
    return v;
  }();
  return all;
}

void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

void MenuBar1::Untitled0() { build(fileMenu()); }
void MenuBar1::Untitled1() { build(editMenu()); }
void MenuBar1::Untitled2() { build(utilityMenu()); }
void MenuBar1::Untitled3() { build(monthMenu()); }
void MenuBar1::Untitled4() { build(helpMenu()); }

void MenuBar1::build(const std::vector<Entry>& table) {
  for (const Entry& e : table) {
    const QString caption = QString::fromUtf8(e.caption);
    const QString name = QString::fromUtf8(e.name);
    QAction* action = nullptr;
    QMenu* added = nullptr;  // the menu that takes an item once it is made
    if (e.role == Role::Title) {
      auto* m = new QMenu(caption);
      ownedMenus_.push_back(m);
      menus_.push_back(m);
      menuByName_[e.name] = m;
      action = m->menuAction();
      connect(m, &QMenu::aboutToShow, this, [this, m] {
        placeItems();
        emit aboutToShowMenu();
        if (m == menu("EditMenu")) updateTextEditItems();
      });
    } else {
      QMenu* parent = menu(e.parent);
      if (!parent) throw app::NilObjectException(std::string("no menu ") + e.parent);
      if (e.role == Role::Submenu) {
        auto* m = new QMenu(caption);
        ownedMenus_.push_back(m);
        menuByName_[e.name] = m;
        action = m->menuAction();
        added = parent;
        connect(m, &QMenu::aboutToShow, this, &MenuBar1::aboutToShowMenu);
      } else if (e.role == Role::Separator) {
        action = new QAction(parent);
        action->setSeparator(true);
        added = parent;
      } else {
        // Made whole before its menu holds it: each change to an item in a
        // menu is told to the menu.
        action = new QAction(caption, parent);
        added = parent;
        // The roles that move an item to the application's own menu on a
        // desktop that has one; every other item keeps Qt's default, which
        // moves nothing here (and setting it costs an event per item).
        if (e.role == Role::Quit) action->setMenuRole(QAction::QuitRole);
        else if (e.role == Role::About) action->setMenuRole(QAction::AboutRole);
        else if (e.role == Role::Preferences) action->setMenuRole(QAction::PreferencesRole);
        if (*e.shortcut) action->setShortcuts(shortcutsOf(e.shortcut));
        action->installEventFilter(this);
        if (e.role == Role::TextEdit) {
          connect(action, &QAction::triggered, this, [this, name] { performTextEdit(name); });
        } else {
          connect(action, &QAction::triggered, this, [this, name] { emit commandChosen(name); });
        }
      }
    }
    action->setObjectName(name);
    // The application menu's About has no menu of its own on this desktop:
    // Help > About serves, so the Edit menu's copy is kept but not shown.
    action->setVisible(e.role != Role::About);
    action->setEnabled(true);
    if (added) unplaced_.emplace_back(added, action);
    items_[e.name] = action;
    roles_[action] = e.role;
  }
}

QMenuBar* MenuBar1::makeMenuBar(QWidget* window) {
  auto* bar = new QMenuBar(window);
  std::vector<QPointer<QMenu>> shared;
  for (QMenu* m : menus_) {
    bar->addMenu(m);
    shared.emplace_back(m);
  }
  // Assistive technology keeps one interface per menu title, tied to the
  // first bar that showed it.  When that bar goes (a help or report window
  // closes), drop those interfaces so the remaining bars build their own;
  // otherwise their menu titles turn into dead entries for a screen reader.
  QObject::connect(bar, &QObject::destroyed, [shared] {
    for (const QPointer<QMenu>& m : shared) {
      if (!m) continue;
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m->menuAction()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
  });
  return bar;
}

QAction* MenuBar1::find(std::string_view name) const {
  auto it = items_.find(std::string(name));
  return it == items_.end() ? nullptr : it->second;
}

QAction& MenuBar1::item(std::string_view name) const {
  QAction* a = find(name);
  if (!a) throw app::NilObjectException("no menu item " + std::string(name));
  return *a;
}

QMenu* MenuBar1::menu(std::string_view name) const {
  auto it = menuByName_.find(std::string(name));
  return it == menuByName_.end() ? nullptr : it->second;
}

MenuBar1::Role MenuBar1::roleOf(const QAction* action) const {
  auto it = roles_.find(action);
  if (it == roles_.end()) throw app::NilObjectException("not an item of the menu bar");
  return it->second;
}

QString MenuBar1::nameOf(const QAction* action) {
  return action ? action->objectName() : QString();
}

QString MenuBar1::toQtShortcut(std::string_view shortcut) {
  // Modifier words, then the key after the last "+" ("Cmd+-" is Ctrl and minus).
  const QString s = toQ(shortcut);
  if (s.isEmpty()) return s;
  const qsizetype cut = s.size() > 1 ? s.lastIndexOf('+', s.size() - 2) : -1;
  const QString key = cut < 0 ? s : s.mid(cut + 1);
  QStringList mods;
  if (cut > 0) {
    for (const QString& word : s.left(cut).split('+')) {
      if (word == "Cmd") mods << "Ctrl";
      else if (word == "Option") mods << "Alt";
      else if (word == "Control") mods << "Shift";
      else if (word == "Shift") mods << "Shift";
    }
  }
  // Qt wants the modifiers in the order Ctrl, Shift, Alt.
  QStringList ordered;
  for (const char* m : {"Ctrl", "Shift", "Alt"})
    if (mods.contains(m)) ordered << m;
  ordered << key;
  return ordered.join('+');
}

// The editing entries work on whichever text field has the focus.
namespace {

QWidget* focusedTextField() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return nullptr;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->findChild<QLineEdit*>();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
      qobject_cast<QPlainTextEdit*>(w))
    return w;
  return nullptr;
}

struct TextState {
  bool readOnly = true, hasSelection = false, canUndo = false, hasText = false;
};

TextState textState(QWidget* w) {
  TextState s;
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    s.readOnly = line->isReadOnly();
    s.hasSelection = line->hasSelectedText();
    s.canUndo = line->isUndoAvailable();
    s.hasText = !line->text().isEmpty();
  } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
    s.readOnly = edit->isReadOnly();
    s.hasSelection = edit->textCursor().hasSelection();
    s.canUndo = edit->document()->isUndoAvailable();
    s.hasText = !edit->document()->isEmpty();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    s.readOnly = plain->isReadOnly();
    s.hasSelection = plain->textCursor().hasSelection();
    s.canUndo = plain->document()->isUndoAvailable();
    s.hasText = !plain->document()->isEmpty();
  }
  return s;
}

// Whether `action` can be reached in a menu bar of a window no box holds.
// The editing commands act on the field with the keyboard, which is a box's
// while a box stands: chosen in the menu bar of a window behind the box (an
// assistive tool opens its menus), they must not reach it.
bool reachable(const QAction* action) {
  for (QObject* holder : action->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(holder))
      for (QObject* bar : menu->menuAction()->associatedObjects())
        if (auto* b = qobject_cast<QMenuBar*>(bar); b && !windows::heldbehindbox(b)) return true;
  return false;
}

}  // namespace

void MenuBar1::updateTextEditItems() {
  QWidget* w = focusedTextField();
  const TextState s = w ? textState(w) : TextState{};
  item("EditUndo").setEnabled(w && !s.readOnly && s.canUndo);
  item("EditCut").setEnabled(w && !s.readOnly && s.hasSelection);
  item("EditCopy").setEnabled(w && s.hasSelection);
  // The clipboard is asked only where a paste could go.
  item("EditPaste").setEnabled(w && !s.readOnly && platform::qt::clipboardholdstext());
  item("EditClear").setEnabled(w && !s.readOnly && s.hasSelection);
  item("EditSelectAll").setEnabled(w && s.hasText);
}

void MenuBar1::performTextEdit(const QString& name) {
  QWidget* w = focusedTextField();
  if (!w) return;
  // Behind a box, as every other command of the menu bar.
  if (windows::heldbehindbox(w) || (windows::heldbehindbox(nullptr) && !reachable(&item(name.toStdString())))) {
    platform::beep();
    return;
  }
  if (name == "EditClear") {
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      if (line->hasSelectedText() && !line->isReadOnly()) line->del();
    } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
      if (!edit->isReadOnly()) edit->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
      if (!plain->isReadOnly()) plain->textCursor().removeSelectedText();
    }
    return;
  }
  static const std::unordered_map<std::string, const char*> kEditSlots = {
      {"EditUndo", "undo"}, {"EditCut", "cut"}, {"EditCopy", "copy"},
      {"EditPaste", "paste"}, {"EditSelectAll", "selectAll"}};
  auto it = kEditSlots.find(name.toStdString());
  if (it != kEditSlots.end()) QMetaObject::invokeMethod(w, it->second);
}

void MenuBar1::setItemText(std::string_view name, std::string_view text) {
  item(name).setText(toQ(text));
}

void MenuBar1::setItemShortcut(std::string_view name, std::string_view shortcut) {
  item(name).setShortcuts(shortcutsOf(shortcut));
}

namespace {

// The keys of a shortcut whose key is one printable character ("Cmd+Control+1",
// "Cmd+-"), made without QKeySequence's parser, whose tables of key names
// cost more than the whole menu bar at start-up; nothing for any other.
std::optional<QKeyCombination> onecharacterkeys(std::string_view shortcut) {
  const size_t cut = shortcut.size() > 1 ? shortcut.rfind('+', shortcut.size() - 2) : std::string_view::npos;
  const std::string_view key = cut == std::string_view::npos ? shortcut : shortcut.substr(cut + 1);
  if (key.size() != 1 || key[0] <= ' ' || key[0] > '~') return std::nullopt;
  Qt::KeyboardModifiers mods;
  for (std::string_view words = cut == std::string_view::npos ? std::string_view() : shortcut.substr(0, cut);
       !words.empty();) {
    const size_t plus = std::min(words.find('+'), words.size());
    const std::string_view word = words.substr(0, plus);
    if (word == "Cmd") mods |= Qt::ControlModifier;
    else if (word == "Option") mods |= Qt::AltModifier;
    else if (word == "Control" || word == "Shift") mods |= Qt::ShiftModifier;
    words.remove_prefix(std::min(plus + 1, words.size()));
  }
  // A letter's key is its capital, as Qt names keys.
  const char c = key[0] >= 'a' && key[0] <= 'z' ? char(key[0] - 'a' + 'A') : key[0];
  return QKeyCombination(mods, Qt::Key(c));
}

}  // namespace

QList<QKeySequence> MenuBar1::shortcutsOf(std::string_view shortcut) {
  const std::optional<QKeyCombination> quick = onecharacterkeys(shortcut);
  const QKeySequence plain = quick ? QKeySequence(*quick) : QKeySequence(toQtShortcut(shortcut));
  if (plain.isEmpty()) return {};
  QList<QKeySequence> keys{plain};
  // A shortcut that holds Ctrl and Shift already has no room for the
  // Ctrl+Shift way to a command's wider variant: Alt added to it reaches it.
  const QKeyCombination combo = plain[0];
  if (platform::ctrlshiftforoption(platform::qt::heldkeysof(combo.keyboardModifiers())) &&
      !(combo.keyboardModifiers() & Qt::AltModifier))
    keys << QKeySequence(QKeyCombination(combo.keyboardModifiers() | Qt::AltModifier, combo.key()));
  return keys;
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event) {
  // A key that may be an item's shortcut finds the items in their menus:
  // an item answers to its keys only there.
  if (event->type() == QEvent::ShortcutOverride && !unplaced_.empty()) placeItems();
  if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
  // A command started by its shortcut runs with the shortcut's own modifier
  // keys set aside: Ctrl+Shift+1 sorts the month shown, not every month.
  auto* action = qobject_cast<QAction*>(watched);
  if (!action || action->shortcut().isEmpty()) return QObject::eventFilter(watched, event);
  const platform::ShortcutKeys own(platform::qt::heldkeysof(QGuiApplication::keyboardModifiers()),
                                   platform::qt::heldkeysof(action->shortcut()[0].keyboardModifiers()));
  static_cast<QObject*>(action)->event(event);
  return true;
}

void MenuBar1::setItemChecked(std::string_view name, bool checked) {
  // Only a checked item shows a check box; a user's choice never toggles it.
  QAction& a = item(name);
  a.setCheckable(checked);
  a.setChecked(checked);
}

void MenuBar1::setItemEnabled(std::string_view name, bool enabled) {
  item(name).setEnabled(enabled);
}

bool MenuBar1::itemEnabled(std::string_view name) const { return item(name).isEnabled(); }
