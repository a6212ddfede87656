/*
 * Collects hints that sound can be played and turns the answer into OpenAL Soft's environment.
 * outputPresent tries the two environment settings first, then the card list, then the sockets.
 * Its answer is passed by hand to prepareOpenAL, which must run before the first OpenAL call.
 */
#include "engine/audio/SoundOutputProbe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fps {
namespace {

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The ALSA card list names one card per "N [id ]: ..." line; without cards it says so in words.
bool listsSoundCard(const std::string& path) {
    // A file that cannot be opened yields no lines and so counts as no card.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t i = line.find_first_not_of(' ');
        if (i != std::string::npos && line[i] >= '0' && line[i] <= '9') return true;
    }
    return false;
}

}  // namespace

SoundOutputProbe SoundOutputProbe::ofThisProcess() {
    SoundOutputProbe p;
    p.runtimeDir = envOr("XDG_RUNTIME_DIR");
    p.pulseServer = envOr("PULSE_SERVER");
    p.userDrivers = envOr("ALSOFT_DRIVERS");
    return p;
}

bool SoundOutputProbe::outputPresent() const {
    if (!userDrivers.empty() || !pulseServer.empty()) return true;
    if (listsSoundCard(soundCardList)) return true;
    if (runtimeDir.empty()) return false;
    std::error_code ec;
    namespace fs = std::filesystem;
    // The error_code overloads keep an unreadable directory from throwing; it counts as no socket.
    return fs::exists(fs::path(runtimeDir) / "pulse" / "native", ec) || fs::exists(fs::path(runtimeDir) / "pipewire-0", ec);
}

void SoundOutputProbe::prepareOpenAL(bool outputPresent) {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (!outputPresent) setenv("ALSOFT_DRIVERS", "null", 0);
}

}  // namespace fps
