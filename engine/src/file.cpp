#include "engine/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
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

std::string NotRegular(mode_t mode) {
    return "it is " + KindOf(mode) + ", not a regular file";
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
        return Fail(FileReadStatus::NotRegular, NotRegular(st.st_mode));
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

namespace {
// What parsing `text` would cost, found in one pass before it is parsed: whether it nests deeper than
// `depthLimit`, and whether it holds more than `valueLimit` values (an upper count: every bracket,
// comma and colon outside strings).
enum class Shape { Fits, TooDeep, TooMany };
Shape ShapeOf(std::string_view text, int depthLimit, std::size_t valueLimit, std::size_t* count = nullptr) {
    int depth = 0;
    std::size_t values = 1;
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
            if (++depth > depthLimit) return Shape::TooDeep;
            if (++values > valueLimit) return Shape::TooMany;
        } else if (ch == ']' || ch == '}') {
            --depth;
        } else if (ch == ',' || ch == ':') {
            if (++values > valueLimit) return Shape::TooMany;
        }
    }
    if (count) *count = values;
    return Shape::Fits;
}

// Memory held back while a file is parsed. Should an allocation fail, the reserve is given back and
// the parse is stopped at its next value: unwinding and destroying what was parsed takes memory too
// (the JSON library takes a value apart through a list of its members), which the reserve leaves.
class ParseReserve {
  public:
    struct RanOut {};
    explicit ParseReserve(std::size_t bytes) {
        block_ = ::operator new(bytes, std::nothrow);
        ranOut_ = false;
        previous_ = std::set_new_handler(&GiveBack);
    }
    ~ParseReserve() {
        std::set_new_handler(previous_);
        ::operator delete(block_);
        block_ = nullptr;
    }
    ParseReserve(const ParseReserve&) = delete;
    ParseReserve& operator=(const ParseReserve&) = delete;
    bool held() const { return block_ != nullptr; }
    // Called by the parser at every value.
    static bool Check(int, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (ranOut_) throw RanOut{};
        return true;
    }

  private:
    static inline void* block_ = nullptr;
    static inline bool ranOut_ = false;
    std::new_handler previous_;
    static void GiveBack() {
        if (!block_) throw std::bad_alloc();
        ::operator delete(block_);
        block_ = nullptr;
        ranOut_ = true;
    }
};
}  // namespace

FileText ReadJsonObject(const std::filesystem::path& path, nlohmann::json& out, const JsonBounds& bounds) {
    // The bounds keep a file's cost within reach; should the memory run out all the same (a process
    // limit), the file is refused like one too large, never the process ended.
    const char* const outOfMemory = "it is too large to read in the memory left";
    try {
        FileText f = ReadRegularFile(path, bounds.maxBytes);
        if (!f.ok()) return f;
        std::size_t values = 0;
        switch (ShapeOf(f.text, bounds.maxNesting, bounds.maxValues, &values)) {
            case Shape::TooDeep:
                return Fail(FileReadStatus::Invalid,
                            "it nests deeper than " + std::to_string(bounds.maxNesting) + " levels");
            case Shape::TooMany:
                return Fail(FileReadStatus::Invalid,
                            "it holds more than " + std::to_string(bounds.maxValues) + " values");
            case Shape::Fits:
                break;
        }
        // Enough to take apart the largest value the count allows, twice over.
        ParseReserve reserve(values * 2 * sizeof(nlohmann::json) + (1u << 20));
        if (!reserve.held()) return Fail(FileReadStatus::TooLarge, outOfMemory);
        nlohmann::json parsed =
            nlohmann::json::parse(f.text, &ParseReserve::Check, /*allow_exceptions=*/false);
        if (!parsed.is_object())
            return Fail(FileReadStatus::Invalid,
                        parsed.is_discarded() ? "it is not valid JSON" : "it holds no JSON object");
        out = std::move(parsed);
        return f;
    } catch (const ParseReserve::RanOut&) {
        return Fail(FileReadStatus::TooLarge, outOfMemory);
    } catch (const std::bad_alloc&) {
        return Fail(FileReadStatus::TooLarge, outOfMemory);
    } catch (const std::length_error&) {
        return Fail(FileReadStatus::TooLarge, outOfMemory);
    }
}

bool MakePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    std::filesystem::path p;
    for (const std::filesystem::path& part : dir) {
        p /= part;
        if (part.empty() || part == dir.root_directory()) continue;
        if (::mkdir(p.c_str(), 0700) == 0) {
            // The umask may have taken bits away: the new directory gets its mode whole.
            if (::chmod(p.c_str(), 0700) == 0) continue;
            ec.assign(errno, std::generic_category());
            return false;
        }
        struct stat st {};
        if (errno != EEXIST || ::stat(p.c_str(), &st) != 0) {
            ec.assign(errno, std::generic_category());
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            ec = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
    }
    return true;
}

bool CanWriteOutputFile(const std::filesystem::path& path, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // made when written
        why = std::strerror(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    why = NotRegular(st.st_mode);
    return false;
}

bool WriteOutputFile(const std::filesystem::path& path, std::string_view content, std::string& why) {
    // Looked at before it is opened, so that no device is opened at all; then opened without waiting
    // (a FIFO with no reader fails at once) and looked at again, as it may have changed in between.
    if (!CanWriteOutputFile(path, why)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        if (!CanWriteOutputFile(path, why)) return false;
        why = std::strerror(err);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno;
        ::close(fd);
        why = st.st_mode != 0 ? NotRegular(st.st_mode) : std::strerror(err);
        return false;
    }
    bool ok = ::ftruncate(fd, 0) == 0;
    const char* p = content.data();
    std::size_t left = content.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    int err = errno;
    if (!ok && ::ftruncate(fd, 0) != 0) {
        // it stays as far as it got; the failure is reported all the same
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) why = std::strerror(err);
    return ok;
}

}  // namespace engine
