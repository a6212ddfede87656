#pragma once
// What the widgets a player acts on share: the interactable flag, and the test of whether a player
// could use the widget right now (object active in the hierarchy, component enabled, interactable).
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/ScriptInput.h"

namespace fps {

class Selectable : public Component, public ScriptInput {
public:
    bool interactable = true;

    /// Whether a player could use it now (and why not).
    bool usable(std::string& why) const { return usable(*this, interactable, why); }
    bool usable() const;
    /// The same test for any widget; `interactable` is its flag (true for widgets without one).
    static bool usable(const Component& widget, bool interactable, std::string& why);

protected:
    template <class T>
    static void reflectSelectable(ClassBuilder<T>& c) {
        c.field("interactable", &Selectable::interactable);
    }
};

}  // namespace fps
