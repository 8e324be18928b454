// The program's one menu bar: File, Edit, Utility, Month and Help, built once
// from the tables in menu_bar.cpp.  Every window that carries a menu bar gets
// its own QMenuBar over the same shared menus and actions (makeMenuBar), so
// an item changed here changes in every window at once.  Items are reached by
// their unique names; the bar is also the program's platform::MenuView.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/views.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MenuBar1 final : public QObject, public platform::MenuView {
  Q_OBJECT

 public:
  // What an entry of the tables is.
  enum class Role {
    Title,        // a menu of the bar
    Command,      // a command bound by name to the application object
    Separator,    // caption "-"
    Submenu,      // the header of a submenu; carries no command
    Quit,         // the quit command (no handler of the program)
    About,        // the application's about command
    Preferences,  // the application's preferences command
    TextEdit,     // one of the six editing commands of the focused text field
  };

  struct Entry {
    const char* name;
    const char* parent;    // the menu or submenu it goes into; "" for a menu of the bar
    const char* caption;   // "&" marks the mnemonic; "-" is a separator
    const char* shortcut;  // "Cmd+O", "Cmd+Control+1"; "" for none
    Role role;
  };

  // When the items go into their menus.  Putting some two hundred items
  // into menus costs a start-up as much as a tenth of its window; until a
  // menu opens, a key is pressed or placeItems is called, every item stands
  // made (its text, state and keys settable) but in no menu.
  enum class Placing { Now, WhenNeeded };

  // The program's menu bar, built on first use, its items placed when needed
  // (the program places them after its first paint).
  static MenuBar1& instance();

  // A bar standing alone (tests build their own).
  explicit MenuBar1(Placing placing = Placing::Now);
  ~MenuBar1() override;

  // Puts every item not yet in its menu there, in the tables' order.
  void placeItems();

  // A new QMenuBar for `window` over the shared menus; the window owns it.
  QMenuBar* makeMenuBar(QWidget* window);

  // The five menus of the bar, in order.
  const std::vector<QMenu*>& menus() const { return menus_; }
  // The entry of that name anywhere in the bar (menu titles and submenu
  // headers included), or nullptr.
  QAction* find(std::string_view name) const;
  // The same, for a name that must exist (throws app::NilObjectException).
  QAction& item(std::string_view name) const;
  // The menu behind a menu title or a submenu header, or nullptr.
  QMenu* menu(std::string_view name) const;
  // The entry's role and name.
  Role roleOf(const QAction* action) const;
  static QString nameOf(const QAction* action);
  // Every entry of the tables, in building order.
  static const std::vector<Entry>& entries();

  // "Cmd+Control+T" -> Ctrl+Shift+T, "Option" -> Alt (Qt's portable text).
  static QString toQtShortcut(std::string_view shortcut);
  // The keys an entry answers to: its shortcut, and for a Ctrl+Shift one the
  // same with Alt, which runs the command's wider variant.
  static QList<QKeySequence> shortcutsOf(std::string_view shortcut);

  // Enables the six editing entries by the focused widget, as a desktop does
  // for its standard edit menu.
  void updateTextEditItems();

  // platform::MenuView
  void setItemText(std::string_view name, std::string_view text) override;
  void setItemShortcut(std::string_view name, std::string_view shortcut) override;
  void setItemChecked(std::string_view name, bool checked) override;
  void setItemEnabled(std::string_view name, bool enabled) override;
  bool itemEnabled(std::string_view name) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A command entry (or the quit entry) was chosen.
  void commandChosen(const QString& name);
  // A menu is about to open.
  void aboutToShowMenu();

 private:
  // The builders, run in this order by Constructor.
  void Constructor();
  void Untitled0();  // File
  void Untitled1();  // Edit
  void Untitled2();  // Utility
  void Untitled3();  // Month
  void Untitled4();  // Help
  void build(const std::vector<Entry>& table);
  void performTextEdit(const QString& name);

  std::vector<QMenu*> menus_;                           // the five, in order
  std::vector<QMenu*> ownedMenus_;                      // every menu and submenu
  std::unordered_map<std::string, QAction*> items_;    // by name
  std::unordered_map<std::string, QMenu*> menuByName_;  // titles and submenu headers
  std::unordered_map<const QAction*, Role> roles_;
  std::vector<std::pair<QMenu*, QAction*>> unplaced_;  // items and their menus, in order
};
