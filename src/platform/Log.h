#pragma once
// The game's log: plain, warning and error lines to every sink. The capture sink is what tests and
// scenario expectations read; console and file sinks are spdlog underneath.
#include <fmt/format.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fps {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    long frame;
    LogLevel level;
    std::string text;
};

const char* logLevelName(LogLevel level);

/// The text as a log line shows it: control characters and DEL spelled out as \xNN, so a line is
/// always one line; everything else (backslashes, UTF-8) as it is, so text escaped before stays so.
std::string escapeLogText(std::string_view text);

/// Formats a number the way the game's texts show it: integers in decimal, floats in the shortest
/// form that reads back (0.6 → "0.6", 3.0 → "3", 1e-05 → "1e-05").
std::string formatNumber(float value);
std::string formatNumber(double value);
inline std::string formatNumber(int value) { return std::to_string(value); }
inline std::string formatNumber(long value) { return std::to_string(value); }
inline std::string formatNumber(long long value) { return std::to_string(value); }

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    Log();
    ~Log();

    /// Adds the coloured console sink ("[FRAME] INFO text").
    void enableConsole(bool enabled);
    /// Adds a file sink; returns false (and logs an error) when the file cannot be opened.
    bool openFile(const std::string& path);
    /// Keeps the most recent lines in memory (tests, scenario expectations). A game left running
    /// logs for ever, so the oldest lines go once there are `captureLimit()` of them.
    void enableCapture(bool enabled) { capture_ = enabled; }
    static constexpr std::size_t kCaptureLimit = 10000;
    void setCaptureLimit(std::size_t lines);
    std::size_t captureLimit() const { return captureLimit_; }
    /// Every sink gets each line escaped (escapeLogText).
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// The captured lines still kept, oldest first.
    const std::deque<LogLine>& captured() const { return lines_; }
    /// Lines captured so far, the ones let go included: the number of the next line, for a mark
    /// that outlives the limit.
    std::size_t capturedTotal() const { return letGo_ + lines_.size(); }
    /// Captured lines no longer kept (the limit, clearCaptured): captured()[0] is line number letGo.
    std::size_t capturedLetGo() const { return letGo_; }
    /// The texts of the captured lines of one level, oldest first.
    std::vector<std::string> capturedTexts(LogLevel level) const;
    void clearCaptured() {
        letGo_ += lines_.size();
        lines_.clear();
    }
    /// Whether any captured line equals (or contains) the text.
    bool has(std::string_view text) const;
    bool hasContaining(std::string_view text) const;

    /// The frame number stamped on each line; the world keeps it current.
    void setFrame(long frame) { frame_ = frame; }

private:
    struct Outputs;
    std::unique_ptr<Outputs> outputs_;
    std::vector<Sink> sinks_;
    std::deque<LogLine> lines_;
    std::size_t letGo_ = 0;
    std::size_t captureLimit_ = kCaptureLimit;
    bool capture_ = false;
    long frame_ = 0;
};

}  // namespace fps
