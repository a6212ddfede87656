/*
 * Paints ads into an ImGui draw list afresh for each call: it reads the overlay's state, issues
 * shapes and text, and keeps nothing between frames. draw() paints the banners first and the
 * full-screen ad last, and since a draw list is painted in call order, the ad's panel covers the
 * banners. Both painters ask AdOverlay for the rectangles and the unit scale, and multiply text
 * sizes and margins by that scale. Text is measured with the font it is drawn with, so boxes and
 * centring fit the words.
 */
#include "engine/render/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "engine/render/UiFonts.h"
#include "platform/AdOverlay.h"

namespace fps {

namespace {

ImU32 rgba(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

/// Text of a pixel size, its top-left at (x, y); returns its width.
float text(ImDrawList& dl, const UiFonts& fonts, float size, float x, float y, ImU32 col, const std::string& s) {
    // The size goes to forSize and again to AddText, so the text comes out at the size asked for
    // and matches what textWidth measures.
    ImFont* font = fonts.forSize(size);
    dl.AddText(font, size, ImVec2(x, y), col, s.c_str());
    // The huge maximum width and the zero wrap width mean the string is measured as one uncut
    // line.
    return font->CalcTextSizeA(size, 1e9f, 0.0f, s.c_str()).x;
}

// The measuring half of text(), for callers that must know the width before they draw, such as a
// box that goes behind its label.
float textWidth(const UiFonts& fonts, float size, const std::string& s) {
    return fonts.forSize(size)->CalcTextSizeA(size, 1e9f, 0.0f, s.c_str()).x;
}

// Only x is centred; y stays the top of the text. A 200 pixel string with cx = 640 starts at 540.
void centredText(ImDrawList& dl, const UiFonts& fonts, float size, float cx, float y, ImU32 col, const std::string& s) {
    text(dl, fonts, size, cx - textWidth(fonts, size, s) * 0.5f, y, col, s);
}

// A network without a title of its own is shown under its raw name, so the label is not lost.
std::string networkTitle(const std::string& network) {
    if (network == "primary") return "Primary Ads";
    if (network == "secondary") return "Secondary Ads";
    return network;
}

/// The advertiser's picture: a sky-to-sunset band, a sun and a row of hills, made of shapes.
void standInPicture(ImDrawList& dl, const UiFonts& fonts, const AdRect& r, const std::string& kind) {
    ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    // ImGui takes the corner colours clockwise from the top left, so equal pairs give a gradient
    // that runs from top to bottom.
    dl.AddRectFilledMultiColor(a, b, rgba(40, 110, 200), rgba(40, 110, 200), rgba(250, 150, 70), rgba(250, 150, 70));
    // The hills are circles centred below the picture's bottom edge, and the clip cuts off what
    // hangs out. It must be popped before the function returns, or later drawing would be clipped
    // too.
    dl.PushClipRect(a, b, true);
    float unit = r.height / 10.0f;
    dl.AddCircleFilled(ImVec2(r.x + r.width * 0.72f, r.y + r.height * 0.45f), unit * 1.8f, rgba(255, 230, 120), 48);
    for (int i = 0; i < 5; ++i) {
        // The hills stand at 0.1, 0.32, 0.54, 0.76 and 0.98 of the width. Their radii alternate
        // between 3.2 and 4.2 units, so neighbours differ in height.
        float cx = r.x + r.width * (0.1f + 0.22f * float(i));
        dl.AddCircleFilled(ImVec2(cx, r.y + r.height * 1.05f), unit * (3.2f + float(i % 2)), rgba(30, 70 + 15 * i, 50), 48);
    }
    dl.PopClipRect();
    // The frame is drawn after the pop, so the part of its stroke outside the picture is not cut
    // away.
    dl.AddRect(a, b, rgba(255, 255, 255, 90), 0.0f, 0, 2.0f);
    const float title = unit * 0.9f;
    const std::string headline = kind == "rewarded" ? "Watch to the end for free coins" : "Play the stand-in advertiser's game";
    centredText(dl, fonts, title, r.x + r.width * 0.5f, r.y + unit * 0.8f, rgba(255, 255, 255), headline);
    centredText(dl, fonts, title * 0.55f, r.x + r.width * 0.5f, r.y + unit * 0.8f + title * 1.3f, rgba(235, 240, 255),
                "a stand-in ad: no real advertiser, no network traffic");
}

void fullScreen(ImDrawList& dl, const UiFonts& fonts, const AdOverlay& overlay, float w, float h) {
    // current() is read without a check here: draw() calls this only while the overlay is showing
    // an ad.
    const FullScreenAd& ad = overlay.current();
    const float unit = AdOverlay::unitScale(h);
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), rgba(14, 16, 22, 250));

    // The tag and the network's name, top left.
    const float tag = 15.0f * unit;
    float x = 16.0f * unit, y = 16.0f * unit;
    // The badge is one tag size wider than its text, half on each side, so the width is needed
    // before the box can be drawn.
    float tw = textWidth(fonts, tag, "AD");
    dl.AddRectFilled(ImVec2(x, y), ImVec2(x + tw + tag, y + tag * 1.45f), rgba(250, 200, 40), tag * 0.25f);
    text(dl, fonts, tag, x + tag * 0.5f, y + tag * 0.2f, rgba(20, 20, 20), "AD");
    std::string kind = ad.kind == "rewarded" ? "Rewarded video" : ad.kind == "video" ? "Video ad" : "Interstitial ad";
    text(dl, fonts, tag, x + tw + tag * 1.6f, y + tag * 0.2f, rgba(230, 232, 240), networkTitle(ad.network) + "  ·  " + kind);

    // The side margins are 0.14 of the width each, which centres the picture. A 1280 by 720 frame
    // gives a picture of about 922 by 403 pixels.
    AdRect picture{w * 0.14f, h * 0.17f, w * 0.72f, h * 0.56f};
    standInPicture(dl, fonts, picture, ad.kind);

    // The countdown under the picture, and the progress of the ad's length along the bottom.
    const double left = overlay.secondsLeft();
    // Rounding up keeps a 1 on screen until the time is really over: 2.3 s left shows 3. The tiny
    // subtraction stops a rounding error just above 3.0 from showing 4.
    const int seconds = int(std::ceil(left - 1e-9));
    std::string line;
    if (ad.closableEarly && left > 0.0) line = "Reward in " + std::to_string(seconds) + " s  ·  closing now skips it";
    else if (left > 0.0) line = "Ad closes in " + std::to_string(seconds) + " s";
    else line = ad.closableEarly ? "Reward earned  ·  close the ad" : "You can close the ad now";
    centredText(dl, fonts, 20.0f * unit, w * 0.5f, picture.y + picture.height + 18.0f * unit, rgba(235, 238, 245), line);
    // An ad of zero length counts as complete, which avoids a division by zero. The clamp keeps
    // the bar inside the screen when the ad stays up past its length.
    const float done = ad.length > 0.0 ? float(std::clamp(overlay.shownFor() / ad.length, 0.0, 1.0)) : 1.0f;
    const float barY = h - 8.0f * unit;
    dl.AddRectFilled(ImVec2(0, barY), ImVec2(w, h), rgba(60, 64, 76));
    dl.AddRectFilled(ImVec2(0, barY), ImVec2(w * done, h), rgba(250, 200, 40));

    // The close button: a dim ring with the seconds left, then a clear white button with a cross.
    AdRect c = AdOverlay::closeButtonRect(w, h);
    ImVec2 centre(c.x + c.width * 0.5f, c.y + c.height * 0.5f);
    const float radius = c.width * 0.5f;
    if (overlay.closeEnabled()) {
        dl.AddCircleFilled(centre, radius, rgba(255, 255, 255), 40);
        // The arms reach 0.42 of the radius on both axes, about 0.59 along the diagonal, so the
        // cross stays well inside the disc.
        const float k = radius * 0.42f;
        dl.AddLine(ImVec2(centre.x - k, centre.y - k), ImVec2(centre.x + k, centre.y + k), rgba(20, 20, 24), 3.0f * unit);
        dl.AddLine(ImVec2(centre.x - k, centre.y + k), ImVec2(centre.x + k, centre.y - k), rgba(20, 20, 24), 3.0f * unit);
        float lw = textWidth(fonts, 14.0f * unit, "Close");
        text(dl, fonts, 14.0f * unit, centre.x - lw * 0.5f, c.y + c.height + 4.0f * unit, rgba(235, 238, 245), "Close");
    } else {
        dl.AddCircle(centre, radius, rgba(150, 155, 170), 40, 2.0f * unit);
        // The same rounded number as in the line under the picture, so the two countdowns cannot
        // disagree.
        std::string n = std::to_string(seconds);
        float nw = textWidth(fonts, 18.0f * unit, n);
        text(dl, fonts, 18.0f * unit, centre.x - nw * 0.5f, centre.y - 10.0f * unit, rgba(170, 175, 190), n);
    }
}

void banner(ImDrawList& dl, const UiFonts& fonts, const AdBannerSlot& slot, float w, float h) {
    AdRect r = AdOverlay::bannerRect(slot, w, h);
    const float unit = AdOverlay::unitScale(h);
    ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    // Here the left corners share one colour and the right corners another, so the gradient runs
    // sideways.
    dl.AddRectFilledMultiColor(a, b, rgba(255, 255, 255), rgba(225, 238, 255), rgba(225, 238, 255), rgba(255, 255, 255));
    dl.AddRect(a, b, rgba(120, 130, 150), 0.0f, 0, 1.5f);
    // The advertiser's icon, the two lines of copy, the call to action and the corner tag.
    const float pad = 6.0f * unit, icon = r.height - 2.0f * pad;
    float x = r.x + pad;
    dl.AddRectFilled(ImVec2(x, r.y + pad), ImVec2(x + icon, r.y + pad + icon), rgba(40, 110, 200), 6.0f * unit);
    dl.AddCircleFilled(ImVec2(x + icon * 0.5f, r.y + pad + icon * 0.5f), icon * 0.28f, rgba(255, 230, 120), 24);
    x += icon + pad * 1.5f;
    text(dl, fonts, 13.0f * unit, x, r.y + pad, rgba(25, 30, 40), "Stand-in advertiser");
    text(dl, fonts, 10.0f * unit, x, r.y + pad + 17.0f * unit, rgba(80, 90, 110), networkTitle(slot.network) + " banner");
    const std::string cta = "OPEN";
    float cw = textWidth(fonts, 12.0f * unit, cta);
    // The button is the text plus one pad on each side. Starting five pads and the text width
    // before the right edge, it ends three pads short of it.
    float bx = r.x + r.width - cw - 5.0f * pad;
    dl.AddRectFilled(ImVec2(bx, r.y + r.height * 0.25f), ImVec2(bx + cw + 2.0f * pad, r.y + r.height * 0.75f),
                     rgba(30, 140, 80), 4.0f * unit);
    text(dl, fonts, 12.0f * unit, bx + pad, r.y + r.height * 0.5f - 7.0f * unit, rgba(255, 255, 255), cta);
    // The tag comes last because it overlaps the icon's corner: the icon starts 6 units in, and
    // the tag reaches 18 units across and 11 down.
    dl.AddRectFilled(a, ImVec2(r.x + 18.0f * unit, r.y + 11.0f * unit), rgba(250, 200, 40));
    text(dl, fonts, 8.0f * unit, r.x + 3.0f * unit, r.y + 1.0f * unit, rgba(20, 20, 20), "Ad");
}

}  // namespace

void AdOverlayPainter::draw(ImDrawList& list, const UiFonts& fonts, const AdOverlay& overlay, double now, float width,
                            float height) {
    // Banners are timed against the caller's clock, while the full-screen ad takes its times from
    // the overlay itself.
    for (auto& slot : overlay.banners())
        if (slot->showing(now)) banner(list, fonts, *slot, width, height);
    if (overlay.showing()) fullScreen(list, fonts, overlay, width, height);
}

}  // namespace fps
