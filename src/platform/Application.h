#pragma once
// The application and device: quit, links, identifier, reachability, vibration, screen sleep.
#include <string>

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

    /// Opens an http or https address in the system browser through xdg-open (an argument vector,
    /// never a shell). Anything else is refused with a logged error. Returns whether it was opened.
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
};

}  // namespace fps
