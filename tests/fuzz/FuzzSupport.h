#pragma once
// What the fuzzers share. Each fuzzer feeds one input from outside the program (a stored file, an
// asset, a script, the command line) to the code that reads it, the way the game reads it; a crash, a
// leak or a sanitizer report is a finding. The same entry point runs under libFuzzer (build-fuzz)
// and, in the ordinary builds, over the kept corpus as a test (ReplayMain.cpp).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A scratch directory of this process (on a memory file system where there is one, so that the
// synced writes of the save files cost nothing), emptied by Empty and removed at exit.
const std::filesystem::path& Scratch();
// Removes everything inside `dir`, and makes it when missing.
void Empty(const std::filesystem::path& dir);
void WriteFile(const std::filesystem::path& file, std::string_view content);
std::string ReadFile(const std::filesystem::path& file);

// Stops the run (a finding) with `what` when the condition fails: an invariant of the reader.
void Check(bool condition, const std::string& what);
// What the game wrote must read back: when `file` exists it holds one JSON object. A save file
// (`entries`) holds {"type": <name>, "value": ...} under each key, but for entries kept as they
// were in `found` (the file as the game found it: what it does not read it keeps).
void CheckJsonObjectFile(const std::filesystem::path& file, bool entries = false,
                         std::string_view found = {});

// The save-file facility on `dir`, where `<file>.json` holds `text`: every key the text holds is read
// as every type a save can hold, then one entry is written and one deleted; the file must stay a
// JSON object of well-formed entries.
void ReadEveryEntry(const std::filesystem::path& dir, std::string_view file, std::string_view text);

// Log lines are dropped (the fuzzers feed broken input on purpose), unless FUZZ_LOG is set.
void QuietLog();

}  // namespace fuzz
