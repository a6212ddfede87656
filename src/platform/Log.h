#pragma once
// The game's log: plain, warning and error lines to every sink. The capture sink is what tests and
// scenario expectations read; console and file sinks are spdlog underneath.
#include <fmt/format.h>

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
    /// Keeps every line in memory (tests, scenario expectations).
    void enableCapture(bool enabled) { capture_ = enabled; }
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& captured() const { return lines_; }
    /// The texts of the captured lines of one level, oldest first.
    std::vector<std::string> capturedTexts(LogLevel level) const;
    void clearCaptured() { lines_.clear(); }
    /// Whether any captured line equals (or contains) the text.
    bool has(std::string_view text) const;
    bool hasContaining(std::string_view text) const;

    /// The frame number stamped on each line; the world keeps it current.
    void setFrame(long frame) { frame_ = frame; }

private:
    struct Outputs;
    std::unique_ptr<Outputs> outputs_;
    std::vector<Sink> sinks_;
    std::vector<LogLine> lines_;
    bool capture_ = false;
    long frame_ = 0;
};

}  // namespace fps
