#include "datafile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine::datafile {

namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void FsyncPath(const fs::path& p, int flags) {
    int fd = ::open(p.c_str(), flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The first `<file>.corrupt-<n>` that does not exist yet, among a bounded number; none when no such
// name can be made (a name too long for the system, a directory that cannot be searched).
constexpr int kMaxAsideNames = 1000;
std::optional<fs::path> AsideName(const fs::path& file, std::string& why) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        bool taken = fs::exists(candidate, ec);
        if (ec) {
            why = ec.message();
            return std::nullopt;
        }
        if (!taken) return candidate;
    }
    why = "every name up to .corrupt-" + std::to_string(kMaxAsideNames) + " is taken";
    return std::nullopt;
}
}  // namespace

// The file a path finally names: symbolic links are followed (a bounded number of them), so that a
// write goes through a link to its target and keeps the link.
std::optional<fs::path> LinkTarget(const fs::path& file, std::string& why) {
    fs::path p = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path next = fs::read_symlink(p, ec);
        if (ec) {
            why = "its link cannot be read: " + ec.message();
            return std::nullopt;
        }
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    why = "it is a chain of too many links";
    return std::nullopt;
}

namespace {
// A name for a temporary file beside `file` that no one else is likely to hold: 64 random bits.
// Taken only when free (O_EXCL), so a name another process or a planted file holds is never used.
std::string RandomHex() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No entropy yet (early boot): the process, a counter and the clock still make names differ.
        static uint64_t counter = 0;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = (static_cast<uint64_t>(::getpid()) << 40) ^ (++counter << 20) ^
               static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 16;

// Whether `name` is of the form `<base>.<16 hex digits>.tmp`.
bool IsTemporaryName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + 1 + kTemporaryDigits + kTemporarySuffix.size()) return false;
    if (name.substr(0, base.size()) != base || name[base.size()] != '.') return false;
    if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) return false;
    for (char ch : name.substr(base.size() + 1, kTemporaryDigits))
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    return true;
}

// The mode the new content gets: the file's own (a file of mode 0600 stays 0600), else 0600.
mode_t ModeFor(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0600;
}

// Makes a fresh temporary file beside `file`; -1 with `why` when none can be made.
constexpr int kTemporaryAttempts = 100;
int MakeTemporary(const fs::path& file, fs::path& tmp, std::string& why) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        tmp = file;
        tmp += ".";  // appended piece by piece: GCC 12 warns falsely on "." + a string
        tmp += RandomHex();
        tmp += kTemporarySuffix;
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            why = "its temporary file '" + tmp.string() + "' cannot be made: " + std::strerror(errno);
            return -1;
        }
    }
    why = "no free name for its temporary file";
    return -1;
}
}  // namespace

void RemoveLeftoverTemporaries(const fs::path& path) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string base = path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!IsTemporaryName(p.filename().string(), base)) continue;
        std::error_code kind;
        if (!fs::is_regular_file(fs::symlink_status(p, kind))) continue;  // not one we made
        if (fs::remove(p, kind))
            Log::Info("Removed '" + p.string() + "', left by a write that was cut short");
    }
}

bool WriteAtomic(const fs::path& path, const std::string& content, std::string& why) {
    std::error_code ec;
    if (path.has_parent_path()) MakePrivateDirectories(path.parent_path(), ec);
    std::optional<fs::path> target = LinkTarget(path, why);
    if (!target) {
        why = "Cannot write '" + path.string() + "': " + why;
        return false;
    }
    const fs::path& file = *target;
    fs::path tmp;
    int fd = MakeTemporary(file, tmp, why);
    if (fd < 0) {
        why = "Cannot write '" + file.string() + "': " + why;
        return false;
    }
    // The mode is set on the open file (the process's umask does not apply); a file system without
    // modes refuses it, which is no reason to lose the save.
    (void)::fchmod(fd, ModeFor(file));
    // Durable: the content reaches the disk before the rename makes it the file, and the rename
    // reaches it after, so a power loss leaves the old file or the new one, never an empty one.
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        why = "Cannot write '" + file.string() + "': " + std::strerror(err);
        return false;
    }
    FsyncPath(file.has_parent_path() ? file.parent_path() : fs::path("."),
              O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    return true;
}

namespace {
// The lock this process holds, if any; kept open (and so held) until the process ends.
struct HeldLock {
    fs::path file;    // <dir>/game.lock
    pid_t owner = 0;  // a child made by fork shares the parent's lock, which is not its own
    int fd = -1;
    dev_t device = 0;  // the locked file's identity, to tell whether the name still leads to it
    ino_t inode = 0;
    bool lost = false;
};
HeldLock& Held() {
    static HeldLock held;
    return held;
}
}  // namespace

namespace {
fs::path LockFileOf(const fs::path& dir) {
    return (dir / "game.lock").lexically_normal();
}

// Tries the lock again every 20 ms until it is free or `seconds` have passed.
bool WaitForLock(int fd, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
    }
    return false;
}
}  // namespace

DirectoryLock LockDirectory(const fs::path& dir, std::string& why, double waitSeconds) {
    HeldLock& held = Held();
    std::error_code ec;
    if (held.owner == ::getpid() && !held.file.empty() && !held.lost &&
        fs::equivalent(held.file.parent_path(), dir, ec))
        return DirectoryLock::Held;
    if (held.fd >= 0) ::close(held.fd);
    held = HeldLock{};
    const fs::path file = dir / "game.lock";
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        // A directory no one can write: an existing lock file is still taken, and without one no
        // other process can save here either.
        fd = ::open(file.c_str(), O_RDONLY | flags);
        if (fd < 0 && errno == ENOENT) return DirectoryLock::Held;
    }
    if (fd < 0) {
        why = "its lock file '" + file.string() + "' cannot be opened: " + std::strerror(errno);
        return DirectoryLock::Unusable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "its lock file '" + file.string() + "' is not a regular file";
        return DirectoryLock::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK && !WaitForLock(fd, waitSeconds)) {
            ::close(fd);
            why = "another game process holds '" + file.string() + "'";
            return DirectoryLock::InUse;
        }
        if (err != EWOULDBLOCK)
            Log::Warning("The data directory '" + dir.string() + "' cannot be locked (" + std::strerror(err) +
                         "); another game process could write there at the same time");
    }
    held = HeldLock{LockFileOf(dir), ::getpid(), fd, st.st_dev, st.st_ino, false};
    return DirectoryLock::Held;
}

bool StillHoldsDirectory(const fs::path& dir) {
    HeldLock& held = Held();
    if (held.fd < 0 || held.owner != ::getpid() || held.file != LockFileOf(dir)) return true;
    if (held.lost) return false;
    struct stat now {};
    if (::lstat(held.file.c_str(), &now) == 0 && now.st_dev == held.device && now.st_ino == held.inode)
        return true;
    held.lost = true;
    Log::Error("The data directory '" + dir.string() +
               "' is no longer this game's to write: its lock file '" + held.file.string() +
               "' was removed or replaced, and another game process may be saving there; playing on "
               "without saving");
    return false;
}

bool FailureLog::Failed(const std::string& text) {
    const double now = Time::unscaledTime;
    ++attempts_;
    if (failing_ && now - lastLogged_ < kRepeatSeconds) return false;
    std::string line = text;
    if (attempts_ > 1)
        line += " (" + std::to_string(attempts_ - 1) + " more failed attempts since the last report)";
    Log::Error(line);
    failing_ = true;
    lastLogged_ = now;
    attempts_ = 0;
    return true;
}

void FailureLog::Succeeded(const std::string& what) {
    if (!failing_) return;
    Log::Warning(
        what + " is written again" +
        (attempts_ > 0 ? " after " + std::to_string(attempts_) + " more failed attempts" : std::string()));
    failing_ = false;
    attempts_ = 0;
}

ReadResult ReadObject(const fs::path& file, const JsonBounds& bounds, bool mayMoveAside) {
    ReadResult r;
    std::error_code ec;
    FileText f = ReadJsonObject(file, r.data, bounds);
    if (f.status == FileReadStatus::Missing) return r;
    if (f.status == FileReadStatus::NotRegular) {
        // Not ours to move or replace: a directory, a FIFO, a device (links followed).
        r.status = ReadStatus::Corrupt;
        r.movedAside = false;
        Log::Error("Data file '" + file.string() + "' is unreadable (" + f.reason +
                   "); it is left untouched and will not be written");
        return r;
    }
    if (f.ok()) {
        r.status = ReadStatus::Ok;
        return r;
    }
    const std::string& reason = f.reason;
    r.data = nlohmann::json::object();
    r.status = ReadStatus::Corrupt;
    if (!mayMoveAside) {
        r.movedAside = false;
        Log::Warning("Data file '" + file.string() + "' is unreadable (" + reason + "); read as empty");
        return r;
    }
    std::string why;
    std::optional<fs::path> aside = AsideName(file, why);
    if (aside) {
        fs::rename(file, *aside, ec);
        if (ec) why = ec.message();
    }
    r.movedAside = aside && !ec;
    if (r.movedAside)
        Log::Warning("Data file '" + file.string() + "' is unreadable (" + reason + "); moved aside to '" +
                     aside->string() + "', starting empty");
    else
        Log::Error("Data file '" + file.string() + "' is unreadable (" + reason +
                   ") and cannot be moved aside (" + why + "); it is left untouched and will not be written");
    return r;
}

void Flush(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) ::fsync(fd);
    ::close(fd);
    if (regular)
        FsyncPath(file.has_parent_path() ? file.parent_path() : fs::path("."),
                  O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
}

Stamp StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {true, static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace engine::datafile
