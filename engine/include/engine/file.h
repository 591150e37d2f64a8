#pragma once
// Reading a file that comes from outside the program (save files, preferences, assets, settings,
// scripts), and writing one that outside names (the program's outputs): only a regular file (links
// followed) is read or written, and only up to a size bound, so that a FIFO
// never blocks, a device never runs the memory out and a directory is never taken for an empty file.
// JSON files are parsed only when they nest no deeper than a bound, so that no file can exhaust the
// stack of the parser, and hold no more than a bounded number of values, so that parsing one costs a
// bounded amount of memory whatever it holds (a file of millions of empty objects costs gigabytes).
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Invalid: read whole, but not a JSON object within the nesting bound (ReadJsonObject only).
enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Failed, Invalid };

// The bounds of every JSON file read from outside; a caller that knows what a file can hold gives it
// a lower size bound.
constexpr std::size_t kMaxJsonFileBytes = 64u * 1024 * 1024;
constexpr int kMaxJsonNesting = 256;
// Values, counted as the brackets, commas and colons outside strings (each value and each key costs
// one): a million of them parse within about a hundred megabytes.
constexpr std::size_t kMaxJsonValues = 1u << 20;

struct JsonBounds {
    std::size_t maxBytes = kMaxJsonFileBytes;
    int maxNesting = kMaxJsonNesting;
    std::size_t maxValues = kMaxJsonValues;
};

struct FileText {
    FileReadStatus status = FileReadStatus::Failed;
    std::string text;    // the content when Ok
    std::string reason;  // why it was not read, e.g. "it is a directory"
    bool ok() const { return status == FileReadStatus::Ok; }
};

FileText ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// A JSON object from outside, read within the bounds. When the result is ok, `out` holds the object;
// otherwise `out` is untouched and the reason says why ("it is not valid JSON", "it holds no JSON
// object", "it nests deeper than 256 levels", "it holds more than 1048576 values", "it is too large
// to read in the memory left", or the reading's own reason).
FileText ReadJsonObject(const std::filesystem::path& path, nlohmann::json& out,
                        const JsonBounds& bounds = {});

// Makes `dir` and every missing directory on its path for data of one user: each one made is mode
// 0700 whatever the umask, so that no other user can plant a file or a link in it; those already
// there (a link to a directory among them) are left as they are. False, with `ec` set, when one
// cannot be made or something other than a directory stands in the way.
bool MakePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);

// Whether `path` may take an output: a regular file (links followed) or nothing yet. Otherwise false
// with the reason ("it is a FIFO, not a regular file"); nothing is opened to find out.
bool CanWriteOutputFile(const std::filesystem::path& path, std::string& why);

// Writes `content` as the whole of the output file `path`, made (mode 0666 less the umask) when
// missing. Only a regular file is written: a FIFO, a device or a directory is refused without being
// waited on or written. A write that fails (a full disk, a file that takes no writes) cuts the file
// back to nothing, so that no partial file passes for a whole one: false with the reason in `why`.
bool WriteOutputFile(const std::filesystem::path& path, std::string_view content, std::string& why);

}  // namespace engine
