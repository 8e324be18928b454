// The open document's file as it stands now against the one the program
// last read or wrote, and what the two versions hold, for the questions
// that ask what becomes of them (at a save, when the program comes back to
// the front, and as the document is left).
#pragma once

#include <optional>
#include <string>

#include "document/cxm.h"
#include "document/file_messages.h"
#include "platform/known_file.h"

namespace CXM {

// How the file at the open document's path stands to the one last read or
// written: cheap while it is that file (its identity and times prove it,
// nothing is read), read whole only when they do not.  None with no
// document open or no file known yet.
platform::FileCheck documentfilestanding();

// The open document's file as it was last read or written; nothing before
// it was.
std::optional<platform::KnownFile> documentfileknown();

// The used entries of df, in all twelve months.
int64_t entriesin(const BigDataFork& df);

// What tells two versions of a document apart: the entries each holds that
// the other does not, month by month (an entry changed in one is one the
// other lacks, and the other way round).
struct EntriesApart {
  int64_t onlyfirst = 0, onlysecond = 0;
};
EntriesApart entriesapart(const BigDataFork& first, const BigDataFork& second);

// What the file at `path` holds, read no further than a document's length
// and never waited on (a pipe or a device is not read), with nothing told:
// a document and its entries, or why it is none.  `modifiedNs`, the file's
// modification time as the caller found it, is carried along.  With
// `comparedwith`, a document's entries are held against that version's
// (VersionFacts::notinother, notinthis).
VersionFacts versionfacts(const std::string& path, int64_t modifiedNs, const BigDataFork* comparedwith = nullptr);

// Your version (the open document in memory) against `now`, the file at
// `path` as documentfilestanding() or a save found it.
TwoVersions twoversions(const std::string& path, const platform::FileCheck& now);

}  // namespace CXM
