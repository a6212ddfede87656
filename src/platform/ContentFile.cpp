/*
 * Reads a whole regular file into a string, bounded by a byte limit. The path is opened once, and
 * type, size and contents are all taken from that one descriptor. The size from fstat only sets
 * the first buffer; the loop reads on until end of file or past the limit. After a reported
 * failure out is empty and error says why.
 */
#include "platform/ContentFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace fps {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

/// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool readContentFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; on a regular file it changes nothing.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0) {
        error = fmt::format("{}: cannot be read: {}", path, std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        error = fmt::format("{}: cannot be read: {}", path, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fmt::format("{}: cannot be read: not a regular file ({})", path, kindOf(st.st_mode));
        return false;
    }
    if (st.st_size < 0 || std::uint64_t(st.st_size) > maxBytes) {
        error = fmt::format("{}: cannot be read: {} bytes, over the limit of {} bytes for a content file", path,
                            std::int64_t(st.st_size), maxBytes);
        return false;
    }
    // The size may change while we read (a file being written): read to the end, never past the limit.
    out.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // A full buffer must grow before the next read, because a zero-length read returns 0 and
        // would look like end of file. A 10-byte file fills its 10 bytes, grows to 4096, then
        // reads 0 and stops.
        if (got == out.size()) {
            if (out.size() > maxBytes) break;
            // The one byte beyond the limit tells a file of exactly maxBytes, which ends there,
            // from a longer one.
            out.resize(std::min(maxBytes + 1, std::max<std::size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = fmt::format("{}: cannot be read: {}", path, std::strerror(errno));
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > maxBytes) {
        error = fmt::format("{}: cannot be read: grew past the limit of {} bytes for a content file while read", path,
                            maxBytes);
        out.clear();
        return false;
    }
    // Drops the unused tail left by growing, or by a file that shrank.
    out.resize(got);
    return true;
}

}  // namespace fps
