// An address the system cannot open is offered for copying: the browser helper's outcome decides
// whether the dialog shows, and its buttons and keys copy and close.
#include <gtest/gtest.h>

#include "engine/render/Clipboard.h"
#include "engine/render/LinkDialog.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace fps::test {
namespace {

// Stands in for the system clipboard. With `works` off it refuses and leaves `text` and `copies`
// as they were, so a test can tell a refused copy from one never asked for.
class FakeClipboard : public Clipboard {
public:
    bool setText(const std::string& t) override {
        if (!works) return false;
        text = t;
        ++copies;
        return true;
    }
    bool works = true;
    std::string text;
    int copies = 0;
};

constexpr const char* kLinkUrl = "https://example.org/privacy?lang=en";

struct LinkHelperCase {
    const char* name;
    const char* helper;
    // Not the opposite of `dialog`: a helper can start, which makes openUrl true, and still fail
    // afterwards.
    bool started;  ///< openUrl's own answer
    bool dialog;
    const char* warningPart;
};

TEST(LinkDialog, ShownWhenTheSystemCannotOpenTheAddress) {
    // `true` and `false` are the Unix commands that exit at once with 0 and 1, so they play a
    // browser helper that worked and one that failed. The last row's null warning text is never
    // read, since no dialog is expected there.
    const LinkHelperCase cases[] = {
        {"no helper found", "fpsgame-no-such-browser-helper", false, true, "was found"},
        {"helper failed", "false", true, true, "could not open"},
        {"opened", "true", true, false, nullptr},
    };
    for (const LinkHelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        log.enableCapture(true);
        Application app(log);
        app.launchBrowser = true;
        app.browserHelper = c.helper;
        EXPECT_EQ(app.openUrl(kLinkUrl), c.started);
        // A started helper's result is known only once it has ended; without the wait,
        // showUnopened could ask too early in the "false" row.
        app.waitForHelpers();
        LinkDialog dialog;
        EXPECT_EQ(dialog.showUnopened(app), c.dialog);
        EXPECT_EQ(dialog.isOpen(), c.dialog);
        auto warnings = log.capturedTexts(LogLevel::Warning);
        if (c.dialog) {
            EXPECT_EQ(dialog.url(), kLinkUrl);
            // An ASSERT, because the lines below index warnings[0].
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warningPart), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(kLinkUrl), std::string::npos) << "the address is in the log too";
        } else {
            EXPECT_TRUE(warnings.empty());
        }
        // The first call used the failure up, so this one returns false even where the dialog is
        // still open.
        EXPECT_FALSE(dialog.showUnopened(app)) << "each failure is shown once";
    }
}

TEST(LinkDialog, NeverStartsAHelperForARefusedAddress) {
    Log log;
    log.enableCapture(true);
    Application app(log);
    app.launchBrowser = true;
    app.browserHelper = "fpsgame-no-such-browser-helper";
    // The helper is missing here as well, so had the address got as far as the launch, the dialog
    // would show as in the "no helper found" row. That it stays shut proves the refusal comes
    // first.
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    LinkDialog dialog;
    EXPECT_FALSE(dialog.showUnopened(app)) << "a refused address is an error, not a missing browser";
}

TEST(LinkDialog, ButtonsAndKeys) {
    constexpr float W = 1280, H = 720;
    auto centre = [](const ScreenRect& r) { return Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f); };
    // Laid out for the same W and H that each click passes, so the centre of a rectangle here is a
    // hit on that button inside the dialog.
    LinkDialog::Layout l = LinkDialog::layout(W, H);

    FakeClipboard clip;
    LinkDialog dialog;
    // The return value says whether the dialog took the input: false lets it go on to the game,
    // and an open dialog takes even a click that hits nothing.
    EXPECT_FALSE(dialog.click(centre(l.copyButton), W, H, clip)) << "closed: clicks go to the game";
    EXPECT_FALSE(dialog.key(LinkDialog::Key::Escape, clip));

    dialog.show(kLinkUrl);
    EXPECT_TRUE(dialog.click(Vec2(5, 5), W, H, clip)) << "outside the panel: taken, nothing happens";
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(clip.copies, 0);
    EXPECT_TRUE(dialog.click(centre(l.copyButton), W, H, clip));
    EXPECT_EQ(clip.text, kLinkUrl);
    EXPECT_TRUE(dialog.copied());
    EXPECT_TRUE(dialog.isOpen()) << "copying leaves it open";
    EXPECT_TRUE(dialog.click(centre(l.closeButton), W, H, clip));
    EXPECT_FALSE(dialog.isOpen());

    dialog.show("https://example.org/terms");
    EXPECT_FALSE(dialog.copied()) << "a new address starts uncopied";
    // A key without a meaning here is still taken while the dialog is open, and it neither copies
    // nor closes.
    EXPECT_TRUE(dialog.key(LinkDialog::Key::Other, clip));
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_TRUE(dialog.key(LinkDialog::Key::CopyShortcut, clip));
    EXPECT_EQ(clip.text, "https://example.org/terms");
    EXPECT_TRUE(dialog.key(LinkDialog::Key::Escape, clip));
    EXPECT_FALSE(dialog.isOpen());

    clip.works = false;
    dialog.show(kLinkUrl);
    // show() has just cleared the copied mark, so this checks that a failed copy does not set it.
    dialog.key(LinkDialog::Key::Enter, clip);
    EXPECT_FALSE(dialog.copied()) << "a clipboard that refused is not reported as copied";
}

TEST(LinkDialog, LayoutFitsTheWindow) {
    const std::pair<float, float> sizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {3440, 1440}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        LinkDialog::Layout l = LinkDialog::layout(w, h);
        EXPECT_GE(l.panel.x, 0);
        EXPECT_GE(l.panel.y, 0);
        EXPECT_LE(l.panel.x + l.panel.width, w);
        EXPECT_LE(l.panel.y + l.panel.height, h);
        // The panel was checked against the window above, so parts inside the panel are inside the
        // window too.
        for (const ScreenRect* r : {&l.title, &l.address, &l.copyButton, &l.closeButton}) {
            EXPECT_GE(r->x, l.panel.x);
            EXPECT_LE(r->x + r->width, l.panel.x + l.panel.width);
            EXPECT_GE(r->y, l.panel.y);
            EXPECT_LE(r->y + r->height, l.panel.y + l.panel.height);
        }
        EXPECT_LE(l.address.y + l.address.height, l.copyButton.y) << "the address clear of the buttons";
        // Side by side without overlap, so one click cannot mean both copy and close.
        EXPECT_LE(l.copyButton.x + l.copyButton.width, l.closeButton.x);
    }
}

}  // namespace
}  // namespace fps::test
