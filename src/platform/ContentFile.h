#pragma once
// The one way content is read from disk. A path may name anything: a FIFO would block the reader
// until something writes to it, a link to /dev/zero would be read until memory runs out. So the
// file is opened without waiting, checked on the open descriptor (no race with a swap of the path),
// and refused unless it is a regular file of a bounded size.
#include <cstddef>
#include <string>

namespace fps {

/// Far above the largest shipped content file (a scene of about 360 KB), far below what would hurt.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t(64) << 20;

/// Reads the whole file into out. On a fault returns false and sets error to "PATH: why"
/// ("cannot be read: No such file or directory", "not a regular file (a FIFO)", "… over the limit").
bool readContentFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);
inline bool readContentFile(const std::string& path, std::string& out, std::string& error) {
    return readContentFile(path, kMaxContentFileBytes, out, error);
}

}  // namespace fps
