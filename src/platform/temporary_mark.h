// The mark a save's temporary carries (an extended attribute), so that
// what a stopped save left is told from any file of the user's named alike,
// and how far that save got: only made, written whole (with the hash of
// what it wrote), or written whole and synced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class TemporaryStage { Made, Written, Synced };

// Marks the temporary open as `fd` as the program's, at `stage`.  Best
// effort: a disk that keeps no extended attributes takes no mark.
void markTemporary(int fd, TemporaryStage stage);
// Marks it written, its bytes all of `data`: the hash of `data` goes with
// the mark, so that whatever survives (a power cut before the temporary was
// marked synced) is known whole, or not, by its bytes.
void markWrittenWhole(int fd, std::string_view data);

// How far the save that left the temporary `path` got, by its mark; none
// for a file that carries no mark of the program's.
std::optional<TemporaryStage> stageOfTemporary(const std::string& path);

// Whether the temporary `path` holds every byte its save meant to write:
// synced, or written with bytes that still have the hash its mark gives.
// A mark of written without a hash (an earlier form) counts only for a save
// stopped since the computer last started (a kill, a lost display: what was
// written reached the disk's cache, and is what a reader finds).
bool holdsWholeVersion(const std::string& path);

}  // namespace platform
