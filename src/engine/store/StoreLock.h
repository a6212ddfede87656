#pragma once
// An exclusive flock on the database file itself: one running game per database, however the file
// is reached (another path, a symbolic or a hard link all name the same inode). The kernel drops the
// lock when the holder dies, however it dies, so a crashed game never locks the player out.
// flock and SQLite's own fcntl locks do not interact on Linux; the descriptor must stay open until
// SQLite has closed the file, as closing any descriptor of a file drops the process's fcntl locks.
#include <string>

namespace fps {

class StoreLock {
public:
    /// NotAFile: a folder, FIFO or device sits at the path; no reader or writer may open it.
    enum class Status { Held, InUse, Failed, NotAFile };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Locks the existing file at `databasePath`, once, without waiting. Otherwise
    /// `detail` says why (the holder's pid if the kernel tells).
    Status acquire(const std::string& databasePath, std::string& detail);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace fps
