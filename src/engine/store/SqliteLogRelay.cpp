#include "engine/store/SqliteLogRelay.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <utility>

#include "platform/TextEscape.h"

namespace fps {

namespace {

struct Attached {
    std::mutex mutex;
    std::map<Log*, int> logs;  // a Log shared by several stores gets each line once
};

Attached& attached() {
    static Attached* instance = new Attached;  // never destroyed: SQLite may log during exit
    return *instance;
}

void relay(void*, int code, const char* message) {
    // Notices (a journal recovered) are information; what SQLite reports as an error has been or
    // will be reported by the store with its consequence, so here it is a warning.
    const int primary = code & 0xff;
    const LogLevel level = primary == SQLITE_NOTICE ? LogLevel::Info : LogLevel::Warning;
    const std::string text = fmt::format("SQLite: {} ({})", escapeControls(message ? message : ""), code);
    Attached& a = attached();
    std::lock_guard guard(a.mutex);
    for (auto& [log, count] : a.logs) log->write(level, text);
}

bool configure() {
    return sqlite3_config(SQLITE_CONFIG_LOG, &relay, nullptr) == SQLITE_OK;
}

// Before main: the callback can only be set while SQLite is not yet initialised.
[[maybe_unused]] const bool configuredAtStart = SqliteLogRelay::install();

}  // namespace

bool SqliteLogRelay::install() {
    static const bool configured = configure();
    return configured;
}

SqliteLogRelay::SqliteLogRelay(Log& log) : log_(&log) {
    static bool warned = false;
    const bool ok = install();
    Attached& a = attached();
    std::lock_guard guard(a.mutex);
    if (!ok && !warned) {
        warned = true;
        log.warning("progress store: SQLite was in use before its log could be set; its own messages are not logged");
    }
    ++a.logs[log_];
}

SqliteLogRelay::SqliteLogRelay(SqliteLogRelay&& other) noexcept : log_(std::exchange(other.log_, nullptr)) {}

SqliteLogRelay::~SqliteLogRelay() {
    if (!log_) return;
    Attached& a = attached();
    std::lock_guard guard(a.mutex);
    if (--a.logs[log_] == 0) a.logs.erase(log_);
}

}  // namespace fps
