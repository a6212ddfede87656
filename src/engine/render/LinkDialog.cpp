/*
 * Holds the address and the open and copied flags of a modal dialog, and turns clicks and keys
 * into copying or closing. click() works out the rectangles afresh through the static layout()
 * that the painter also uses, so both need the same framebuffer size or hits miss the drawn
 * buttons.
 */
#include "engine/render/LinkDialog.h"

#include <algorithm>

#include "engine/render/Clipboard.h"
#include "platform/Application.h"

namespace fps {

void LinkDialog::show(const std::string& url) {
    url_ = url;
    open_ = true;
    copied_ = false;
}

void LinkDialog::close() { open_ = false; }

// Only the last address in the list is shown; an empty list leaves the dialog as it was.
bool LinkDialog::showUnopened(Application& app) {
    auto unopened = app.takeUnopenedUrls();
    if (unopened.empty()) return false;
    show(unopened.back().url);
    return true;
}

LinkDialog::Layout LinkDialog::layout(float width, float height) {
    Layout l;
    // The tighter axis decides: 1920×1080 gives 1.5, so a 930×345 panel at (495, 367.5). Below
    // 320×180 the floor holds and the panel can overhang the window.
    l.scale = std::max(std::min(width / 1280.0f, height / 720.0f), 0.25f);
    float s = l.scale;
    float w = kWidth * s, h = kHeight * s, m = kMargin * s;
    l.panel = {(width - w) * 0.5f, (height - h) * 0.5f, w, h};
    l.title = {l.panel.x + m, l.panel.y + m, w - 2 * m, kTitlePx * 1.3f * s};
    l.address = {l.panel.x + m, l.title.y + l.title.height + m * 0.5f, w - 2 * m, kTextPx * 2.8f * s};
    float by = l.panel.y + h - m - kButtonHeight * s;
    float bw = kButtonWidth * s, gap = m;
    float bx = l.panel.x + (w - 2 * bw - gap) * 0.5f;
    l.copyButton = {bx, by, bw, kButtonHeight * s};
    l.closeButton = {bx + bw + gap, by, bw, kButtonHeight * s};
    return l;
}

bool LinkDialog::click(Vec2 at, float width, float height, Clipboard& clipboard) {
    if (!open_) return false;
    Layout l = layout(width, height);
    if (l.copyButton.contains(at.x, at.y)) copy(clipboard);
    else if (l.closeButton.contains(at.x, at.y)) close();
    return true;
}

bool LinkDialog::key(Key k, Clipboard& clipboard) {
    if (!open_) return false;
    if (k == Key::Escape) close();
    else if (k == Key::Enter || k == Key::CopyShortcut) copy(clipboard);
    return true;
}

void LinkDialog::copy(Clipboard& clipboard) {
    // setText() stands first so that every call while open really tries to copy; a later failure
    // keeps the flag from an earlier success.
    if (open_) copied_ = clipboard.setText(url_) || copied_;
}

}  // namespace fps
