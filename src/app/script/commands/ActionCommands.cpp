// Commands that act on the game: call, set, the widget commands, touch input, the saved progress.
#include <limits>
#include <string>

#include "app/script/ScenarioCommands.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptLiteral.h"
#include "engine/ui/Button.h"
#include "platform/ProgressStore.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/ScriptInput.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

namespace {

using Spec = ScriptArgSpec;
using Kind = ScriptArgKind;

// Also accepts a value that holds a component reference, such as a field naming another component.
// A null reference gives nullptr, which callers treat like a target of the wrong kind.
Component* componentOf(const ScriptNode& n) {
    if (n.kind == ScriptNode::Kind::Component) return n.component.get();
    if (auto* c = n.value.as<Ref<Component>>(); c && n.kind == ScriptNode::Kind::Value) return c->get();
    return nullptr;
}

SceneObject* objectOf(const ScriptNode& n) {
    if (n.kind == ScriptNode::Kind::Object) return n.object.get();
    if (auto* o = n.value.as<Ref<SceneObject>>(); o && n.kind == ScriptNode::Kind::Value) return o->get();
    return nullptr;
}

// A target that does not resolve breaks the script with status 2; it is not counted as a failed
// expectation. Handlers must return at once on false, since the error is already reported.
bool resolveOrFail(ScenarioRunner& r, const ScriptLine& line, size_t arg, ScriptNode& n) {
    std::string why;
    if (r.resolve(line.args[arg].target, n, why)) return true;
    r.fail(line, why);
    return false;
}

// A component target runs the operation on that component alone, while an object target sends it
// as a message to the object. Unknown operations and arguments that do not fit break the script.
void call(ScenarioRunner& r, const ScriptLine& line) {
    const std::string& op = line.args[0].operation;
    const Value arg = line.has(1) ? line.args[1].value : Value();
    ScriptNode n;
    if (!resolveOrFail(r, line, 0, n)) return;
    std::string why;
    if (Component* c = componentOf(n)) {
        const OperationInfo* info = c->classInfo().operation(op);
        if (!info) { r.fail(line, c->describe() + " has no operation " + op); return; }
        // An omitted argument is an empty value, which fits() must keep accepting: the message
        // below reads args[1], which is there only when the line gave an argument.
        if (info->hasArg && !TargetResolver::fits(&info->argType, arg, why)) {
            r.fail(line, line.args[1].raw() + " does not fit " + c->describe() + "." + op + ": " + why);
            return;
        }
        r.world().callOperation(*c, op, arg);
    } else if (SceneObject* o = objectOf(n)) {
        // The live components that know the operation are checked before the message goes out, so
        // an argument that does not fit one of them stops the line before another has acted on it.
        for (auto& comp : o->components())
            if (const OperationInfo* info = comp->destroyed() ? nullptr : comp->classInfo().operation(op))
                if (info->hasArg && !TargetResolver::fits(&info->argType, arg, why)) {
                    r.fail(line, line.args[1].raw() + " does not fit " + comp->describe() + "." + op + ": " + why);
                    return;
                }
        // sendMessage() returning 0 means that nothing took the message, which is reported here
        // because the loop above skips components without the operation.
        if (r.world().sendMessage(*o, op, arg) == 0) r.fail(line, o->path() + " has no component with operation " + op);
    } else {
        r.fail(line, "call needs a component or an object");
    }
}

void set(ScenarioRunner& r, const ScriptLine& line) {
    ScriptNode n;
    if (!resolveOrFail(r, line, 0, n)) return;
    const std::string& target = line.args[0].raw();
    const ScriptArg& value = line.args[1];
    // An empty write is tested first, because calling an empty std::function would throw.
    if (!n.write) { r.fail(line, target + " cannot be written"); return; }
    std::string why;
    // fits() runs before the write because it can say why: 2.5 for an int field gets the allowed
    // range in its message, while a writer only returns false.
    if (!TargetResolver::fits(n.type, value.value, why)) { r.fail(line, value.raw() + " does not fit " + target + ": " + why); return; }
    if (!n.write(value.value)) r.fail(line, value.raw() + " does not fit " + target);
}

// Serves click, slide and type. A component target must itself be a ScriptInput; for an object the
// first live component that is one gets the input.
void widget(ScenarioRunner& r, const ScriptLine& line) {
    ScriptNode n;
    if (!resolveOrFail(r, line, 0, n)) return;
    // dynamic_cast of a null pointer gives null, so a target that is no component simply falls
    // through to the object search.
    ScriptInput* input = dynamic_cast<ScriptInput*>(componentOf(n));
    if (SceneObject* o = objectOf(n))
        for (auto& c : o->components())
            if (!c->destroyed())
                if (auto* si = dynamic_cast<ScriptInput*>(c.get())) { input = si; break; }
    if (!input) { r.fail(line, line.args[0].raw() + " is not a widget"); return; }
    std::string why;
    // The last branch stands for "type", so another command bound to this handler needs its own
    // case here.
    bool ok = line.command == "click"   ? input->scriptClick(why)
              : line.command == "slide" ? input->scriptSlide(float(line.args[1].number()), why)
                                        : input->scriptType(line.args[1].text(), why);
    // A widget that refuses the input is a failed expectation and the script goes on, whereas a
    // target that is no widget at all ended it above.
    r.expect(line, ok, line.command + " " + line.args[0].raw() + ": " + why);
}

// Holds a button down or lets it go, as a pointer kept on it would.
void hold(ScenarioRunner& r, const ScriptLine& line) {
    ScriptNode n;
    if (!resolveOrFail(r, line, 0, n)) return;
    Button* button = dynamic_cast<Button*>(componentOf(n));
    // For an object target componentOf() gave null, so the button comes from the object's own
    // components. Unlike widget(), this needs a Button, not just some ScriptInput.
    if (SceneObject* o = objectOf(n)) button = o->getComponent<Button>();
    if (!button) { r.fail(line, line.args[0].raw() + " is not a button"); return; }
    std::string why;
    bool ok = line.command == "press" ? button->scriptPress(why) : button->scriptRelease(why);
    r.expect(line, ok, line.command + " " + line.args[0].raw() + ": " + why);
}

void touch(ScenarioRunner& r, const ScriptLine& line) {
    auto* in = r.world().service<TouchInput>();
    // A world without the service breaks the script, as no later input line could work either.
    if (!in) { r.fail(line, "no touch input service"); return; }
    const std::string& name = line.args[0].text();
    // The parser has already held the number within ±kMaxAxis, so narrowing it to float cannot
    // overflow.
    if (line.command == "input axis") in->setAxis(name, float(line.args[1].number()));
    else if (line.command == "input hold") in->press(name);
    else if (line.command == "input release") in->release(name);
    else in->tap(name);
}

// The store keeps 32-bit ints and floats: a value is read into the type it is stored as, or refused.
bool checkStoreValue(ScriptLine& line, std::string& why) {
    // Runs while the script is parsed, before a world is needed, and stores the converted value in
    // the third argument for storeSet() to pick up.
    const std::string& type = line.args[1].text();
    ScriptArg& v = line.args[2];
    if (type == "string") { v.value = Value(v.text()); return true; }
    if (type == "int") {
        std::int64_t i;
        // Quotes mark text, so 5 is an int here but "5" is refused; 2147483648 is refused as well,
        // being one past the largest int.
        if (!v.token.quoted &&
            ScriptLiteral::whole(v.text(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
            v.value = Value(i);
            return true;
        }
        why = "'store set' int values are whole numbers from " + std::to_string(std::numeric_limits<int>::min()) +
              " to " + std::to_string(std::numeric_limits<int>::max()) + ", not '" + ScriptTokenizer::printable(v.raw()) + "'";
        return false;
    }
    if (type == "float") {
        const double kMax = std::numeric_limits<float>::max();
        double d;
        // Bounding by the largest float keeps the later cast in storeSet() finite: 1e39 is a valid
        // double but is refused here.
        if (!v.token.quoted && ScriptLiteral::real(v.text(), -kMax, kMax, d)) {
            v.value = Value(d);
            return true;
        }
        why = "'store set' float values are finite numbers within ±3.4e38, not '" + ScriptTokenizer::printable(v.raw()) + "'";
        return false;
    }
    why = "'store set' takes int, float or string, not '" + ScriptTokenizer::printable(line.args[1].raw()) + "'";
    return false;
}

// Relies on checkStoreValue() having converted the value: the int cast then loses nothing, and the
// float cast can only round.
void storeSet(ScenarioRunner& r, const ScriptLine& line) {
    ProgressStore& s = r.world().store();
    const std::string& key = line.args[0].text();
    const std::string& type = line.args[1].text();
    const Value& v = line.args[2].value;
    std::int64_t i = 0;
    double d = 0;
    if (type == "int" && v.toInt(i)) s.setInt(key, int(i));
    else if (type == "float" && v.toDouble(d)) s.setFloat(key, float(d));
    else if (auto* text = v.as<std::string>()) s.setString(key, *text);
}

}  // namespace

// Each row gives the name, usage, arguments, number of optional trailing arguments, extra check
// and handler. Several rows share a handler that compares line.command, so renaming a command here
// means changing the handler too: a renamed "slide" would be run as "type".
void addActionCommands(ScenarioCommands& table) {
    // The 1 makes ARG optional, which is why call() asks line.has(1) before reading it.
    table.add({"call", "call TARGET.Operation [ARG]", {Spec::of(Kind::Call), Spec::of(Kind::Value)}, 1, {}, call});
    table.add({"set", "set TARGET VALUE", {Spec::of(Kind::Target), Spec::of(Kind::Value)}, 0, {}, set});
    table.add({"click", "click TARGET", {Spec::of(Kind::Target)}, 0, {}, widget});
    table.add({"press", "press TARGET", {Spec::of(Kind::Target)}, 0, {}, hold});
    table.add({"release", "release TARGET", {Spec::of(Kind::Target)}, 0, {}, hold});
    table.add({"slide", "slide TARGET VALUE",
               {Spec::of(Kind::Target), Spec::real(-ScriptLimits::kMaxSlide, ScriptLimits::kMaxSlide)}, 0, {}, widget});
    table.add({"type", "type TARGET \"text\"", {Spec::of(Kind::Target), Spec::of(Kind::Text)}, 0, {}, widget});
    table.add({"input axis", "input axis NAME VALUE",
               {Spec::of(Kind::Word), Spec::real(-ScriptLimits::kMaxAxis, ScriptLimits::kMaxAxis)}, 0, {}, touch});
    table.add({"input hold", "input hold NAME", {Spec::of(Kind::Word)}, 0, {}, touch});
    table.add({"input release", "input release NAME", {Spec::of(Kind::Word)}, 0, {}, touch});
    table.add({"input tap", "input tap NAME", {Spec::of(Kind::Word)}, 0, {}, touch});
    // VALUE is declared as Text because its type depends on the word before it, which only
    // checkStoreValue() looks at.
    table.add({"store set", "store set KEY int|float|string VALUE",
               {Spec::of(Kind::Word), Spec::of(Kind::Word), Spec::of(Kind::Text)}, 0, checkStoreValue, storeSet});
    table.add({"store clear", "store clear", {}, 0, {},
               [](ScenarioRunner& r, const ScriptLine&) { r.world().store().deleteAll(); }});
}

}  // namespace fps
