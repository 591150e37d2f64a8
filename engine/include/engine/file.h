#pragma once
// Reading a file that comes from outside the program (save files, preferences, assets, settings,
// scripts): only a regular file (links followed) is read, and only up to a size bound, so that a FIFO
// never blocks, a device never runs the memory out and a directory is never taken for an empty file.
// JSON files are parsed only when they nest no deeper than a bound, so that no file can exhaust the
// stack of the parser.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Invalid: read whole, but not a JSON object within the nesting bound (ReadJsonObject only).
enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Failed, Invalid };

// The bounds of every JSON file read from outside.
constexpr std::size_t kMaxJsonFileBytes = 64u * 1024 * 1024;
constexpr int kMaxJsonNesting = 256;

struct FileText {
    FileReadStatus status = FileReadStatus::Failed;
    std::string text;    // the content when Ok
    std::string reason;  // why it was not read, e.g. "it is a directory"
    bool ok() const { return status == FileReadStatus::Ok; }
};

FileText ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// True when arrays and objects in `text` nest deeper than `limit` (brackets in strings do not count).
bool NestsDeeperThan(std::string_view text, int limit);

// A JSON object from outside, read within kMaxJsonFileBytes and kMaxJsonNesting. When the result is
// ok, `out` holds the object; otherwise `out` is untouched and the reason says why ("it is not valid
// JSON", "it holds no JSON object", "it nests deeper than 256 levels", or the reading's own reason).
FileText ReadJsonObject(const std::filesystem::path& path, nlohmann::json& out);

}  // namespace engine
