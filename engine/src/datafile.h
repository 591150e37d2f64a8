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
// or the new file whole. The temporary file has a name no one else holds (`<file>.<16 hex
// digits>.tmp`, made exclusively, never through a link, never waiting on what is there) and is removed
// on every failure. The file keeps its mode; a new one is made 0600, data of one user. A symbolic
// link is written through to its target. Returns false with the reason in `why` on failure (the old
// file is untouched then); the caller logs it.
bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& why);

// Removes the temporary files that writes of `file` left behind when the process was killed between
// making one and renaming it over the file (the file itself is then still the old whole one): only
// names of WriteAtomic's own form for that file, only regular files, and only in the file's own
// directory (a linked file's target directory is not ours to clear).
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// One process at a time writes a data directory: the first to lock `<dir>/game.lock` (flock, never
// through a link, only a regular file) holds it until it ends. Held is also the answer where no
// process can make the lock file (a read-only or unwritable directory: nothing can be written there
// either) or the file system has no locks (said as a warning). A lock another process holds is
// waited for up to `waitSeconds` (polled, so that the wait is bounded).
enum class DirectoryLock { Held, InUse, Unusable };
DirectoryLock LockDirectory(const std::filesystem::path& dir, std::string& why, double waitSeconds = 0);

// Whether this process may still write `dir`: false once the lock it took there is no longer on
// `<dir>/game.lock` (the file was removed or replaced, or the directory moved), since another process
// may then lock the new file and write too; said once, as an error, the first time it is found. A
// directory this process holds no lock on is not its to judge: true.
bool StillHoldsDirectory(const std::filesystem::path& dir);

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

// Reads a JSON object within `bounds`. A file that cannot be read or parsed, breaks the bounds or
// holds no object, is logged as a warning, moved aside as `<file>.corrupt-<n>` (never overwritten)
// and read as empty; with `mayMoveAside` false (a process that does not write the directory) it is
// only read as empty. Something that is not a regular file (links followed) is read as empty and
// left alone. `movedAside` is false when the file was left in place; the caller must then not write
// over it.
struct ReadResult {
    nlohmann::json data = nlohmann::json::object();
    ReadStatus status = ReadStatus::Missing;
    bool movedAside = true;
};
ReadResult ReadObject(const std::filesystem::path& file, const JsonBounds& bounds, bool mayMoveAside = true);

// Forces the file and its directory entry to disk (fsync); a missing file, or one that is not a
// regular file (a FIFO would block the open), is skipped.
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
