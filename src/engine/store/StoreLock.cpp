#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace fps {

namespace {

/// The pid holding a flock on the file, from /proc/locks ("1: FLOCK ADVISORY WRITE 4821 fe:00:1234 0 EOF");
/// 0 when it cannot be told.
long flockHolder(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return 0;
    const std::string file = fmt::format("{:02x}:{:02x}:{}", major(st.st_dev), minor(st.st_dev), st.st_ino);
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string ordinal, kind, mode, access, where;
        long pid = 0;
        // Lines of waiters read "1: -> FLOCK ..." and fail the kind test.
        if (fields >> ordinal >> kind >> mode >> access >> pid >> where && kind == "FLOCK" && where == file)
            return pid;
    }
    return 0;
}

}  // namespace

StoreLock::~StoreLock() { release(); }

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void StoreLock::release() {
    // Closing the only descriptor of the open file drops the flock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

StoreLock::Status StoreLock::acquire(const std::string& databasePath, std::string& detail) {
    release();
    // Read-only is enough for flock, and works on read-only media. O_CLOEXEC: a program the game
    // launches (xdg-open, a browser) must not inherit the lock and keep the next game out after this
    // one has quit. O_NONBLOCK: a FIFO at the path must not hang the game (it is refused below).
    int fd = ::open(databasePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        detail = fmt::format("cannot open '{}' to lock it: {}", databasePath, std::strerror(errno));
        return Status::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        detail = fmt::format("'{}' is not a regular file", databasePath);
        ::close(fd);
        return Status::NotAFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            long pid = flockHolder(fd);
            detail = pid > 0 ? fmt::format("it is locked by process {}", pid) : std::string("it is locked");
            ::close(fd);
            return Status::InUse;
        }
        detail = fmt::format("cannot lock '{}': {}", databasePath, std::strerror(err));
        ::close(fd);
        return Status::Failed;
    }
    fd_ = fd;
    return Status::Held;
}

}  // namespace fps
