// A form typed in a modeless window (the invoice, the check) and kept as
// templates in the document: what was typed is asked about before it would
// go (the window closes, the document is left, a saved template is shown in
// its place).  The form counts as typed when it differs from what it was
// last filled with, saved as a template or printed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/result.h"
#include "platform/platform.h"

namespace CXM {

// Save it as a template first, drop it, or keep it (the window stays open and
// the form as it is).
enum class FormAnswer { Save, Drop, Stay };

inline constexpr const char* kSaveAsTemplate = "Save as Template";
inline constexpr const char* kDontSave = "Don't Save";
inline constexpr const char* kCancel = "Cancel";

// Asks `question` with kSaveAsTemplate (the default), kDontSave and kCancel
// (the answer of Escape and of closing the box).
FormAnswer askaboutform(std::string_view question);

// Where the template at `index` stands once the form has been saved as the
// new template 0 (every older one moved one place on): one place further, or
// nowhere when that save dropped it (it was the oldest of a full store) and
// `count` templates are now saved.
std::optional<int64_t> movedbysave(int64_t index, int64_t count);

// The rules, for a window W holding a form F.  W gives: `F current() const`
// (the form as its fields hold it), `Result storetemplate()` (Save as
// Template without its message: the form becomes template 0 and is kept),
// `int64_t templatecount() const`, `int64_t inum` (the template shown) and
// `void followstore()` (the template buttons and menu set afresh); its two
// questions are given at construction.
template <class W, class F>
class TypedForm {
 public:
  TypedForm(const char* closequestion, const char* recallquestion)
      : closequestion_(closequestion), recallquestion_(recallquestion) {}

  bool typed() const { return self().current() != kept_; }

  // Before the document is left: typed work is asked about, its window in
  // front; saved as a template or dropped, the window closes.  False when
  // the user keeps it.
  bool settletypedwork() {
    if (!typed()) return true;  // it closes with the document
    W& w = self();
    if (w.isMinimized()) w.showNormal();
    w.raise();
    w.activateWindow();
    if (asktyped(closequestion_) == FormAnswer::Stay) return false;
    keep();  // nothing more to ask as it closes
    w.close();
    return true;
  }

 protected:
  ~TypedForm() = default;

  // What the form holds now counts as kept: filled, saved or printed.
  void keep() { kept_ = self().current(); }
  void keep(const F& form) { kept_ = form; }

  // At the window's close: true when the user keeps the window open for its
  // typed work.  Not asked while the program ends after a failure, when
  // nothing more is written.
  bool keepsopen() {
    if (!typed() || platform::lifecycle().quitting() || asktyped(closequestion_) != FormAnswer::Stay)
      return false;
    // Kept open also where the templates changed meanwhile (the changes of
    // Locked Mode reverted): the window follows the document as it is.
    W& w = self();
    w.inum = std::clamp<int64_t>(w.inum, 0, std::max<int64_t>(w.templatecount() - 1, 0));
    w.followstore();
    return true;
  }

  // The template to show for a recall of template `index` (browsing, the
  // Choose menu) once the typed work it replaces is settled; nothing where
  // the form stays as it is (kept by the user, or saved and shown as the
  // template that took the place of the one chosen in a full store).
  std::optional<int64_t> settleforrecall(int64_t index) {
    if (!typed()) return index;
    switch (asktyped(recallquestion_)) {
      case FormAnswer::Stay: return std::nullopt;
      case FormAnswer::Save: return movedbysave(index, self().templatecount());
      case FormAnswer::Drop: break;
    }
    return index;
  }

 private:
  W& self() { return static_cast<W&>(*this); }
  const W& self() const { return static_cast<const W&>(*this); }

  // Asks with `question`; saves the form as a template on Save (a failed
  // write has told the user; the template stays in the document's memory, a
  // change of it like any other).
  FormAnswer asktyped(const char* question) {
    const FormAnswer answer = askaboutform(question);
    if (answer == FormAnswer::Save) alreadytold(self().storetemplate());
    return answer;
  }

  const char* closequestion_;
  const char* recallquestion_;
  F kept_;
};

}  // namespace CXM
