#pragma once
// Where a copied text goes: the desktop's clipboard in a window; tests bring their own.
#include <string>

namespace fps {

class Log;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    /// Puts the text on the clipboard; false when it could not.
    virtual bool setText(const std::string& text) = 0;
};

/// SDL's clipboard of the window's desktop. Where there is none (an offscreen window) the text is
/// logged instead, so it can still be copied from the log.
class SystemClipboard final : public Clipboard {
public:
    explicit SystemClipboard(Log& log) : log_(log) {}
    bool setText(const std::string& text) override;

private:
    Log& log_;
};

}  // namespace fps
