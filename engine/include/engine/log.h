#pragma once
// The engine log: three levels, one replaceable sink (stderr by default, a capture in tests).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // Replaces the sink; returns the previous one so that callers can restore it.
    static Sink SetSink(Sink sink);
    static void SetMinLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

// `text` as it may go to a terminal: control characters (C0, DEL, and C1 as UTF-8 writes them) are
// written as \xNN escapes, so that a text from outside (a script, a file name) can neither break the
// one-line form of a log or event line nor send the terminal a command; the rest (Chinese among it)
// is kept as it is. The log's own sink on stderr prints every line through it.
std::string Printable(std::string_view text);

// Collects every log line written while it lives; restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace engine
