/*
 * Stores the value and its bounds separately and fits the value to the current range on each read.
 * Changes to a live slider pass through apply or rangeChanged, which fire onValueChanged only if
 * the fitted value moved. Values loaded as data are stored raw until onCreated fits them silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace fps {

FPS_DEFINE_COMPONENT(Slider)

// Data keys: value (0), minValue (0), maxValue (1), wholeNumbers (false), interactable (true),
// onValueChanged (list of bindings; without an argument they get the new value).
void Slider::reflect(ClassBuilder<Slider>& c) {
    reflectSelectable(c);
    c.property<float>("value", &Slider::value, &Slider::setValueFromData)
        .property<float>("minValue", &Slider::minValue, &Slider::setMinValue)
        .property<float>("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .property<bool>("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .property<std::vector<std::string>>("onValueChanged", &Slider::onValueChangedSpecs,
                                            &Slider::setOnValueChangedSpecs);
}

float Slider::normalize(float v) const {
    // The bounds may be reversed, and std::clamp requires lo <= hi.
    float lo = std::min(min_, max_);
    float hi = std::max(min_, max_);
    // NaN would pass through std::clamp unchanged; infinities also become the lower bound.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::setValueFromData(float v) {
    if (alive()) {
        setValue(v);
        return;
    }
    // Scene data: clamped when the slider comes to life, against the range it ends up with.
    value_ = v;
}

void Slider::apply(float v, bool notify) {
    float before = value();
    // Stored before the event, so a binding that reads value() sees the new one.
    value_ = normalize(v);
    if (notify && value_ != before) onValueChanged.invoke(*this, Value(value_));
}

// Callers must read before ahead of changing a bound, because value() depends on the bounds: at
// 0.8, lowering the maximum to 0.5 reports 0.5.
void Slider::rangeChanged(float before) {
    if (!alive()) return;
    value_ = normalize(value_);
    if (value_ != before) onValueChanged.invoke(*this, Value(value_));
}

void Slider::setMinValue(float v) {
    float before = value();
    min_ = v;
    rangeChanged(before);
}

void Slider::setMaxValue(float v) {
    float before = value();
    max_ = v;
    rangeChanged(before);
}

void Slider::setWholeNumbers(bool whole) {
    float before = value();
    whole_ = whole;
    rangeChanged(before);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return (value() - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::scriptSlide(float v, std::string& why) {
    if (!usable(why)) return false;
    setValue(v);
    return true;
}

void Slider::onCreated() { value_ = normalize(value_); }

}  // namespace fps
