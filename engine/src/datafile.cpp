#include "datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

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

// Whether the JSON text nests arrays and objects deeper than `limit` (strings skipped). Deeper values
// would overflow the stack when turned back into text, so such a file is refused as not valid.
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
fs::path TemporaryOf(const fs::path& file) {
    fs::path tmp = file;
    tmp += ".tmp";
    return tmp;
}
}  // namespace

void RemoveLeftoverTemporary(const fs::path& path) {
    std::string why;
    std::optional<fs::path> target = LinkTarget(path, why);
    if (!target) return;
    const fs::path tmp = TemporaryOf(*target);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(tmp, ec))) return;
    if (fs::remove(tmp, ec)) Log::Info("Removed '" + tmp.string() + "', left by a write that was cut short");
}

bool WriteAtomic(const fs::path& path, const std::string& content, std::string& why) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::optional<fs::path> target = LinkTarget(path, why);
    if (!target) {
        why = "Cannot write '" + path.string() + "': " + why;
        return false;
    }
    const fs::path& file = *target;
    const fs::path tmp = TemporaryOf(file);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "Cannot write '" + file.string() + "': its temporary file '" + tmp.string() +
              "' cannot be made: " + std::strerror(errno);
        return false;
    }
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
              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return true;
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

ReadResult ReadObject(const fs::path& file) {
    ReadResult r;
    std::error_code ec;
    FileText f = ReadJsonObject(file, r.data);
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
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    FsyncPath(file, O_RDONLY | O_CLOEXEC);
    FsyncPath(file.has_parent_path() ? file.parent_path() : fs::path("."),
              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Stamp StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {true, static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace engine::datafile
