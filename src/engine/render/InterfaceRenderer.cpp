/*
 * Paints the interface through ImGui draw lists and records, in the shared InterfaceState, the
 * rectangles that later presses are tested against. draw places and orders the canvases, walks
 * them with drawTree, then adds the open dropdown's list and the ads on top. Painting and hit
 * recording happen in the same pass, so the order of drawing also decides what a click reaches.
 * InterfaceInput writes hover, focus and the open list into that state between frames, and the
 * next draw shows them. init has to succeed before the first draw.
 */
#include "engine/render/InterfaceRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/render/AdOverlayPainter.h"
#include "engine/render/WorldCanvasPlacer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageHighlight.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiService.h"
#include "platform/AdOverlay.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

namespace {


ImU32 imColor(const Color& c) {
    auto b = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImVec2 v2(float x, float y) { return ImVec2(x, y); }

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T> T* enabledOn(const SceneObject& obj) {
    for (T* c : obj.getComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

bool hasLook(const SceneObject& obj) {
    if (enabledOn<Image>(obj) || enabledOn<RawImage>(obj) || enabledOn<Label>(obj)) return true;
    for (const SceneObject* c : obj.children())
        if (c->activeSelf() && hasLook(*c)) return true;
    return false;
}

bool usable(const Selectable& s) {
    std::string why;
    return s.usable(why);
}

// The point where a ray from the rectangle's centre at `angle` (0 up, clockwise) meets its edge.
ImVec2 edgePoint(const ScreenRect& r, float angle) {
    // Screen y grows downward, hence the minus on the cosine. The nearer edge ends the ray: on a
    // 100 by 40 rectangle at 45 degrees the limits are 70.7 and 28.3, so the point lies 20 right
    // of and 20 above the centre. A ray parallel to an edge gets 1e9 for it, which loses the min
    // and avoids dividing by zero.
    float dx = std::sin(angle), dy = -std::cos(angle);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    return v2(r.x + hw + dx * t, r.y + hh + dy * t);
}

// A world-space canvas fading with distance: everything it drew, at once.
void fadeVertices(ImDrawList& list, int from, float alpha) {
    if (alpha >= 1.0f) return;
    // Works on finished vertices from this index on, so the caller has to note the buffer's size
    // before drawing the canvas. The alpha byte is scaled and the colour bits are kept: 200 at
    // alpha 0.5 becomes 100.
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
        ImU32& col = list.VtxBuffer[i].col;
        ImU32 a = ImU32(float((col >> IM_COL32_A_SHIFT) & 0xFF) * alpha + 0.5f);
        col = (col & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
    }
}

// Controls that only make sense under a finger: drawn (and hit) only while the last input was a touch.
constexpr const char* kTouchOnlyNames[] = {"FireBtn", "AvatarCaption", "Stick", "Joystick", "MoveStick", "LookStick"};

bool touchOnly(const SceneObject& obj) {
    for (const char* n : kTouchOnlyNames)
        if (obj.name() == n) return true;
    return false;
}

const Color kFocusRing{1.0f, 0.78f, 0.2f, 1.0f};
const Color kHoverVeil{1.0f, 1.0f, 1.0f, 0.14f};

}  // namespace

struct InterfaceRenderer::Frame {
    World& world;
    ImDrawList* list;
    float width, height;
    double realTime;
    std::unordered_set<const SceneObject*> viewports;
    // A stack kept in step with ImGui's own clip stack. The last entry is already cut by the ones
    // before it, so testing that one is enough.
    std::vector<ScreenRect> clips;
    float canvasScale = 1;
    bool worldCanvas = false;  // over the 3D view: seen, never clicked
    bool touchLast = true;     // the last input was a touch: the touch-only controls show
    const Component* keyFocus = nullptr;
};

InterfaceRenderer::InterfaceRenderer() = default;

// The backend has to shut down before its ImGui context goes, and it frees OpenGL objects, so the
// OpenGL context must still be current here. After a failed init backendReady_ is false and just
// the ImGui context is destroyed.
InterfaceRenderer::~InterfaceRenderer() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool InterfaceRenderer::init(std::string& error) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_.load(*io.Fonts);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "Dear ImGui could not set up its OpenGL 3 renderer";
        return false;
    }
    backendReady_ = true;
    return true;
}

// Finds the widget that answers for a graphic by climbing from it, so an icon inside a button
// leads to the button. A widget that is enabled but not usable is still returned, which lets
// InterfaceInput swallow the press instead of passing it through. The climb ends at the root
// canvas, after that object's own components were tried; a nested canvas does not stop it.
Component* InterfaceRenderer::handlerFor(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->destroyed() || !c->enabled()) continue;
            if (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<ScrollView*>(c.get())) return c.get();
        }
        if (o->getComponent<Canvas>() && Canvas::rootOf(*o) == o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// The handle's centre stays one radius inside both ends: a rectangle at x 100, 200 wide and 20
// high, has radius 10 and travel from 110 to 290. The quarter-width limit keeps the start left of
// the end on narrow, tall sliders. Drawing and dragging share this, so the handle stays under the
// pointer.
void InterfaceRenderer::sliderTravel(const ScreenRect& r, float& from, float& to) {
    float radius = std::min(r.height * 0.5f, r.width * 0.25f);
    from = r.x + radius;
    to = r.x + r.width - radius;
}

// Hits are added in drawing order, so later entries lie on top. The part outside the clip is cut
// away: a row scrolled out of its view is not visible and must not take clicks either.
void InterfaceRenderer::addHit(Frame& f, const ScreenRect& r, SceneObject& obj, float canvasScale) {
    if (f.worldCanvas) return;
    ScreenRect clipped = f.clips.empty() ? r : intersect(r, f.clips.back());
    if (clipped.width <= 0 || clipped.height <= 0) return;
    state_.hits.push_back(InterfaceHit{clipped, Ref<SceneObject>(&obj), Ref<Component>(handlerFor(obj)), canvasScale});
}

void InterfaceRenderer::drawText(Frame& f, const std::vector<TextRun>& runs, const ScreenRect& r, float ax, float ay,
                                 float scale, float defaultSize, bool wrap) {
    if (runs.empty()) return;
    TextPainter::Layout layout = painter_.layout(runs, r, ax, ay, scale, defaultSize, wrap);
    painter_.draw(*f.list, layout, runs, 1.0f);
}

void InterfaceRenderer::drawImage(Frame& f, const Image& img, const ScreenRect& r, const Color& tint) {
    Color c = times(img.drawColor(), tint);
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    ImU32 col = imColor(c);
    GLuint tex = textures_.texture(img.activeSprite());
    float fill = img.fillMethod() == Image::FillMethod::None ? 1.0f : img.fillAmount();
    if (fill <= 0.0f) return;
    ImDrawList& dl = *f.list;
    auto texId = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex));
    switch (img.fillMethod()) {
        case Image::FillMethod::None:
        case Image::FillMethod::Horizontal: {
            // The texture is cropped with the rectangle, not squeezed into it: at fill 0.25 a 200
            // wide picture draws its left 50 pixels with u from 0 to 0.25.
            ImVec2 a(r.x, r.y), b(r.x + r.width * fill, r.y + r.height);
            if (tex) dl.AddImage(texId, a, b, v2(0, 0), v2(fill, 1), col);
            else dl.AddRectFilled(a, b, col);
            return;
        }
        case Image::FillMethod::Vertical: {
            ImVec2 a(r.x, r.y + r.height * (1.0f - fill)), b(r.x + r.width, r.y + r.height);
            if (tex) dl.AddImage(texId, a, b, v2(0, 1.0f - fill), v2(1, 1), col);
            else dl.AddRectFilled(a, b, col);
            return;
        }
        case Image::FillMethod::Radial360: {
            // A fan from the centre, clockwise from the top; the rectangle's corners are kept exact.
            std::vector<float> angles;
            const float end = fill * 2.0f * kPi;
            constexpr int kSteps = 48;
            for (int i = 0; i <= kSteps; ++i) angles.push_back(end * float(i) / kSteps);
            float cornerA = std::atan2(r.width, r.height);  // angle of the top-right corner
            // Corners inside the sweep become extra angles, because a triangle spanning a corner
            // would cut it off. At fill 0.5 two corners join the 49 step angles, which makes 50
            // triangles. A corner that falls exactly on a step gives a triangle with no area.
            for (float a : {cornerA, kPi - cornerA, kPi + cornerA, 2.0f * kPi - cornerA})
                if (a < end) angles.push_back(a);
            std::sort(angles.begin(), angles.end());
            ImVec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
            // Without a picture the vertices still sample a texture, the font atlas, so they point
            // at its white pixel to keep the flat colour.
            ImVec2 white = ImGui::GetFontTexUvWhitePixel();
            auto uvOf = [&](ImVec2 p) {
                return tex ? v2((p.x - r.x) / r.width, (p.y - r.y) / r.height) : white;
            };
            // The texture has to be set before PrimReserve, because changing it can start a new
            // draw command and the reserved indices belong to the current one.
            if (tex) dl.PushTextureID(texId);
            int tris = int(angles.size()) - 1;
            dl.PrimReserve(tris * 3, tris * 3);
            for (int i = 0; i < tris; ++i) {
                ImVec2 p0 = edgePoint(r, angles[size_t(i)]), p1 = edgePoint(r, angles[size_t(i) + 1]);
                auto base = ImDrawIdx(dl._VtxCurrentIdx);
                dl.PrimWriteVtx(centre, uvOf(centre), col);
                dl.PrimWriteVtx(p0, uvOf(p0), col);
                dl.PrimWriteVtx(p1, uvOf(p1), col);
                dl.PrimWriteIdx(base);
                dl.PrimWriteIdx(ImDrawIdx(base + 1));
                dl.PrimWriteIdx(ImDrawIdx(base + 2));
            }
            if (tex) dl.PopTextureID();
            return;
        }
    }
}

void InterfaceRenderer::drawHighlights(Frame& f, const SceneObject& obj, const ScreenRect& r) {
    for (const auto& c : obj.components()) {
        const auto* h = dynamic_cast<const ImageHighlight*>(c.get());
        HighlightBand b;
        if (!h || c->destroyed() || !c->enabled() || !h->highlightBand(b) || r.width <= 0 || r.height <= 0) continue;
        // A soft slanted band: full colour on its centre line, fading to nothing at both edges.
        float cx = r.x + b.centre * r.width, half = b.width * r.width * 0.5f, lean = b.slant * r.width * 0.5f;
        float top = r.y, bottom = r.y + r.height;
        ImU32 mid = imColor(b.color), edge = imColor(Color{b.color.r, b.color.g, b.color.b, 0.0f});
        ImDrawList& dl = *f.list;
        dl.PushClipRect(v2(r.x, r.y), v2(r.x + r.width, r.y + r.height), true);
        ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        // The top row is shifted right by lean and the bottom row left. On a 200 wide picture,
        // centre 0.5, width 0.2 and slant 0.1 give half 20 and lean 10, so the centre line runs
        // from 110 at the top to 90 at the bottom, counted from the left edge.
        const ImVec2 pts[6] = {v2(cx - half + lean, top), v2(cx + lean, top), v2(cx + half + lean, top),
                               v2(cx - half - lean, bottom), v2(cx - lean, bottom), v2(cx + half - lean, bottom)};
        const ImU32 cols[6] = {edge, mid, edge, edge, mid, edge};
        dl.PrimReserve(12, 6);
        auto base = ImDrawIdx(dl._VtxCurrentIdx);
        for (int i = 0; i < 6; ++i) dl.PrimWriteVtx(pts[i], white, cols[i]);
        // Two quads of two triangles each. They share the middle vertices 1 and 4, where the
        // colour is at its fullest.
        for (int i : {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4}) dl.PrimWriteIdx(ImDrawIdx(base + i));
        dl.PopClipRect();
    }
}

void InterfaceRenderer::drawSlider(Frame& f, const Slider& s, const ScreenRect& r) {
    Color tint = usable(s) ? Color{1, 1, 1, 1} : kDisabledTint;
    float from, to;
    sliderTravel(r, from, to);
    float t = std::clamp(s.normalizedValue(), 0.0f, 1.0f);
    float hx = from + (to - from) * t;
    float cy = r.y + r.height * 0.5f;
    float track = std::max(3.0f, r.height * 0.25f);
    ImDrawList& dl = *f.list;
    dl.AddRectFilled(v2(r.x, cy - track * 0.5f), v2(r.x + r.width, cy + track * 0.5f), imColor(times(kSliderTrack, tint)),
                     track * 0.5f);
    dl.AddRectFilled(v2(r.x, cy - track * 0.5f), v2(hx, cy + track * 0.5f), imColor(times(kSliderFill, tint)), track * 0.5f);
    // Has to match the radius in sliderTravel, or the handle would stick out past the ends or stop
    // short of them.
    float radius = std::min(r.height * 0.5f, r.width * 0.25f);
    dl.AddCircleFilled(v2(hx, cy), radius, imColor(times(kSliderHandle, tint)), 24);
    dl.AddCircle(v2(hx, cy), radius, imColor(times(kBorder, tint)), 24, 1.0f);
}

void InterfaceRenderer::drawInputField(Frame& f, const InputField& in, const Label* style, const ScreenRect& r, float px) {
    bool focused = state_.focused.get() == &in;
    Color tint = usable(in) ? Color{1, 1, 1, 1} : kDisabledTint;
    float size = style ? float(style->fontSize) * px : r.height * 0.5f;
    float pad = std::max(4.0f, r.height * 0.15f);
    bool placeholder = in.text().empty() && !focused;
    const std::string& shown = placeholder ? in.placeholder : in.text();
    Color color = placeholder ? kPlaceholderText : style ? style->color : kFieldText;
    std::vector<TextRun> runs;
    if (!shown.empty()) runs.push_back(TextRun{shown, times(color, tint), false, placeholder, 0});
    float textW = painter_.measure(shown, size);
    // While typing, a text wider than the field scrolls so its end (the caret) stays in view.
    float x0 = r.x + pad;
    // In a 200 by 40 field at x 0 the pad is 6. Text 250 wide then starts at -58 and the caret
    // lands at 193, just inside the inner edge at 194. Short text keeps its left start, because
    // the min picks the first value.
    if (focused) x0 = std::min(x0, r.x + r.width - pad - textW - 2.0f);
    ScreenRect inner{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
    f.list->PushClipRect(v2(inner.x, inner.y), v2(inner.x + inner.width, inner.y + inner.height), true);
    if (!runs.empty()) {
        ScreenRect line{x0, r.y, std::max(textW, 1.0f), r.height};
        TextPainter::Layout layout = painter_.layout(runs, line, 0.0f, 0.5f, 1.0f, size, false);
        painter_.draw(*f.list, layout, runs, 1.0f);
    }
    if (focused && std::fmod(f.realTime, 1.0) < 0.5) {
        float cx = x0 + textW + 1.0f;
        float cy = r.y + r.height * 0.5f;
        f.list->AddLine(v2(cx, cy - size * 0.55f), v2(cx, cy + size * 0.55f), imColor(times(color, tint)),
                        std::max(1.0f, size / 16.0f));
    }
    f.list->PopClipRect();
}

void InterfaceRenderer::drawDropdown(Frame& f, const Dropdown& d, const Label* style, const ScreenRect& r, float px) {
    Color tint = usable(d) ? Color{1, 1, 1, 1} : kDisabledTint;
    float size = style ? float(style->fontSize) * px : r.height * 0.5f;
    Color color = style ? style->color : kFieldText;
    float pad = std::max(4.0f, r.height * 0.15f);
    std::vector<TextRun> runs;
    std::string caption = d.captionText();
    if (!caption.empty()) runs.push_back(TextRun{caption, times(color, tint), false, false, 0});
    ScreenRect inner{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad - size), r.height};
    f.list->PushClipRect(v2(inner.x, inner.y), v2(inner.x + inner.width, inner.y + inner.height), true);
    drawText(f, runs, inner, 0.0f, 0.5f, 1.0f, size, false);
    f.list->PopClipRect();
    // The arrow: a small triangle pointing down at the right end.
    float ax = r.x + r.width - pad - size * 0.5f, ay = r.y + r.height * 0.5f, s = size * 0.3f;
    f.list->AddTriangleFilled(v2(ax - s, ay - s * 0.5f), v2(ax + s, ay - s * 0.5f), v2(ax, ay + s * 0.6f),
                              imColor(times(color, tint)));
    // The list is drawn after the whole tree, so the field's place, text size and scale are noted
    // here for drawDropdownList.
    if (state_.openDropdown.get() == &d) {
        dropdownRect_ = r;
        dropdownTextPx_ = size;
        dropdownScale_ = f.canvasScale;
    }
}

void InterfaceRenderer::drawDropdownList(Frame& f) {
    state_.dropdownRows.clear();
    auto* d = dynamic_cast<Dropdown*>(state_.openDropdown.get());
    if (!d || !d->isActiveAndEnabled() || d->options.empty()) {
        // A dropdown that was destroyed, disabled or emptied while open is closed here.
        state_.openDropdown = nullptr;
        return;
    }
    const ScreenRect& r = dropdownRect_;
    float rowH = std::max(r.height, dropdownTextPx_ * 1.6f);
    float listH = rowH * float(d->options.size());
    // Below the field when it fits, else above it.
    float top = r.y + r.height;
    // A field at y 600, 30 high, with five rows of 30 would end at 780 on a 720 high screen, so
    // the list starts at 450. When it fits neither way it stays below.
    if (top + listH > f.height && r.y - listH >= 0) top = r.y - listH;
    ScreenRect box{r.x, top, r.width, listH};
    ImDrawList& dl = *f.list;
    dl.AddRectFilled(v2(box.x, box.y), v2(box.x + box.width, box.y + box.height), imColor(kFieldFace));
    float pad = std::max(4.0f, r.height * 0.15f);
    for (size_t i = 0; i < d->options.size(); ++i) {
        ScreenRect row{box.x, box.y + rowH * float(i), box.width, rowH};
        // The drawn rectangle and its option index are kept together: InterfaceInput::pointerDown
        // reads them on the next click, so they must match what is on screen.
        state_.dropdownRows.push_back(DropdownRow{row, int(i)});
        bool hovered = row.contains(state_.pointer.x, state_.pointer.y);
        if (hovered || int(i) == d->value())
            dl.AddRectFilled(v2(row.x, row.y), v2(row.x + row.width, row.y + row.height),
                             imColor(hovered ? kRowHighlight : Color{0.92f, 0.92f, 0.95f, 1}));
        std::vector<TextRun> runs{TextRun{d->options[i], kFieldText, int(i) == d->value(), false, 0}};
        drawText(f, runs, ScreenRect{row.x + pad, row.y, row.width - 2 * pad, row.height}, 0.0f, 0.5f, 1.0f,
                 dropdownTextPx_, false);
    }
    dl.AddRect(v2(box.x, box.y), v2(box.x + box.width, box.y + box.height), imColor(kBorder));
    // The list takes every click over it, on top of everything.
    state_.hits.push_back(InterfaceHit{box, Ref<SceneObject>(&d->gameObject()), Ref<Component>(d), dropdownScale_});
}

// Draws the object and records its hit, then does the same for its children, so children lie over
// their parent and later siblings over earlier ones. An inactive object, or a touch-only one while
// another device is in use, drops its whole branch from both drawing and hit testing.
void InterfaceRenderer::drawTree(SceneObject& obj, Frame& f) {
    if (!obj.activeInHierarchy()) return;
    if (!f.touchLast && touchOnly(obj)) return;
    Image* image = enabledOn<Image>(obj);
    RawImage* raw = enabledOn<RawImage>(obj);
    Label* label = enabledOn<Label>(obj);
    Button* button = enabledOn<Button>(obj);
    Slider* slider = enabledOn<Slider>(obj);
    InputField* input = enabledOn<InputField>(obj);
    Dropdown* dropdown = enabledOn<Dropdown>(obj);
    ScrollView* scroll = enabledOn<ScrollView>(obj);

    ScreenRect r = UiLayout::screenRect(obj, f.width, f.height);
    float px = f.canvasScale * std::abs(UiLayout::place(obj, f.width, f.height).scale.y);
    // Becomes true for what should stop a press. A label alone does not set it, so a press on bare
    // text goes to whatever lies under it.
    bool target = false;
    ImDrawList& dl = *f.list;

    Color tint{1, 1, 1, 1};
    if (button) tint = button->tint();
    else if ((input && !usable(*input)) || (dropdown && !usable(*dropdown))) tint = kDisabledTint;
    if (image) {
        drawImage(f, *image, r, tint);
        drawHighlights(f, obj, r);
        target = true;
    }
    if (raw) {
        Color c = times(raw->color, tint);
        GLuint tex = textures_.texture(raw->texture);
        if (c.a > 0 && tex)
            dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), v2(r.x, r.y),
                        v2(r.x + r.width, r.y + r.height), v2(0, 0), v2(1, 1), imColor(c));
        else if (c.a > 0)
            dl.AddRectFilled(v2(r.x, r.y), v2(r.x + r.width, r.y + r.height), imColor(c));
        target = true;
    }
    // A widget without a picture of its own gets a plain face and a border; a button whose object
    // or children bring a picture or text (a text link) is only those.
    if (!image && !raw && (input || dropdown || (button && !hasLook(obj)))) {
        Color face = button ? times(kButtonFace, tint) : times(kFieldFace, tint);
        float round = button ? std::min(r.height * 0.2f, 8.0f) : 2.0f;
        dl.AddRectFilled(v2(r.x, r.y), v2(r.x + r.width, r.y + r.height), imColor(face), round);
        dl.AddRect(v2(r.x, r.y), v2(r.x + r.width, r.y + r.height), imColor(times(kBorder, tint)), round);
    }
    if (button || input || dropdown || scroll) target = true;
    if (slider) {
        drawSlider(f, *slider, r);
        target = true;
    }
    if (input) drawInputField(f, *input, label, r, px);
    if (dropdown) drawDropdown(f, *dropdown, label, r, px);
    // Beside an input field or dropdown the label only lends its style; drawing it here too would
    // put its text over the field's.
    if (label && !input && !dropdown) {
        std::vector<TextRun> runs = label->runs();
        // A text link (a button with only its label) shows its state in the text.
        if (button && !image && !raw)
            for (TextRun& run : runs) run.color = times(run.color, tint);
        drawText(f, runs, r, label->alignX(), label->alignY(), px, float(label->fontSize));
    }
    // hovered holds the handler and not the graphic, so pointing at an icon inside the button
    // lights the whole button.
    if (button && usable(*button) && !button->pressed && state_.hovered.get() == button)
        dl.AddRectFilled(v2(r.x, r.y), v2(r.x + r.width, r.y + r.height), imColor(kHoverVeil), std::min(r.height * 0.2f, 8.0f));
    if (button && f.keyFocus == button) {
        // The keyboard's focus: a ring just outside the button, thick enough to read on any picture.
        float grow = std::max(2.0f, 3.0f * f.canvasScale);
        dl.AddRect(v2(r.x - grow, r.y - grow), v2(r.x + r.width + grow, r.y + r.height + grow), imColor(kFocusRing),
                   std::min(r.height * 0.2f, 8.0f) + grow, 0, std::max(2.0f, 3.0f * f.canvasScale));
    }
    if (target) addHit(f, r, obj, f.canvasScale);

    // The clip starts after the object itself was drawn, so a viewport's own picture and hit are
    // cut by outer views alone. Both clip stacks are pushed and popped together; a mismatch would
    // cut what is drawn afterwards.
    bool clips = f.viewports.count(&obj) > 0;
    if (clips) {
        ScreenRect c = f.clips.empty() ? r : intersect(r, f.clips.back());
        f.clips.push_back(c);
        dl.PushClipRect(v2(c.x, c.y), v2(c.x + c.width, c.y + c.height), true);
    }
    for (SceneObject* child : obj.children()) drawTree(*child, f);
    if (clips) {
        dl.PopClipRect();
        f.clips.pop_back();
    }
}

void InterfaceRenderer::draw(World& world, int width, int height, const WorldDrawList* view) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Sizes are framebuffer pixels with a scale of 1, the units InterfaceInput::toPixels produces,
    // so the pointer and the hit rectangles compare directly.
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    Frame f{world, ImGui::GetBackgroundDrawList(), float(width), float(height), world.time().realtimeSinceStartup, {}, {}};
    for (ScrollView* sv : world.findAllLive<ScrollView>())
        if (sv->enabled()) f.viewports.insert(sv->viewport ? sv->viewport.get() : &sv->gameObject());
    // From here until the canvases are drawn the list is incomplete, so events have to be handled
    // between draws and not during one.
    state_.hits.clear();
    if (auto* touch = world.service<TouchInput>()) f.touchLast = touch->lastInput() == InputKind::Touch;
    if (auto* ui = world.service<UiService>()) f.keyFocus = ui->keyFocus.get();
    dropdownRect_ = ScreenRect{};
    std::vector<Canvas*> floating, screen;
    for (Canvas* canvas : Canvas::inDrawOrder(world)) {
        if (!canvas->worldSpace) {
            screen.push_back(canvas);
            continue;
        }
        // Without a view the placement keeps its default. It is stored even for a canvas that will
        // not be drawn, so one from an earlier frame does not linger.
        Canvas::WorldPlacement p;
        if (view) p = WorldCanvasPlacer::place(*canvas, *view, f.width, f.height);
        canvas->setWorldPlacement(p);
        if (p.visible) floating.push_back(canvas);
    }
    // Farthest first, so nearer canvases paint over them: depths 5, 12 and 8 are drawn as 12, 8,
    // 5. The stable sort leaves canvases of equal depth in their draw order.
    std::stable_sort(floating.begin(), floating.end(), [](Canvas* a, Canvas* b) {
        return a->worldPlacement().depth > b->worldPlacement().depth;
    });
    for (Canvas* canvas : floating) {
        f.worldCanvas = true;
        f.canvasScale = UiLayout::canvasScale(canvas->gameObject(), f.width, f.height);
        // Noted before the tree is drawn: vertices from this index on belong to this canvas and
        // are faded together.
        int firstVertex = f.list->VtxBuffer.Size;
        drawTree(canvas->gameObject(), f);
        fadeVertices(*f.list, firstVertex, canvas->worldPlacement().alpha);
    }
    // Screen canvases come after the floating ones and cover them. Clearing the flag first lets
    // addHit record their graphics.
    f.worldCanvas = false;
    for (Canvas* canvas : screen) {
        f.canvasScale = UiLayout::canvasScale(canvas->gameObject(), f.width, f.height);
        drawTree(canvas->gameObject(), f);
    }
    // Comes after the canvases, so the list covers them and its hit is the last one recorded.
    if (state_.openDropdown) drawDropdownList(f);
    else state_.dropdownRows.clear();
    // Ads go over everything the game draws.
    if (auto* ads = world.service<AdOverlay>())
        AdOverlayPainter::draw(*ImGui::GetForegroundDrawList(), fonts_, *ads, f.realTime, f.width, f.height);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace fps
