#pragma once
// A picture: its sprite (or the override sprite, when set, in its place), tinted by its colour.
// Filled images show only fillAmount (0..1, clamped) of the picture, cut across, up or round.
// The fade alpha multiplies the colour's alpha; crossFadeAlpha moves it over time, in real or
// scaled seconds, like any routine of the image (it stops when the object is deactivated).
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/TimedRoutine.h"

namespace fps {

class Image : public Component {
    FPS_COMPONENT(Image)
public:
    /// none: the whole picture; horizontal: from the left; vertical: from the bottom;
    /// radial360: clockwise from the top.
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    SpriteRef overrideSprite;
    Color color{1, 1, 1, 1};

    /// The sprite that shows.
    SpriteRef activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    float fillAmount() const { return fill_; }
    void setFillAmount(float amount);
    FillMethod fillMethod() const { return method_; }
    void setFillMethod(FillMethod m) { method_ = m; }

    float alpha() const { return alpha_; }
    /// Sets the fade alpha at once (ending a running fade).
    void setAlpha(float alpha);
    /// Moves the fade alpha to `alpha` over `duration` seconds: real seconds when ignoreTimeScale,
    /// else scaled ones (which stand still at a time scale of 0). A duration of 0, or an inactive
    /// object, sets it at once. A new fade replaces a running one.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.running(); }
    /// The colour to draw with: the colour with the fade alpha applied.
    Color drawColor() const;

    /// Scales the object evenly (the interface draws it scaled about its pivot).
    void setUniformScale(float scale);

    static const char* fillMethodName(FillMethod m);
    static bool parseFillMethod(const std::string& name, FillMethod& out);

private:
    std::string fillMethodText() const { return fillMethodName(method_); }
    void setFillMethodText(std::string name);
    TimedRoutine fadeRoutine(float from, float to, double duration, bool realTime);

    float fill_ = 1.0f;
    FillMethod method_ = FillMethod::None;
    float alpha_ = 1.0f;
    RoutineHandle fade_;
};

}  // namespace fps
