#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace fps {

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

StoreLock::Status StoreLock::acquire(const std::string& lockPath, std::string& detail) {
    release();
    // O_CLOEXEC: a program the game launches (xdg-open, a browser) must not inherit the lock and keep
    // the next game out after this one has quit.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        detail = fmt::format("cannot open lock file '{}': {}", lockPath, std::strerror(errno));
        return Status::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            char text[32] = {};
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
            detail = pid > 0 ? fmt::format("lock '{}' is held by process {}", lockPath, pid)
                             : fmt::format("lock '{}' is held", lockPath);
            ::close(fd);
            return Status::InUse;
        }
        detail = fmt::format("cannot lock '{}': {}", lockPath, std::strerror(err));
        ::close(fd);
        return Status::Failed;
    }
    // The pid is only for the refusal message; the flock alone decides who holds the store.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Status::Held;
}

}  // namespace fps
