#pragma once
// SQLite's own log (a journal it recovered, a file it could not use, damage it met) into the game
// log. SQLite takes one log callback per process, set before it is first used; every store that is
// open attaches its Log, and each SQLite line goes to each attached Log once.
#include "platform/Log.h"

namespace fps {

class SqliteLogRelay {
public:
    /// Attaches `log` until the relay is destroyed; movable, so a store can keep it.
    explicit SqliteLogRelay(Log& log);
    ~SqliteLogRelay();
    SqliteLogRelay(SqliteLogRelay&& other) noexcept;
    SqliteLogRelay& operator=(SqliteLogRelay&&) = delete;
    SqliteLogRelay(const SqliteLogRelay&) = delete;
    SqliteLogRelay& operator=(const SqliteLogRelay&) = delete;

    /// Sets the callback if it is not set yet; false when SQLite was already in use without it.
    static bool install();

private:
    Log* log_;
};

}  // namespace fps
