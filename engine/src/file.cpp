#include "engine/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string MiB(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

FileText Fail(FileReadStatus status, std::string reason) {
    FileText f;
    f.status = status;
    f.reason = std::move(reason);
    return f;
}
}  // namespace

FileText ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking: opening a FIFO must not wait for a writer before the kind is known.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) return Fail(FileReadStatus::Missing, "it does not exist");
        return Fail(FileReadStatus::Failed, std::string("it cannot be opened: ") + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return Fail(FileReadStatus::Failed, std::string("it cannot be examined: ") + std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(FileReadStatus::NotRegular, "it is " + KindOf(st.st_mode) + ", not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return Fail(FileReadStatus::TooLarge, "it is larger than " + MiB(maxBytes));
    }
    FileText f;
    f.text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return Fail(FileReadStatus::Failed, std::string("it cannot be read: ") + std::strerror(err));
        }
        if (n == 0) break;
        if (f.text.size() + static_cast<std::size_t>(n) > maxBytes) {  // it grew while being read
            ::close(fd);
            return Fail(FileReadStatus::TooLarge, "it is larger than " + MiB(maxBytes));
        }
        f.text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    f.status = FileReadStatus::Ok;
    return f;
}

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return true;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return false;
}

FileText ReadJsonObject(const std::filesystem::path& path, nlohmann::json& out) {
    FileText f = ReadRegularFile(path, kMaxJsonFileBytes);
    if (!f.ok()) return f;
    if (NestsDeeperThan(f.text, kMaxJsonNesting))
        return Fail(FileReadStatus::Invalid,
                    "it nests deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    nlohmann::json parsed = nlohmann::json::parse(f.text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object())
        return Fail(FileReadStatus::Invalid,
                    parsed.is_discarded() ? "it is not valid JSON" : "it holds no JSON object");
    out = std::move(parsed);
    return f;
}

}  // namespace engine
