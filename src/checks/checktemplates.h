// The check templates kept in the document: up to 50, index 0 the newest,
// without gaps.  The routines given a record change it in memory only; the
// two buttons' commands at the end change the open document and write it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checks/checkdata.h"
#include "document/cxm.h"
#include "document/result.h"

namespace checks {

inline constexpr int64_t kMaxTemplates = 50;

// The number of templates in use, clamped to 0..50 (a damaged count).
int64_t numtemplates(const CXM::BigDataFork& df);

// Template i (0..49) as the window's fields show it.  An amount that the
// amount field would refuse (only damaged data) shows as the empty text.
CheckData gettemplate(const CXM::BigDataFork& df, int64_t i);

// Saves the check as template 0: the others move one place older, and with
// 50 in use the oldest is dropped.  The record's other fields keep what
// record 0 held before.
void savetemplate(CXM::BigDataFork& df, const CheckData& check);

// Deletes template `inum`: the older ones close the gap, and `inum` becomes
// the template to show next (the next older one, or the new oldest).  False,
// with nothing changed, when there are no templates.
bool deletetemplate(CXM::BigDataFork& df, int64_t& inum);

// Which of the template buttons are enabled for the current index.
struct TemplateButtons {
  bool left = false, right = false, del = false;
  bool operator==(const TemplateButtons&) const = default;
};
TemplateButtons templatebuttons(const CXM::BigDataFork& df, int64_t inum);

// The rows of the choose menu: "(none)", or "Choose:" and one payee per
// template, newest first ("(Empty Payable Line in Template)" for an empty
// payee).
std::vector<std::string> choosemenurows(const CXM::BigDataFork& df);

inline constexpr const char* kSavedMessage =
    "The current check has been saved as a template for later use.";
inline constexpr const char* kDeleteQuestion = "Are you sure you wish to delete this check?";
// The same when the fields hold typed work, which the fields filled anew
// after the deletion replace.
inline constexpr const char* kDeleteTypedQuestion =
    "Are you sure you wish to delete this check?\n\nThe changes in the check's fields that have not "
    "been saved as a template or printed will be lost too.";
// Asked before typed work in the fields goes: the window closes (also with
// the document or the program), or a saved template takes the check's place.
inline constexpr const char* kCloseTypedQuestion =
    "The check has changes that have not been saved as a template or printed. Do you wish to save "
    "the check as a template before the Check Printer Window closes?";
inline constexpr const char* kRecallTypedQuestion =
    "The check has changes that have not been saved as a template or printed. Do you wish to save "
    "the check as a template before another template takes its place?";

// Save as Template: the check saved as template 0 of the open document, then
// the document written (a failed write has been told; the template stays in
// memory).  The window says kSavedMessage when the write was done.
CXM::Result savecheckastemplate(const CheckData& check);

// Delete...: asks kDeleteQuestion (kDeleteTypedQuestion when the fields hold
// typed work); on Yes, with templates saved, deletes template `inum` of the
// open document, sets `inum` to the template to show next and writes the
// document (a failed write has been told).  False, with nothing changed or
// written, on any other answer or with no templates.
bool askanddeletetemplate(int64_t& inum, bool typed = false);

}  // namespace checks
