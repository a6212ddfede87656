#pragma once
// One call a widget makes when the player acts: an operation of a component on some object, by
// class and operation name through the reflection registry. In files it is one string:
//   "/Canvas/Menu:MMHandler.BtnOnPlay"   "./Icon:Image.SetNativeSize"   "..:Panel.Pick(3)"
// An object path is absolute ("/Root/Child", found in the open world at first use) or relative
// to the widget's object ("." itself, ".." its parent, "./Child", "../Sibling"). The optional
// argument is an int, a float, true/false or a "string"; without one, a widget passes its own value
// (a slider its value, an input field its text, a dropdown its index), or itself when the operation
// takes a component or object reference.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Value.h"

namespace fps {

class Component;
class SceneObject;

struct UiBinding {
    Ref<SceneObject> target;   ///< resolved target; found again from targetPath when it goes null
    std::string targetPath;    ///< empty for bindings made in code with a target
    std::string componentClass;
    std::string operation;
    std::optional<Value> argument;

    /// A binding to a component already at hand (game code wiring a widget).
    static UiBinding to(Component& component, std::string operation, std::optional<Value> argument = {});
    /// Reads the string form; false with a reason when it is not one.
    static bool parse(std::string_view text, UiBinding& out, std::string& why);
    /// The string form again.
    std::string describe() const;
    /// The literal form of an argument ("3", "0.5", "true", "\"a \\\"b\\\"\"").
    static std::string literal(const Value& v);

    /// Finds the target object (relative paths from the widget's object); null when it is missing.
    SceneObject* resolve(SceneObject& widgetObject);
    /// Calls the operation. A missing target, component or operation is a logged error naming the
    /// widget ("where": "path:Class.onClick") and the binding; returns whether the call ran.
    bool invoke(Component& widget, std::string_view where, const Value& own);
};

}  // namespace fps
