#pragma once
// Draws every active Canvas, back to front, and its widgets in hierarchy order with Dear ImGui draw
// lists, laid out by UiLayout for the framebuffer's size: images (sprites as GL textures, fills
// across, up and round), raw images, labels with rich text, buttons (pressed and disabled tints),
// sliders, input fields with a caret, dropdowns with their open list on top, scroll views clipping
// their viewport. While drawing it records where each widget can be hit (InterfaceState).
// World-space canvases go first, far to near, under the screen's, placed through the frame's camera;
// they record no hits.
#include <string>
#include <vector>

#include "engine/render/InterfaceState.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TextPainter.h"
#include "engine/render/UiFonts.h"

struct ImGuiContext;
struct ImDrawList;

namespace fps {

class World;
class SceneObject;
class Component;
class Image;
class Slider;
class InputField;
class Dropdown;
class Label;
class LinkDialog;
struct WorldDrawList;

class InterfaceRenderer {
public:
    /// Looks of widgets that bring no picture of their own.
    static constexpr Color kButtonFace{0.93f, 0.93f, 0.93f, 1.0f};
    static constexpr Color kFieldFace{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kBorder{0.55f, 0.55f, 0.58f, 1.0f};
    static constexpr Color kFieldText{0.12f, 0.12f, 0.12f, 1.0f};
    static constexpr Color kPlaceholderText{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color kSliderTrack{0.25f, 0.25f, 0.28f, 0.85f};
    static constexpr Color kSliderFill{0.33f, 0.6f, 0.95f, 1.0f};
    static constexpr Color kSliderHandle{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kRowHighlight{0.78f, 0.86f, 1.0f, 1.0f};
    /// Multiplies a widget that cannot be used now (Button's default disabled colour).
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    InterfaceRenderer();
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    /// Creates the ImGui context, the font atlas and its GL objects in the current context.
    bool init(std::string& error);
    /// Draws the canvases over whatever is in the bound framebuffer of this size; world-space ones
    /// through `view`'s camera (without it they are not drawn).
    void draw(World& world, int width, int height, const WorldDrawList* view = nullptr);

    /// Draws the open link dialog over everything drawn so far, in a frame of its own.
    void drawLinkDialog(const LinkDialog& dialog, int width, int height);

    InterfaceState& state() { return state_; }
    const TextPainter& painter() const { return painter_; }
    /// The slider's handle travel in pixels: where a drag maps to 0 and to 1.
    static void sliderTravel(const ScreenRect& rect, float& from, float& to);
    /// The widget under or above `obj` that takes pointer input (a Selectable or a ScrollView).
    static Component* handlerFor(SceneObject& obj);

private:
    struct Frame;
    void drawTree(SceneObject& obj, Frame& f);
    void drawImage(Frame& f, const Image& img, const ScreenRect& r, const Color& tint);
    /// The highlight bands (ImageHighlight components) over an object's image.
    void drawHighlights(Frame& f, const SceneObject& obj, const ScreenRect& r);
    void drawSlider(Frame& f, const Slider& s, const ScreenRect& r);
    void drawInputField(Frame& f, const InputField& in, const Label* style, const ScreenRect& r, float px);
    void drawDropdown(Frame& f, const Dropdown& d, const Label* style, const ScreenRect& r, float px);
    void drawDropdownList(Frame& f);
    void drawText(Frame& f, const std::vector<TextRun>& runs, const ScreenRect& r, float ax, float ay, float scale,
                  float defaultSize, bool wrap = true);
    void addHit(Frame& f, const ScreenRect& r, SceneObject& obj, float canvasScale);

    ImGuiContext* context_ = nullptr;
    bool backendReady_ = false;
    UiFonts fonts_;
    TextPainter painter_{fonts_};
    SpriteTextures textures_;
    InterfaceState state_;
    // Where the open dropdown sits, for its list drawn over everything at the end.
    ScreenRect dropdownRect_;
    float dropdownTextPx_ = 16;
    float dropdownScale_ = 1;
};

}  // namespace fps
