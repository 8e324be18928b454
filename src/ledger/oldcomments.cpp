/*
 * Adds an entry at the end of the remembered list in mydf, which runs from oldest to newest,
 * unless a scan finds its comment there already.
 */
#include "ledger/oldcomments.h"

#include <utility>
#include <algorithm>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"

namespace CXM {

void addnewoldcomment(const vz::ONEENTRY& entry) {
  constexpr int64_t kCapacity = 100;
  const std::string comment = entry.thecomment();
  if (mydf.freezecomments()) return;
  if (comment.empty()) return;
  const int64_t count = std::clamp<int64_t>(mydf.numoldentries(), 0, kCapacity);
  for (int64_t k = 0; k < count; ++k)
    if (macromanequalnocase(std::as_const(mydf).oldentries(k).thecomment(), comment)) return;
  if (count < kCapacity) {
    mydf.setoldentries(count, entry);
    mydf.setnumoldentries(count + 1);
    return;
  }
  // Slots 1..99 move down to 0..98, lowest first, so each is copied before it is overwritten.
  for (int64_t k = 0; k < count - 1; ++k) mydf.setoldentries(k, std::as_const(mydf).oldentries(k + 1));
  mydf.setoldentries(count - 1, entry);
  mydf.setnumoldentries(count);
}

}  // namespace CXM
