#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"

namespace fps {

FPS_DEFINE_COMPONENT(Dropdown)

// Data keys: options (list of strings), value (0), interactable (true), onValueChanged (list of
// bindings; without an argument they get the index).
void Dropdown::reflect(ClassBuilder<Dropdown>& c) {
    reflectSelectable(c);
    c.field("options", &Dropdown::options)
        .property<int>("value", &Dropdown::value, &Dropdown::setValueFromData)
        .property<std::vector<std::string>>("onValueChanged", &Dropdown::changedSpecs, &Dropdown::setChangedSpecs);
}

int Dropdown::clampIndex(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

int Dropdown::value() const { return clampIndex(value_); }

void Dropdown::apply(int index, bool notify) {
    if (options.empty()) return;
    int before = value();
    value_ = clampIndex(index);
    if (notify && value_ != before) onValueChanged.invoke(*this, Value(value_));
}

void Dropdown::setValue(int index) { apply(index, true); }
void Dropdown::setValueWithoutNotify(int index) { apply(index, false); }

void Dropdown::setValueFromData(int index) {
    if (alive()) setValue(index);
    else value_ = index;
}

std::string Dropdown::captionText() const { return options.empty() ? std::string() : options[size_t(value())]; }

bool Dropdown::scriptClick(std::string& why) {
    why = describe() + " is a dropdown: choose with slide INDEX or type \"OPTION\"";
    return false;
}

bool Dropdown::scriptSlide(float index, std::string& why) {
    if (!usable(why)) return false;
    if (!std::isfinite(index) || index != std::floor(index) || index < 0 || index >= float(options.size())) {
        why = fmt::format("{} has {} options; there is no option {}", describe(), options.size(), formatNumber(index));
        return false;
    }
    setValue(int(index));
    return true;
}

bool Dropdown::scriptType(const std::string& option, std::string& why) {
    if (!usable(why)) return false;
    auto it = std::find(options.begin(), options.end(), option);
    if (it == options.end()) {
        why = describe() + " has no option \"" + option + "\"";
        return false;
    }
    setValue(int(it - options.begin()));
    return true;
}

// Fixes the data value to the options the dropdown starts with, so options added later do not
// bring back an out-of-range index from the file.
void Dropdown::onCreated() { value_ = clampIndex(value_); }

}  // namespace fps
