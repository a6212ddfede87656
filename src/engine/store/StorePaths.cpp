/*
 * Works out where the progress database lives, makes its private folders and file, and puts
 * damaged databases aside next to it under a stamped name. The functions share no state; those
 * with an `error` argument return false or an empty string on failure and leave the reason there.
 * Each way of putting a database aside first asks freeAsideName for an unused name, then renames
 * the files or goes through copyFile. The -wal suffix is kept, so a database and its journal still
 * form a pair.
 */
#include "engine/store/StorePaths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fps {

namespace fs = std::filesystem;

namespace {

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// lstat does not follow links, so a dangling symbolic link still counts as a taken name.
bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string freeAsideName(const std::string& path, const std::string& label, const std::string& stamp,
                          std::string& error) {
    std::string aside = fmt::format("{}.{}-{}", path, label, stamp);
    // The database name and both journal names must be free together, or a stray -wal would be
    // paired with the wrong database. When the plain name is taken the next tries end in -2, -3
    // and so on up to -1000; after that the call gives up.
    for (int n = 2; exists(aside) || exists(aside + "-wal") || exists(aside + "-shm"); ++n) {
        if (n > 1000) {
            error = fmt::format("no free name to put '{}' aside", path);
            return {};
        }
        aside = fmt::format("{}.{}-{}-{}", path, label, stamp, n);
    }
    return aside;
}

namespace {

/// Copies `from` to the new file `to` (mode 0600) and syncs it.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (in < 0) {
        error = fmt::format("cannot read '{}': {}", from, std::strerror(errno));
        return false;
    }
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (out < 0) {
        error = fmt::format("cannot create '{}': {}", to, std::strerror(errno));
        ::close(in);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than asked: if 65536 were read and 40000 written, the next
        // round sends the remaining 25536.
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += ok ? w : 0;
        }
        if (!ok) break;
    }
    // The copy must be on disk before success is reported, as setJournalAside goes on to move the
    // original journal.
    ok = ok && ::fsync(out) == 0;
    if (!ok) error = fmt::format("cannot copy '{}' to '{}': {}", from, to, std::strerror(errno));
    ::close(in);
    ::close(out);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

}  // namespace

std::string defaultProgressStorePath() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data && data[0] == '/') {
        base = data;
    } else {
        std::string home = homeFolder();
        // HOME=/home/player gives /home/player/.local/share; with no home known the path is
        // relative to the working directory.
        base = home.empty() ? fs::path(".local/share") : fs::path(home) / ".local" / "share";
    }
    return (base / "fpsgame" / "progress.db").string();
}

bool createPrivateParentFolders(const std::string& filePath, std::string& error) {
    fs::path parent = fs::path(filePath).parent_path();
    if (parent.empty()) return true;
    fs::path current;
    for (const fs::path& part : parent) {
        current /= part;
        if (part == current.root_path() || part.empty()) continue;
        // For /a/b/progress.db this makes /a, then /a/b. EEXIST is accepted whatever sits there,
        // so the stat below has to confirm that the result is a folder. Existing folders keep
        // their mode.
        if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
            error = fmt::format("cannot create folder '{}': {}", current.string(), std::strerror(errno));
            return false;
        }
    }
    struct stat st;
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = fmt::format("'{}' is not a folder", parent.string());
        return false;
    }
    return true;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An existing database is opened without being truncated, so its contents stay; asking for write
// access makes one that cannot be written fail here.
bool createPrivateFile(const std::string& filePath, std::string& error) {
    // SQLite would create the file 0644; making it ourselves keeps it private, and SQLite gives the
    // -wal and -shm files the database's mode.
    int fd = ::open(filePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        error = fmt::format("cannot create '{}': {}", filePath, std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string moveDatabaseAside(const std::string& path, const std::string& stamp, std::string& error) {
    std::string aside = freeAsideName(path, "corrupt", stamp, error);
    if (aside.empty()) return {};
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = fmt::format("cannot move '{}' to '{}': {}", path, aside, std::strerror(errno));
        return {};
    }
    // The journal files belong to the damaged database: left behind, SQLite would replay them into
    // the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        // Deleting is the fallback when the rename fails, so an error is reported only if the file
        // could be neither moved nor removed.
        if (exists(from) && ::rename(from.c_str(), (aside + suffix).c_str()) != 0 && ::unlink(from.c_str()) != 0) {
            error = fmt::format("cannot move '{}' aside: {}", from, std::strerror(errno));
            return {};
        }
    }
    return aside;
}

// Both copies or neither: a missing or unreadable -wal fails the call, and the database copy
// already made is removed.
std::string copyDatabaseAside(const std::string& path, const std::string& stamp, std::string& error) {
    std::string aside = freeAsideName(path, "corrupt", stamp, error);
    if (aside.empty()) return {};
    if (!copyFile(path, aside, error)) return {};
    if (!copyFile(path + "-wal", aside + "-wal", error)) {
        ::unlink(aside.c_str());
        return {};
    }
    return aside;
}

std::string setJournalAside(const std::string& path, const std::string& stamp, std::string& error) {
    std::string aside = freeAsideName(path, "corrupt", stamp, error);
    if (aside.empty()) return {};
    // The database is copied before the journal leaves, so a failed copy leaves both originals in
    // place and the journal is not parted from its database.
    if (!copyFile(path, aside, error)) return {};
    const std::string wal = path + "-wal";
    if (::rename(wal.c_str(), (aside + "-wal").c_str()) != 0) {
        error = fmt::format("cannot move '{}' to '{}-wal': {}", wal, aside, std::strerror(errno));
        ::unlink(aside.c_str());
        return {};
    }
    // The index describes the journal just moved; SQLite rebuilds it for the database alone.
    const std::string shm = path + "-shm";
    if (exists(shm)) ::unlink(shm.c_str());
    return aside;
}

}  // namespace fps
