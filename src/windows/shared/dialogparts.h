// What the entry dialogs share: building their controls at designed frames,
// the combo boxes' lists and length filter, and the account chooser behind a
// letter.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>


class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace windows {
class CanvasWidget;
class KeptText;
}  // namespace windows

namespace entry {

inline QString fromutf8(const std::string& s) { return QString::fromStdString(s); }
inline std::string utf8(const QString& s) { return s.toStdString(); }

// A movable modal dialog without title-bar buttons.
void makemovablemodal(QDialog* dialog);

// Controls at their designed frames, in the system font.  Buttons and check
// boxes take the focus only from the keyboard, so a click leaves the focus in
// the field being typed.  A field or combo box takes its accessible name from
// the label given as its buddy.
QPushButton* makebutton(QWidget* parent, const QString& caption, int l, int t, int w, int h);
QLabel* makelabel(QWidget* parent, const QString& text, int l, int t, int w, int h);
QLineEdit* makefield(QWidget* parent, int l, int t, int w, int h, int maxlength,
                     Qt::Alignment alignment, QLabel* buddy);
QComboBox* makecombo(QWidget* parent, int l, int t, int w, int h, QLabel* buddy);
QFrame* makeseparator(QWidget* parent, int l, int t, int w, int h);
QCheckBox* makecheckbox(QWidget* parent, const QString& caption, int l, int t, int w, int h);

// Sets the focus order: each control after the one before it.
void settaborder(std::initializer_list<QWidget*> order);

// The month banner at its designed frame; it is named after the month it shows.
windows::CanvasWidget* makebanner(QWidget* parent, int l, int t, int w, int h);
void namebanner(QWidget* banner);

// Replaces a combo box's list by these rows; its text stays as it is.
void fillcombo(QComboBox* combo, const std::vector<std::string>& rows);

// Keeps a combo box's text to `limit` characters: a longer text beeps; of
// what the change put in (a paste, a drop, a text set) the characters that
// fit stay, as typing would leave them, with a sign naming the rest, and a
// key with no room brings back the last accepted text, with the caret and
// selection it had.
void lengthfilter(QComboBox* combo, int64_t limit, windows::KeptText& remembered);

// A letter a to z (either case) typed into an account-number field opens the
// account chooser: the account chosen, or 0 when the chooser was cancelled.
// Nothing for any other key.
std::optional<int64_t> chooseaccountfor(const QString& key);

}  // namespace entry
