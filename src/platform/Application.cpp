#include "platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace fps {

void Application::quit() {
    log_.info("Application quit requested");
    quitRequested_ = true;
}

bool Application::isOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    size_t hostStart = lower.rfind("https://", 0) == 0 ? 8 : 7;
    if (url.size() <= hostStart) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
    return true;
}

bool Application::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log_.error("refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    if (!launchBrowser) {
        log_.info("open URL " + url);
        return true;
    }
    // An argument vector, never a shell: the address cannot become a command.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        log_.error("could not start xdg-open for '" + url + "'");
        return false;
    }
    // Reap it off the main thread so the frame loop never waits and no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string Application::linkAddress(const std::string& name, const std::string& fallback) const {
    return settings_.link("links." + name, fallback);
}

void Application::vibrate() { log_.info("Vibrate"); }

}  // namespace fps
