#pragma once
// What a widget offers to the headless scenario commands `click`, `slide` and `type`, so scripts
// press buttons as a player would (and fail where a player could not).
#include <string>

namespace fps {

class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    /// Returns false with a reason when a player could not do this (inactive, not interactable).
    virtual bool scriptClick(std::string& why) { why = "not clickable"; return false; }
    virtual bool scriptSlide(float /*value*/, std::string& why) { why = "not a slider"; return false; }
    virtual bool scriptType(const std::string& /*text*/, std::string& why) { why = "not an input field"; return false; }
};

}  // namespace fps
