#pragma once
// A slider between minValue and maxValue (whole numbers when asked). Setting the value clamps it
// and, when it changed, reports the new value to the onValueChanged bindings. A value written as
// data before the slider comes to life (a scene being built) is kept as written and clamped when it
// does, so the order of "value", "minValue" and "maxValue" in a file does not matter, and loading
// reports nothing.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiBindingList.h"

namespace fps {

class Slider : public Selectable {
    FPS_COMPONENT(Slider)
public:
    UiBindingList onValueChanged{"onValueChanged", FieldKind::Float};

    float value() const { return normalize(value_); }
    void setValue(float v) { apply(v, true); }
    void setValueWithoutNotify(float v) { apply(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);
    /// The value as a fraction 0..1 of the range (what a drag sets and the handle shows).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    /// A player's drag to this value (clamped): refused unless the slider is usable.
    bool scriptSlide(float value, std::string& why) override;
    void onCreated() override;

private:
    std::vector<std::string> onValueChangedSpecs() const { return onValueChanged.specs(); }
    void setOnValueChangedSpecs(std::vector<std::string> specs) { onValueChanged.setSpecs(*this, specs); }
    /// The reflected "value": data before the slider is alive, a player-visible change after.
    void setValueFromData(float v);
    float normalize(float v) const;
    void apply(float v, bool notify);
    /// Re-clamps after a range change, reporting a value that moved.
    void rangeChanged(float before);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
};

}  // namespace fps
