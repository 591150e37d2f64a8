#pragma once
// Reading a file that comes from outside the program (save files, preferences, scripts): only a
// regular file (links followed) is read, and only up to a size bound, so that a FIFO never blocks,
// a device never runs the memory out and a directory is never taken for an empty file.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileText {
    FileReadStatus status = FileReadStatus::Failed;
    std::string text;    // the content when Ok
    std::string reason;  // why it was not read, e.g. "it is a directory"
    bool ok() const { return status == FileReadStatus::Ok; }
};

FileText ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
