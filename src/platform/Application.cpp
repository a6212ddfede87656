/*
 * Hands web addresses to an external helper program and keeps the quit request and a few device
 * calls. openUrl() checks the address, spawns the helper and leaves a detached thread to wait for
 * its exit. That thread writes failures into the shared Helpers state under its mutex, and
 * takeUnopenedUrls() later drains and logs them on the caller's thread. waitForHelpers() blocks on
 * the same state until no helper is running.
 */
#include "platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace fps {

struct Application::Helpers {
    std::mutex mutex;
    std::condition_variable exited;
    int running = 0;
    std::vector<UnopenedUrl> unopened;

    void finished(const std::string& url, bool failed, OpenFailure why) {
        std::lock_guard lock(mutex);
        --running;
        if (failed) unopened.push_back({url, why});
        exited.notify_all();
    }
};

void Application::quit() {
    log_.info("Application quit requested");
    quitRequested_ = true;
}

bool Application::isOpenableUrl(const std::string& url) {
    std::string lower;
    // Eight characters cover the longer prefix; the cast matters because tolower is undefined for
    // negative char values other than EOF.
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
    if (!helpers_) helpers_ = std::make_shared<Helpers>();
    // An argument vector, never a shell: the address cannot become a command.
    pid_t pid = 0;
    const char* argv[] = {browserHelper.c_str(), url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, browserHelper.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        std::lock_guard lock(helpers_->mutex);
        helpers_->unopened.push_back({url, OpenFailure::NoHelper});
        return false;
    }
    {
        std::lock_guard lock(helpers_->mutex);
        // Counted before the reaper thread exists; otherwise a fast helper could be subtracted
        // first and waitForHelpers() would misjudge the total.
        ++helpers_->running;
    }
    // Reap it off the main thread so the frame loop never waits and no zombie is left behind. Its
    // exit status says whether it found something to open the address with (127: the shell's
    // "not found", for a helper that is a script whose own helper is missing).
    std::thread([helpers = helpers_, pid, url] {
        int status = 0;
        bool reaped = waitpid(pid, &status, 0) == pid;
        bool ok = reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        OpenFailure why = reaped && WIFEXITED(status) && WEXITSTATUS(status) == 127 ? OpenFailure::NoHelper
                                                                                    : OpenFailure::HelperFailed;
        // A failed waitpid leaves the outcome unknown, so no failure is recorded, but the call
        // still lowers the count, or waitForHelpers() would never return.
        helpers->finished(url, reaped && !ok, why);
    }).detach();
    return true;
}

std::vector<Application::UnopenedUrl> Application::takeUnopenedUrls() {
    if (!helpers_) return {};
    std::vector<UnopenedUrl> taken;
    {
        std::lock_guard lock(helpers_->mutex);
        // Only the swap happens under the lock, so the logging below does not hold up the reaper
        // threads.
        taken.swap(helpers_->unopened);
    }
    for (const UnopenedUrl& u : taken)
        log_.warning(u.why == OpenFailure::NoHelper
                         ? "no browser helper (" + browserHelper + ") was found to open " + u.url
                         : "the browser helper (" + browserHelper + ") could not open " + u.url);
    return taken;
}

void Application::waitForHelpers() {
    if (!helpers_) return;
    std::unique_lock lock(helpers_->mutex);
    helpers_->exited.wait(lock, [&] { return helpers_->running == 0; });
}

std::string Application::linkAddress(const std::string& name, const std::string& fallback) const {
    return settings_.link("links." + name, fallback);
}

void Application::vibrate() { log_.info("Vibrate"); }

}  // namespace fps
