#pragma once
// The small modal dialog that shows an address the system could not open (no browser helper, or it
// failed), with a button that copies it and one that closes. It covers the game while open: clicks
// outside its buttons do nothing, Esc closes it, Enter (or Ctrl+C) copies. The window draws it over
// everything and routes its input here first.
#include <string>

#include "engine/ui/ScreenRect.h"
#include "platform/Math.h"

namespace fps {

class Application;
class Clipboard;

class LinkDialog {
public:
    /// Sizes in pixels of a 1280×720 window; the dialog scales with the window's shorter fit.
    static constexpr float kWidth = 620, kHeight = 230, kButtonWidth = 180, kButtonHeight = 52, kMargin = 24;
    static constexpr float kTitlePx = 26, kTextPx = 20;

    struct Layout {
        ScreenRect panel, title, address, copyButton, closeButton;
        float scale = 1;
    };

    void show(const std::string& url);
    void close();
    bool isOpen() const { return open_; }
    const std::string& url() const { return url_; }
    /// Whether the address was copied since the dialog opened (the button says so).
    bool copied() const { return copied_; }

    /// Opens the dialog on the latest address the application could not open, if any.
    bool showUnopened(Application& app);

    /// Where its parts sit in a framebuffer of this size, centred.
    static Layout layout(float width, float height);

    /// A primary click at a framebuffer point; true while the dialog is open (it takes every click).
    bool click(Vec2 at, float width, float height, Clipboard& clipboard);
    enum class Key { Escape, Enter, CopyShortcut, Other };
    /// A key press; true while the dialog is open (it takes every key).
    bool key(Key k, Clipboard& clipboard);
    void copy(Clipboard& clipboard);

private:
    bool open_ = false;
    bool copied_ = false;
    std::string url_;
};

}  // namespace fps
