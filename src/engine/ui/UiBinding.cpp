/*
 * Turns binding strings into calls and back. parse splits the text into object path, class,
 * operation and optional literal without looking at the scene; describe and literal write the same
 * form again. invoke resolves the object, finds the component and operation by name, picks the
 * argument and hands the call to the world. The resolved object is remembered in target and looked
 * up again only once it is gone.
 */
#include "engine/ui/UiBinding.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Tries bool, quoted string, integer, then float, so 3 becomes an integer and 3.0 a float. out is
// written only on success.
bool parseLiteral(std::string_view t, Value& out, std::string& why) {
    if (t == "true" || t == "false") {
        out = Value(t == "true");
        return true;
    }
    // The size test stops a lone quote from counting as both the opening and the closing one.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        std::string s;
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            char c = t[i];
            if (c == '\\') {
                // An escape must leave the closing quote in place: in "a\" the backslash would use
                // up the final quote, so the text is refused.
                if (i + 2 >= t.size() || (t[i + 1] != '"' && t[i + 1] != '\\')) {
                    why = "a string escapes only \\\" and \\\\";
                    return false;
                }
                s += t[++i];
            } else if (c == '"') {
                why = "a quote inside a string must be written \\\"";
                return false;
            } else {
                s += c;
            }
        }
        out = Value(std::move(s));
        return true;
    }
    std::string text(t);
    char* end = nullptr;
    // strtoll consumes nothing from empty text and leaves end at the terminator, which would
    // otherwise read as 0.
    if (!text.empty()) {
        long long i = std::strtoll(text.c_str(), &end, 10);
        if (*end == '\0') {
            out = Value(i);
            return true;
        }
        double d = std::strtod(text.c_str(), &end);
        // strtod also takes hexadecimal, nan and inf; the character test rejects those spellings,
        // and isfinite rejects overflow such as 1e400.
        if (*end == '\0' && std::isfinite(d) && text.find_first_of("xXnN") == std::string::npos) {
            out = Value(d);
            return true;
        }
    }
    why = "argument '" + text + "' is not an int, a float, true, false or a \"string\"";
    return false;
}

}  // namespace

// Leaves targetPath empty, so once the object is destroyed this binding cannot find it again.
UiBinding UiBinding::to(Component& component, std::string operation, std::optional<Value> argument) {
    UiBinding b;
    b.target.reset(&component.gameObject());
    b.componentClass = component.classInfo().name;
    b.operation = std::move(operation);
    b.argument = std::move(argument);
    return b;
}

// out is assigned only when the whole string is accepted; on failure it keeps its old contents and
// why is set.
bool UiBinding::parse(std::string_view text, UiBinding& out, std::string& why) {
    std::string_view t = trim(text);
    // The member part is the first ':' followed by Class.Operation and an optional (ARGUMENT) to
    // the end, so object names may hold parentheses ("Button (1)") and arguments may hold colons.
    for (size_t colon = t.find(':'); colon != std::string_view::npos; colon = t.find(':', colon + 1)) {
        std::string_view member = t.substr(colon + 1);
        size_t dot = member.find('.');
        if (dot == std::string_view::npos) continue;
        // Searched from the dot onward, so for Image.SetX(3) the dot is at 5 and the parenthesis
        // at 10: the operation is the 4 characters between them, and the argument is 13 - 10 - 2 =
        // 1 character.
        size_t open = member.find('(', dot);
        std::string_view cls = member.substr(0, dot);
        std::string_view op = trim(member.substr(dot + 1, open == std::string_view::npos ? std::string_view::npos : open - dot - 1));
        // This colon belongs to the object's name, so try the next: in /A:B:Menu.Open the first
        // leaves "B:Menu" as the class, and the second gives path /A:B. Once both names fit, later
        // errors are final and no further colon is tried.
        if (!isIdentifier(cls) || !isIdentifier(op)) continue;
        UiBinding b;
        if (open != std::string_view::npos) {
            if (member.back() != ')') {
                why = "the argument's ')' is missing";
                return false;
            }
            Value arg;
            if (!parseLiteral(trim(member.substr(open + 1, member.size() - open - 2)), arg, why)) return false;
            b.argument = std::move(arg);
        }
        std::string_view path = trim(t.substr(0, colon));
        if (path.empty() || (path[0] != '/' && path[0] != '.')) {
            why = "the object path must start with '/' (from the root) or '.' (from the widget)";
            return false;
        }
        b.targetPath = std::string(path);
        b.componentClass = std::string(cls);
        b.operation = std::string(op);
        out = std::move(b);
        return true;
    }
    why = "expected PATH:Class.Operation or PATH:Class.Operation(ARGUMENT)";
    return false;
}

std::string UiBinding::literal(const Value& v) {
    // The forms written here for bool, integer, float and string are those parseLiteral reads, so
    // a saved argument keeps its kind.
    if (auto* b = v.as<bool>()) return *b ? "true" : "false";
    if (auto* i = v.as<std::int64_t>()) return std::to_string(*i);
    if (auto* d = v.as<double>()) {
        std::string s = formatNumber(*d);
        // Keep a float a float when it is read back.
        if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
        return s;
    }
    if (auto* s = v.as<std::string>()) {
        std::string out = "\"";
        for (char c : *s) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    return v.describe();
}

std::string UiBinding::describe() const {
    // The written path is preferred, so a relative binding is saved as relative even after it has
    // been resolved.
    std::string path = !targetPath.empty() ? targetPath : (target ? target->path() : std::string("?"));
    std::string out = path + ":" + componentClass + "." + operation;
    if (argument) out += "(" + literal(*argument) + ")";
    return out;
}

SceneObject* UiBinding::resolve(SceneObject& widgetObject) {
    // While the target lives its path is not walked again, so renaming or moving the object does
    // not redirect the binding.
    if (SceneObject* t = target.get(); t && !t->destroyed()) return t;
    target.reset();
    if (targetPath.empty()) return nullptr;
    SceneObject* found = nullptr;
    if (targetPath[0] == '/') {
        found = widgetObject.world().findObject(targetPath);
    } else {
        found = &widgetObject;
        // Walks one part at a time: ../Sibling goes to the parent, then to its Sibling. Empty
        // parts, as from a trailing slash, are skipped, and a step that finds nothing ends the
        // walk with null.
        std::string_view rest = targetPath;
        while (found && !rest.empty()) {
            size_t slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            found = part == ".." ? found->parent() : found->find(part);
        }
    }
    // A null result is stored as well, so the next call searches again and can find an object
    // created later.
    target.reset(found);
    return found;
}

bool UiBinding::invoke(Component& widget, std::string_view where, const Value& own) {
    World& world = widget.world();
    SceneObject* obj = resolve(widget.gameObject());
    if (!obj) {
        world.log().error(fmt::format("{}: binding '{}': no object '{}'", where, describe(), targetPath));
        return false;
    }
    Component* c = obj->getComponent(componentClass);
    if (!c) {
        world.log().error(fmt::format("{}: binding '{}': {} has no {}", where, describe(), obj->path(), componentClass));
        return false;
    }
    const OperationInfo* op = c->classInfo().operation(operation);
    if (!op) {
        world.log().error(fmt::format("{}: binding '{}': {} has no operation '{}'", where, describe(), componentClass, operation));
        return false;
    }
    // Stays empty for an operation without a parameter. Otherwise a written argument wins, then a
    // reference to the widget or its object if the parameter wants one, then the widget's own
    // value.
    Value arg;
    if (op->hasArg) {
        if (argument) arg = *argument;
        else if (op->argType.kind == FieldKind::Component) arg = Value(Ref<Component>(&widget));
        else if (op->argType.kind == FieldKind::Object) arg = Value(Ref<SceneObject>(&widget.gameObject()));
        else arg = own;
    }
    if (!world.callOperation(*c, operation, arg)) {
        // The registry said what did not fit; say which widget asked.
        world.log().error(fmt::format("{}: binding '{}' did not run", where, describe()));
        return false;
    }
    return true;
}

}  // namespace fps
