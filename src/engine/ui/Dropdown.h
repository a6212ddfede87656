#pragma once
// A choice among text options. The value is the chosen option's index, clamped to the options;
// choosing another option reports the index to onValueChanged. As with sliders, a value written as
// data before the dropdown comes to life reports nothing and is clamped when it does.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiBindingList.h"

namespace fps {

class Dropdown : public Selectable {
    FPS_COMPONENT(Dropdown)
public:
    UiBindingList onValueChanged{"onValueChanged", FieldKind::Int};
    std::vector<std::string> options;

    int value() const;
    /// Ignored while there are no options.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    /// The chosen option's text ("" without options).
    std::string captionText() const;

    /// Clicking opens the list, which a script cannot see: it is refused with the way to choose.
    bool scriptClick(std::string& why) override;
    /// A player picks the option at this index (a whole number within the options).
    bool scriptSlide(float index, std::string& why) override;
    /// A player picks the option with this text.
    bool scriptType(const std::string& option, std::string& why) override;
    void onCreated() override;

private:
    std::vector<std::string> changedSpecs() const { return onValueChanged.specs(); }
    void setChangedSpecs(std::vector<std::string> specs) { onValueChanged.setSpecs(*this, specs); }
    void setValueFromData(int index);
    int clampIndex(int index) const;
    void apply(int index, bool notify);

    int value_ = 0;
};

}  // namespace fps
