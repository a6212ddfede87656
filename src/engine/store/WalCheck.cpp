#include "engine/store/WalCheck.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace fps {

namespace {

// The layout SQLite documents for its WAL file: a 32-byte header, then frames of a 24-byte header
// and one page. Integers are big-endian; checksums add up 32-bit words in the order the magic names.
constexpr std::uint32_t kMagic = 0x377f0682;  // low bit set: checksum words are big-endian
constexpr std::uint32_t kFormatVersion = 3007000;
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
// Every connection holds a read lock on this byte of the -shm file while it has the database open.
constexpr off_t kShmDmsByte = 128;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;
};

Checksum storedChecksum(const unsigned char* p) { return {bigEndian32(p), bigEndian32(p + 4)}; }

/// SQLite's running checksum over `size` bytes (a multiple of 8), continued from `sum`.
Checksum addChecksum(Checksum sum, const unsigned char* data, size_t size, bool bigEndianWords) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t a = bigEndianWords ? bigEndian32(data + i) : littleEndian32(data + i);
        std::uint32_t b = bigEndianWords ? bigEndian32(data + i + 4) : littleEndian32(data + i + 4);
        sum.s0 += a + sum.s1;
        sum.s1 += b + sum.s0;
    }
    return sum;
}

bool validPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

/// Whether another process holds the database open (its read lock on the -shm file's DMS byte).
bool openElsewhere(const std::string& shmPath) {
    int fd = ::open(shmPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kShmDmsByte;
    probe.l_len = 1;
    bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

class FileReader {
public:
    explicit FileReader(int fd) : fd_(fd) {}
    ~FileReader() { ::close(fd_); }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    bool read(void* into, size_t size, std::uint64_t at) const {
        auto* out = static_cast<char*>(into);
        while (size > 0) {
            ssize_t n = ::pread(fd_, out, size, off_t(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            out += n;
            size -= size_t(n);
            at += std::uint64_t(n);
        }
        return true;
    }

private:
    int fd_;
};

struct Framing {
    std::uint32_t pageSize = 0;
    bool bigEndianWords = false;
};

/// The checksum a frame holds, counted on from `seed` over its first 8 bytes and its page.
Checksum frameSum(Checksum seed, const std::vector<unsigned char>& frame, const Framing& framing) {
    Checksum sum = addChecksum(seed, frame.data(), 8, framing.bigEndianWords);
    return addChecksum(sum, frame.data() + kFrameHeaderSize, framing.pageSize, framing.bigEndianWords);
}

/// With the header's magic or page size damaged, the first frame still tells them: its checksum
/// holds for one page size and word order only.
std::optional<Framing> framingOfFirstFrame(const FileReader& file, std::uint64_t size, const unsigned char* header) {
    std::vector<unsigned char> frame;
    for (std::uint32_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        if (kWalHeaderSize + kFrameHeaderSize + pageSize > size) break;
        frame.resize(kFrameHeaderSize + pageSize);
        if (!file.read(frame.data(), frame.size(), kWalHeaderSize)) return std::nullopt;
        // Page 0 does not exist: a frame of zeros, whose checksum of zeros holds, is no frame.
        if (bigEndian32(frame.data()) == 0) continue;
        for (bool bigEndianWords : {true, false}) {
            Framing framing{pageSize, bigEndianWords};
            if (frameSum(storedChecksum(header + 24), frame, framing) == storedChecksum(frame.data() + 16))
                return framing;
        }
    }
    return std::nullopt;
}

}  // namespace

WalCheck::Result WalCheck::inspect(const std::string& databasePath) {
    Result out;
    const std::string walPath = databasePath + "-wal";
    int fd = ::open(walPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return out;
        out.state = State::Unreadable;
        out.reason = std::strerror(errno);
        return out;
    }
    FileReader file(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.state = State::Unreadable;
        out.reason = "not a regular file";
        return out;
    }
    if (st.st_size == 0) return out;
    if (openElsewhere(databasePath + "-shm")) {
        out.state = State::Live;
        return out;
    }
    out.state = State::Sound;
    const auto size = std::uint64_t(st.st_size);
    // SQLite writes the header whole with the first frame; anything shorter is damage (its bytes may
    // be all that is left of the changes), not an empty journal.
    unsigned char header[kWalHeaderSize];
    if (size < kWalHeaderSize) {
        out.state = State::Damaged;
        out.reason = fmt::format("in its header (the file ends after {} bytes)", size);
        out.lostCommits = -1;
        return out;
    }
    if (!file.read(header, sizeof header, 0)) {
        out.state = State::Unreadable;
        out.reason = "cannot read its header";
        return out;
    }

    const std::uint32_t magic = bigEndian32(header);
    Framing framing{bigEndian32(header + 8), bool(magic & 1)};
    bool headerSound = (magic & ~1u) == kMagic && validPageSize(framing.pageSize) &&
                       bigEndian32(header + 4) == kFormatVersion &&
                       addChecksum({}, header, 24, framing.bigEndianWords) == storedChecksum(header + 24);
    if (!headerSound && !((magic & ~1u) == kMagic && validPageSize(framing.pageSize))) {
        auto found = framingOfFirstFrame(file, size, header);
        if (!found) {
            // Neither the header nor any frame can be read (a journal of zeros, say): SQLite drops
            // all of it without a word, so it is damage like any other.
            out.state = State::Damaged;
            out.reason = "in its header";
            out.lostCommits = -1;
            return out;
        }
        framing = *found;
    }
    const size_t frameSize = kFrameHeaderSize + framing.pageSize;
    out.pageSize = framing.pageSize;
    std::map<std::uint32_t, std::uint64_t> pending;  // pages of the transaction not yet committed

    // SQLite's replay: frames with the header's salts and an unbroken checksum chain, up to the last
    // commit; a damaged header replays nothing. Frames of an older generation (other salts) and the
    // frames of a transaction cut short by a crash are rightly dropped. Committed frames of this
    // generation after the break are not: a commit frame whose own checksum holds (counted on from
    // the one stored in the frame before it) was written whole.
    std::vector<unsigned char> frame(frameSize);
    Checksum running = storedChecksum(header + 24);
    Checksum previousStored = running;
    // A damaged header may be the salts themselves: then the first frame tells this generation's.
    unsigned char salts[8];
    std::memcpy(salts, header + 16, 8);
    bool haveSalts = headerSound;
    long breakFrame = headerSound ? -1 : 0;
    bool committedAfterBreak = false;
    const std::uint64_t frames = (size - kWalHeaderSize) / frameSize;
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (!file.read(frame.data(), frameSize, kWalHeaderSize + i * frameSize)) {
            out.state = State::Unreadable;
            out.reason = fmt::format("cannot read frame {}", i + 1);
            return out;
        }
        if (!haveSalts) {
            std::memcpy(salts, frame.data() + 8, 8);
            haveSalts = true;
        }
        const bool ours = std::memcmp(frame.data() + 8, salts, 8) == 0 && bigEndian32(frame.data()) != 0;
        const bool commit = bigEndian32(frame.data() + 4) != 0;
        const Checksum stored = storedChecksum(frame.data() + 16);
        if (breakFrame < 0) {
            if (ours && frameSum(running, frame, framing) == stored) {
                running = stored;
                out.replayedCommits += commit;
                pending[bigEndian32(frame.data())] = kWalHeaderSize + i * frameSize + kFrameHeaderSize;
                if (commit) {
                    for (const auto& [page, at] : pending) out.replayedPages[page] = at;
                    pending.clear();
                    out.databasePages = bigEndian32(frame.data() + 4);
                }
            } else {
                breakFrame = long(i);
            }
        }
        // The frame at the break counts even with damaged salts: it is where this generation went on.
        if (breakFrame >= 0 && commit && (ours || long(i) == breakFrame)) {
            ++out.lostCommits;
            committedAfterBreak = committedAfterBreak || (ours && frameSum(previousStored, frame, framing) == stored);
        }
        previousStored = stored;
    }
    if (committedAfterBreak) {
        out.state = State::Damaged;
        out.reason = headerSound ? fmt::format("at frame {} of {}", breakFrame + 1, frames)
                                 : fmt::format("in its header, before {} frames", frames);
    } else {
        out.lostCommits = 0;
    }
    return out;
}

bool WalCheck::replayedImage(const std::string& databasePath, const Result& wal, std::string& image,
                             std::string& error) {
    image.clear();
    auto readAll = [&error](const std::string& path, std::string& into) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            error = fmt::format("cannot read '{}': {}", path, std::strerror(errno));
            return false;
        }
        FileReader file(fd);
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            error = fmt::format("'{}' is not a regular file", path);
            return false;
        }
        into.resize(size_t(st.st_size));
        if (!into.empty() && !file.read(into.data(), into.size(), 0)) {
            error = fmt::format("cannot read '{}'", path);
            return false;
        }
        return true;
    };
    if (!readAll(databasePath, image)) return false;
    if (wal.replayedPages.empty()) return true;
    std::string journal;
    if (!readAll(databasePath + "-wal", journal)) return false;
    const size_t pageSize = wal.pageSize;
    image.resize(size_t(wal.databasePages) * pageSize);
    for (const auto& [page, at] : wal.replayedPages) {
        if (page > wal.databasePages) continue;  // cut off by the last commit's size
        if (at + pageSize > journal.size()) {
            error = "the journal changed while it was read";
            return false;
        }
        image.replace(size_t(page - 1) * pageSize, pageSize, journal, size_t(at), pageSize);
    }
    return true;
}

}  // namespace fps
