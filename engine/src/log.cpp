/*
 * Sends log messages to a single replaceable sink. The default sink drops messages below the
 * minimum level and prints the rest to stderr with control characters escaped, while LogCapture
 * swaps in a sink that stores them until it is destroyed. The level filter belongs to the default
 * sink, so a replacement receives messages of every level.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/time.h"

namespace engine {

namespace {
LogLevel minLevel = LogLevel::Warning;
Log::Sink& CurrentSink() {
    static Log::Sink sink = [](LogLevel level, const std::string& text) {
        if (level < minLevel) return;
        std::fprintf(stderr, "%.2f %s %s\n", Time::time, Log::LevelName(level), Printable(text).c_str());
    };
    return sink;
}
}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned char c) {
        // Backslash, x, two hex digits and the terminating null.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Zero at the end of the text, so a final 0xc2 is copied as it stands.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // A newline becomes the four characters \x0a, which keeps one message on one line; other
        // UTF-8 text passes unchanged.
        if (c < 0x20 || c == 0x7f) {
            escape(c);
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {  // U+0080..U+009F
            escape(c);
            escape(next);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& sink = CurrentSink();
    // An empty sink silences logging.
    if (sink) sink(level, std::string(text));
}
Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}
void Log::SetMinLevel(LogLevel level) {
    minLevel = level;
}
const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        default:
            return "error";
    }
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while installed.
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
        entries_.push_back({level, text});
    });
}
LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or an older sink is put back too early.
    Log::SetSink(std::move(previous_));
}
bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace engine
