#pragma once
// The application and device: quit, links, identifier, reachability, vibration, screen sleep.
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"

namespace fps {

class Log;

class Application {
public:
    explicit Application(Log& log) : log_(log) {}
    virtual ~Application() = default;

    /// Asks the frame loop to end after this frame.
    virtual void quit();
    bool quitRequested() const { return quitRequested_; }

    /// Opens an http or https address in the system browser through the browser helper (an
    /// argument vector, never a shell). Anything else is refused with a logged error. Returns false
    /// when it was refused or the helper could not be started; a helper that starts but fails is
    /// known later, from takeUnopenedUrls().
    virtual bool openUrl(const std::string& url);
    /// Whether a link would be accepted (scheme http/https, no control characters or blanks).
    static bool isOpenableUrl(const std::string& url);

    std::string identifier = "com.fpsgame.desktop";
    /// Internet reachability: a setting on desktop.
    bool internetReachable = true;
    /// Screen sleep timeout; -1 = never sleep.
    int sleepTimeout = 0;
    /// Whether openUrl really starts the browser (off in headless runs and tests: it logs instead).
    bool launchBrowser = true;

    /// The program that opens addresses; it gets the address as its only argument.
    std::string browserHelper = "xdg-open";

    /// Why an address was not opened.
    enum class OpenFailure { NoHelper, HelperFailed };
    struct UnopenedUrl {
        std::string url;
        OpenFailure why = OpenFailure::NoHelper;
    };
    /// The addresses the system could not open since the last call, oldest first, each logged as a
    /// warning here (on the caller's thread). Helpers still running are not waited for.
    std::vector<UnopenedUrl> takeUnopenedUrls();
    /// Blocks until every helper started so far has exited (tests and tools; never in a frame).
    void waitForHelpers();

    /// One vibration pulse: a log line on desktop.
    virtual void vibrate();

    /// The per-build settings file (links, ad units, reachability); empty until one is loaded.
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    /// The address of a link: the settings' "links.<name>" when it holds an openable one, else the
    /// fallback (the component's own field, which tests and old scenes still set).
    std::string linkAddress(const std::string& name, const std::string& fallback) const;

protected:
    Log& log_;
    bool quitRequested_ = false;
    Settings settings_;

private:
    struct Helpers;
    /// Shared with the threads that reap the helpers, so it outlives the application if need be.
    std::shared_ptr<Helpers> helpers_;
};

}  // namespace fps
