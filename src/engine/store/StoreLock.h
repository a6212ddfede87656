#pragma once
// An exclusive flock on a sidecar file: one running game per database. The kernel drops the lock
// when the holder dies, however it dies, so a crashed game never locks the player out.
#include <string>

namespace fps {

class StoreLock {
public:
    enum class Status { Held, InUse, Failed };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Tries once, without waiting. On InUse or Failed, `detail` says why (the holder's pid if known).
    Status acquire(const std::string& lockPath, std::string& detail);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace fps
