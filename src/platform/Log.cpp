/*
 * Turns each message into one escaped line and passes it to the console and file loggers, then to
 * the sinks, then to the capture in lines_. The capture is a bounded queue that drops its oldest
 * line to make room and counts the drops in letGo_; the text queries see only what it still holds.
 */
#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace fps {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

std::string escapeLogText(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be escaped as a control. A newline comes out as the four characters \x0a.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isControl(c)) out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        else out += c;
    }
    return out;
}

// Kept apart from the double overload: 0.1f prints as 0.1, but widened to double it would print as
// 0.10000000149011612.
std::string formatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // fmt's "{}" is the shortest text that reads back to the same float.
    return fmt::format("{}", value);
}

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value);
}

// Each pointer is null while its output is off.
struct Log::Outputs {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
};

Log::Log() : outputs_(std::make_unique<Outputs>()) {}
Log::~Log() {
    if (outputs_->file) outputs_->file->flush();
}

void Log::enableConsole(bool enabled) {
    if (!enabled) {
        outputs_->console.reset();
        return;
    }
    if (outputs_->console) return;
    // A private logger (not registered globally) so several worlds never fight over a name.
    auto sink = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    outputs_->console = std::make_shared<spdlog::logger>("fpsgame.console", sink);
    // The text alone, because write() has already put the frame and level in it.
    outputs_->console->set_pattern("%v");
    outputs_->console->flush_on(spdlog::level::info);
}

bool Log::openFile(const std::string& path) {
    try {
        // The true empties an existing file. The logger is assigned only after the sink has
        // opened, so a failure keeps the previous one.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        outputs_->file = std::make_shared<spdlog::logger>("fpsgame.file", sink);
        outputs_->file->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
        outputs_->file->flush_on(spdlog::level::warn);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        error(fmt::format("cannot open log file '{}': {}", path, e.what()));
        return false;
    }
}

void Log::setCaptureLimit(std::size_t lines) {
    // At least one: with a limit of 0, write() would pop from an empty queue.
    captureLimit_ = std::max<std::size_t>(lines, 1);
    while (lines_.size() > captureLimit_) {
        lines_.pop_front();
        ++letGo_;
    }
}

void Log::write(LogLevel level, std::string_view text) {
    // Texts carry content (scene names, keys, labels): a newline or an escape sequence in one must
    // not start a line of its own or drive the terminal.
    LogLine line{frame_, level, escapeLogText(text)};
    if (outputs_->console || outputs_->file) {
        std::string formatted = fmt::format("[{}] {} {}", frame_, logLevelName(level), line.text);
        if (outputs_->console) outputs_->console->info(formatted);
        if (outputs_->file) outputs_->file->info(formatted);
    }
    // Sinks run with capture off too, and before the line is stored, so a sink does not find it in
    // lines_ yet.
    for (auto& sink : sinks_) sink(line);
    if (!capture_) return;
    if (lines_.size() >= captureLimit_) {
        lines_.pop_front();
        ++letGo_;
    }
    lines_.push_back(std::move(line));
}

bool Log::has(std::string_view text) const {
    // Stored texts are escaped, so a search text with a raw newline never matches.
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

bool Log::hasContaining(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Log::capturedTexts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

}  // namespace fps
