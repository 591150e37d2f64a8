#pragma once
// Whole-file storage shared by stored preferences and save files: atomic replacement of a JSON file,
// reading with corrupt files moved aside, and flushing to disk.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/file.h"

namespace engine::datafile {

// Replaces `file` with `content`: a temporary file in the same directory, synced, then a rename and a
// sync of the directory, so that a process killed or a power lost at any moment leaves either the old
// or the new file whole. A symbolic link is written through to its target. Returns false with the
// reason in `why` on failure (the old file is untouched then); the caller logs it.
bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& why);

// Removes the temporary file a write of `file` left behind when the process was killed between making
// it and renaming it over the file (the file itself is then still the old whole one). Only a regular
// file is removed; anything else in its place is not ours and is left alone.
void RemoveLeftoverTemporary(const std::filesystem::path& file);

// The log of one file's failing writes: the first failure, then at most one line a minute (real
// time) while they go on, with the attempts in between counted, and the first success after.
class FailureLog {
  public:
    static constexpr double kRepeatSeconds = 60.0;
    // Logs `text` as an error when due; true when it did.
    bool Failed(const std::string& text);
    // After failures, logs that `what` is written again.
    void Succeeded(const std::string& what);
    bool failing() const { return failing_; }

  private:
    bool failing_ = false;
    double lastLogged_ = 0.0;
    int attempts_ = 0;  // failures since the last logged one
};

enum class ReadStatus { Ok, Missing, Corrupt };

// A file larger than kMaxJsonFileBytes, or nesting deeper than kMaxJsonNesting, is unreadable.

// Reads a JSON object. A file that cannot be read or parsed, is too large or holds no object, is
// logged as a warning, moved aside as `<file>.corrupt-<n>` (never overwritten) and read as empty.
// Something that is not a regular file (links followed) is read as empty and left alone. `movedAside`
// is false when the file was left in place; the caller must then not write over it.
struct ReadResult {
    nlohmann::json data = nlohmann::json::object();
    ReadStatus status = ReadStatus::Missing;
    bool movedAside = true;
};
ReadResult ReadObject(const std::filesystem::path& file);

// Forces the file and its directory entry to disk (fsync); missing files are skipped.
void Flush(const std::filesystem::path& file);

// A cheap identity of the file on disk (changes with every atomic replacement).
struct Stamp {
    bool exists = false;
    unsigned long long inode = 0, size = 0;
    long long mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};
Stamp StampOf(const std::filesystem::path& file);

}  // namespace engine::datafile
