/*
 * Maps an image's data keys to its fields and runs the fade alpha, a factor kept apart from the
 * colour and multiplied in by drawColor. setAlpha and crossFadeAlpha both stop a running fade
 * before they touch alpha_, since the routine writes that same field after each frame it waits
 * for. A fade that cannot run jumps to its target.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/WidgetErrors.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(Image)

namespace {
// Indexed by FillMethod, so the order must match the enum and the count the 4 in parseFillMethod.
const char* const kFillNames[] = {"none", "horizontal", "vertical", "radial360"};

/// 0..1, with NaN read as 0 (a fill from a division by zero shows empty).
float unitClamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Data keys: sprite, overrideSprite (sprite names), color (white), fillAmount (1, clamped 0..1),
// fillMethod ("none" | "horizontal" | "vertical" | "radial360"), alpha (1: the fade alpha).
void Image::reflect(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("overrideSprite", &Image::overrideSprite)
        .field("color", &Image::color)
        .property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .property<std::string>("fillMethod", &Image::fillMethodText, &Image::setFillMethodText)
        .property<float>("alpha", &Image::alpha, &Image::setAlpha);
}

const char* Image::fillMethodName(FillMethod m) { return kFillNames[int(m)]; }

bool Image::parseFillMethod(const std::string& name, FillMethod& out) {
    for (int i = 0; i < 4; ++i)
        if (name == kFillNames[i]) {
            out = FillMethod(i);
            return true;
        }
    return false;
}

void Image::setFillMethodText(std::string name) {
    if (!parseFillMethod(name, method_))
        WidgetErrors::report(*this, "fillMethod",
                             "unknown fill method '" + name + "' (none, horizontal, vertical or radial360)");
}

void Image::setFillAmount(float amount) { fill_ = unitClamp(amount); }

void Image::setAlpha(float alpha) {
    fade_.stop();
    alpha_ = unitClamp(alpha);
}

void Image::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    fade_.stop();
    alpha = unitClamp(alpha);
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(duration > 0.0f) || !alive() || !gameObject().activeInHierarchy()) {
        alpha_ = alpha;
        return;
    }
    fade_ = startRoutine(fadeRoutine(alpha_, alpha, duration, ignoreTimeScale));
}

TimedRoutine Image::fadeRoutine(float from, float to, double duration, bool realTime) {
    double elapsed = 0.0;
    // The epsilon counts a sum that rounding left just short of the duration as finished, instead
    // of waiting one more frame.
    while (elapsed + Time::kEpsilon < duration) {
        co_await nextFrame();
        elapsed += realTime ? time().unscaledDeltaTime : time().deltaTime;
        // Capped because the last frame can overshoot. Fading 1 to 0 over 2 seconds, 0.5 elapsed
        // gives t 0.25 and alpha 0.75; 2.1 elapsed gives t 1.
        float t = float(std::min(elapsed / duration, 1.0));
        alpha_ = from + (to - from) * t;
    }
    alpha_ = to;
}

Color Image::drawColor() const {
    Color c = color;
    c.a *= alpha_;
    return c;
}

void Image::setUniformScale(float scale) { gameObject().setLocalScale(Vec3(scale, scale, scale)); }

}  // namespace fps
