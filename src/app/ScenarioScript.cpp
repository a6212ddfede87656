#include "app/ScenarioScript.h"

#include <cmath>
#include <ostream>
#include <regex>

#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/ScriptInput.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

// ---------------------------------------------------------------- parsing

namespace {

bool tokenize(const std::string& text, std::vector<std::string>& tokens, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') break;  // comment to the end of the line
        std::string tok;
        bool inQuotes = false;
        int parens = 0;
        while (i < text.size()) {
            c = text[i];
            if (inQuotes) {
                if (c == '\\' && i + 1 < text.size()) {
                    char n = text[i + 1];
                    if (n == '"' || n == '\\') { tok += '\\'; tok += n; i += 2; continue; }
                }
                tok += c;
                ++i;
                if (c == '"') inQuotes = false;
                continue;
            }
            if (c == '"') { inQuotes = true; tok += c; ++i; continue; }
            if (c == '(') ++parens;
            if (c == ')') --parens;
            if ((c == ' ' || c == '\t' || c == '\r') && parens <= 0) break;
            tok += c;
            ++i;
        }
        if (inQuotes) { error = "unterminated string"; return false; }
        if (parens != 0) { error = "unbalanced parentheses"; return false; }
        tokens.push_back(tok);
    }
    return true;
}

bool isQuoted(const std::string& t) { return t.size() >= 2 && t.front() == '"' && t.back() == '"'; }

std::string unquote(const std::string& t) {
    if (!isQuoted(t)) return t;
    std::string out;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == '\\' && i + 2 < t.size() && (t[i + 1] == '"' || t[i + 1] == '\\')) {
            out += t[i + 1];
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

struct CommandShape {
    const char* name;
    int minArgs;
    int maxArgs;
};

const CommandShape kCommands[] = {
    {"scene", 1, 1},        {"frames", 1, 1},        {"wait", 1, 1},          {"wait-scaled", 1, 1},
    {"wait-until", 3, 4},   {"call", 1, 2},          {"set", 2, 2},           {"click", 1, 1},
    {"slide", 2, 2},        {"type", 2, 2},          {"input", 2, 3},         {"store", 1, 4},
    {"expect", 3, 3},       {"expect-store", 2, 2},  {"expect-log", 1, 1},    {"expect-log-contains", 1, 1},
    {"expect-no-log", 1, 1}, {"expect-played", 1, 2}, {"mark", 0, 0},         {"print", 1, 1},
    {"seed", 1, 1},         {"screenshot", 1, 1},
};

}  // namespace

bool ScenarioScript::parse(const std::string& text, std::string& error) {
    lines_.clear();
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        ++number;
        start = end + 1;
        std::vector<std::string> tokens;
        std::string why;
        if (!tokenize(raw, tokens, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (!tokens.empty()) {
            const CommandShape* shape = nullptr;
            for (const auto& c : kCommands)
                if (tokens[0] == c.name) shape = &c;
            if (!shape) {
                error = "line " + std::to_string(number) + ": unknown command '" + tokens[0] + "'";
                return false;
            }
            int args = int(tokens.size()) - 1;
            if (args < shape->minArgs || args > shape->maxArgs) {
                error = "line " + std::to_string(number) + ": '" + tokens[0] + "' takes " +
                        std::to_string(shape->minArgs) +
                        (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") +
                        " arguments, not " + std::to_string(args);
                return false;
            }
            lines_.push_back({number, std::move(tokens)});
        }
        if (end == text.size()) break;
    }
    return true;
}

// ---------------------------------------------------------------- running

struct ScenarioRunner::Node {
    enum Kind { None, Object, Comp, Val, Special } kind = None;
    Ref<SceneObject> obj;
    Ref<Component> comp;
    Value value;
    std::function<bool(const Value&)> set;
    std::string special;
};

ScenarioRunner::ScenarioRunner(World& world, std::ostream& out, double frameDt)
    : world_(world), out_(out), dt_(frameDt) {}

void ScenarioRunner::stepFrame() { world_.step(dt_); }

void ScenarioRunner::brokenAt(int line, const std::string& why) {
    out_ << "ERROR line " << line << ": " << why << "\n";
    broken_ = true;
}

bool ScenarioRunner::expectResult(int line, bool ok, const std::string& what) {
    if (ok) {
        ++passed_;
    } else {
        ++failed_;
        out_ << "FAIL line " << line << ": " << what << "\n";
    }
    return true;
}

bool ScenarioRunner::parseValue(const std::string& t, Value& out) const {
    if (t == "true") { out = Value(true); return true; }
    if (t == "false") { out = Value(false); return true; }
    if (t == "null") { out = Value(); return true; }
    if (isQuoted(t)) { out = Value(unquote(t)); return true; }
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        float x, y, z;
        std::string inner = t.substr(1, t.size() - 2);
        if (std::sscanf(inner.c_str(), " %f , %f , %f", &x, &y, &z) == 3) { out = Value(Vec3(x, y, z)); return true; }
        return false;
    }
    char* end = nullptr;
    long long i = std::strtoll(t.c_str(), &end, 10);
    if (end && *end == '\0' && !t.empty()) { out = Value(i); return true; }
    double d = std::strtod(t.c_str(), &end);
    if (end && *end == '\0' && !t.empty()) { out = Value(d); return true; }
    return false;
}

bool ScenarioRunner::member(Node& n, const std::string& name, std::string& why) {
    World& w = world_;
    if (n.kind == Node::Special) {
        Time& t = w.time();
        Node r;
        r.kind = Node::Val;
        if (n.special == "Time") {
            if (name == "timeScale") { r.value = Value(t.timeScale); r.set = [&t](const Value& v) { double d; if (!v.toDouble(d) || d < 0) return false; t.timeScale = float(d); return true; }; }
            else if (name == "fixedDeltaTime") { r.value = Value(t.fixedDeltaTime); r.set = [&t](const Value& v) { double d; if (!v.toDouble(d) || d <= 0) return false; t.fixedDeltaTime = float(d); return true; }; }
            else if (name == "deltaTime") r.value = Value(t.deltaTime);
            else if (name == "unscaledDeltaTime") r.value = Value(t.unscaledDeltaTime);
            else if (name == "time") r.value = Value(t.time);
            else if (name == "realtimeSinceStartup") r.value = Value(t.realtimeSinceStartup);
            else if (name == "frameCount") r.value = Value(t.frameCount);
            else { why = "@Time has no '" + name + "'"; return false; }
        } else if (n.special == "Scene") {
            if (name == "name") r.value = Value(w.scenes().activeSceneName());
            else if (name == "buildIndex") r.value = Value(w.scenes().activeSceneIndex());
            else { why = "@Scene has no '" + name + "'"; return false; }
        } else if (n.special == "Audio") {
            std::optional<Value> v = hooks.audioField ? hooks.audioField(name) : std::nullopt;
            if (!v) { why = "@Audio has no '" + name + "'"; return false; }
            r.value = *v;
            if (hooks.setAudioField) r.set = [this, name](const Value& v) { return hooks.setAudioField(name, v); };
        }
        n = std::move(r);
        return true;
    }
    if (n.kind == Node::Val) {
        if (auto* o = n.value.as<Ref<SceneObject>>()) {
            if (!*o) { why = "reference is null"; return false; }
            n.kind = Node::Object;
            n.obj = *o;
        } else if (auto* c = n.value.as<Ref<Component>>()) {
            if (!*c) { why = "reference is null"; return false; }
            n.kind = Node::Comp;
            n.comp = *c;
        } else if (const ValueList* l = n.value.list()) {
            if (name == "count" || name == "Count" || name == "Length") {
                Node r;
                r.kind = Node::Val;
                r.value = Value(int(l->size()));
                n = std::move(r);
                return true;
            }
            why = "a list has only 'count'";
            return false;
        } else {
            why = "'" + name + "' of a plain value " + n.value.describe();
            return false;
        }
    }
    if (n.kind == Node::Object) {
        SceneObject* o = n.obj.get();
        if (!o) { why = "object is gone"; return false; }
        Node r;
        r.kind = Node::Val;
        Ref<SceneObject> ref = n.obj;
        if (name == "active" || name == "activeSelf") { r.value = Value(o->activeSelf()); r.set = [ref](const Value& v) { auto* b = v.as<bool>(); if (!b || !ref) return false; ref->setActive(*b); return true; }; }
        else if (name == "activeInHierarchy") r.value = Value(o->activeInHierarchy());
        else if (name == "name") r.value = Value(o->name());
        else if (name == "tag") r.value = Value(o->tag());
        else if (name == "layer") { r.value = Value(o->layer()); r.set = [ref](const Value& v) { std::int64_t i; if (!v.toInt(i) || !ref) return false; ref->setLayer(int(i)); return true; }; }
        else if (name == "position") { r.value = Value(o->position()); r.set = [ref](const Value& v) { auto* p = v.as<Vec3>(); if (!p || !ref) return false; ref->setPosition(*p); return true; }; }
        else if (name == "localPosition") { r.value = Value(o->localPosition()); r.set = [ref](const Value& v) { auto* p = v.as<Vec3>(); if (!p || !ref) return false; ref->setLocalPosition(*p); return true; }; }
        else if (name == "rotation") { r.value = Value(o->eulerAngles()); r.set = [ref](const Value& v) { auto* p = v.as<Vec3>(); if (!p || !ref) return false; ref->setEulerAngles(*p); return true; }; }
        else if (name == "localRotation") { r.value = Value(o->localEulerAngles()); r.set = [ref](const Value& v) { auto* p = v.as<Vec3>(); if (!p || !ref) return false; ref->setLocalEulerAngles(*p); return true; }; }
        else if (name == "scale") { r.value = Value(o->localScale()); r.set = [ref](const Value& v) { auto* p = v.as<Vec3>(); if (!p || !ref) return false; ref->setLocalScale(*p); return true; }; }
        else if (name == "childCount") r.value = Value(int(o->children().size()));
        else if (name == "parent") r.value = Value(Ref<SceneObject>(o->parent()));
        else {
            // A field of the first component that has one: "/Canvas/Coins.text" reads the label.
            for (auto& c : o->components())
                if (!c->destroyed() && c->classInfo().field(name)) {
                    Node cn;
                    cn.kind = Node::Comp;
                    cn.comp = Ref<Component>(c.get());
                    n = std::move(cn);
                    return member(n, name, why);
                }
            why = "object " + o->path() + " has no property '" + name + "'";
            return false;
        }
        n = std::move(r);
        return true;
    }
    if (n.kind == Node::Comp) {
        Component* c = n.comp.get();
        if (!c) { why = "component is gone"; return false; }
        Node r;
        r.kind = Node::Val;
        Ref<Component> ref = n.comp;
        if (name == "enabled") {
            r.value = Value(c->enabled());
            r.set = [ref](const Value& v) { auto* b = v.as<bool>(); if (!b || !ref) return false; ref->setEnabled(*b); return true; };
        } else if (name == "gameObject") {
            r.value = Value(Ref<SceneObject>(&c->gameObject()));
        } else if (const FieldInfo* f = c->classInfo().field(name)) {
            r.value = f->get(*c);
            if (!f->readOnly) r.set = [ref, f](const Value& v) { return ref && f->set(*ref, v); };
        } else {
            why = c->describe() + " has no field '" + name + "'";
            return false;
        }
        n = std::move(r);
        return true;
    }
    why = "nothing to read '" + name + "' from";
    return false;
}

bool ScenarioRunner::resolve(const std::string& targetIn, Node& n, std::string& why) {
    std::string target = unquote(targetIn);
    size_t i = 0;
    auto readIdent = [&]() {
        size_t s = i;
        while (i < target.size() && (std::isalnum(static_cast<unsigned char>(target[i])) || target[i] == '_')) ++i;
        return target.substr(s, i - s);
    };
    auto readIndex = [&](int& idx) {
        if (i >= target.size() || target[i] != '[') return false;
        size_t close = target.find(']', i);
        if (close == std::string::npos) return false;
        idx = std::atoi(target.substr(i + 1, close - i - 1).c_str());
        i = close + 1;
        return true;
    };
    if (target.empty()) { why = "empty target"; return false; }
    if (target[0] == '@') {
        ++i;
        std::string cls = readIdent();
        if (cls == "Time" || cls == "Scene" || cls == "Audio") {
            n.kind = Node::Special;
            n.special = cls;
        } else {
            int nth = 0;
            if (i < target.size() && target[i] == '[' && !readIndex(nth)) { why = "bad index in " + target; return false; }
            const ClassInfo* info = ClassRegistry::instance().find(cls);
            if (!info) { why = "no component class '" + cls + "'"; return false; }
            Component* c = world_.findLive(*info, size_t(nth));
            if (!c) { why = "no live " + cls + (nth ? "[" + std::to_string(nth) + "]" : ""); return false; }
            n.kind = Node::Comp;
            n.comp = Ref<Component>(c);
        }
    } else if (target[0] == '/') {
        size_t end = target.find_first_of(".:[", 1);
        std::string path = target.substr(0, end);
        i = end == std::string::npos ? target.size() : end;
        SceneObject* o = world_.findObject(path);
        if (!o) { why = "no object " + path; return false; }
        n.kind = Node::Object;
        n.obj = Ref<SceneObject>(o);
    } else {
        why = "a target starts with @Class or /Path";
        return false;
    }
    while (i < target.size()) {
        char c = target[i];
        if (c == '.') {
            ++i;
            std::string name = readIdent();
            if (name.empty()) { why = "expected a name after '.'"; return false; }
            if (!member(n, name, why)) return false;
        } else if (c == ':') {
            ++i;
            std::string cls = readIdent();
            if (n.kind == Node::Val) {
                if (auto* o = n.value.as<Ref<SceneObject>>()) { n.kind = Node::Object; n.obj = *o; }
                else if (auto* cc = n.value.as<Ref<Component>>()) { if (*cc) { n.kind = Node::Object; n.obj = Ref<SceneObject>(&(*cc)->gameObject()); } }
            } else if (n.kind == Node::Comp && n.comp) {
                n.kind = Node::Object;
                n.obj = Ref<SceneObject>(&n.comp->gameObject());
            }
            if (n.kind != Node::Object || !n.obj) { why = "':" + cls + "' needs an object"; return false; }
            Component* comp = n.obj->getComponent(cls);
            if (!comp) { why = n.obj->path() + " has no component " + cls; return false; }
            n.kind = Node::Comp;
            n.comp = Ref<Component>(comp);
        } else if (c == '[') {
            int idx = 0;
            if (!readIndex(idx)) { why = "bad index in " + target; return false; }
            if (n.kind == Node::Object) {
                SceneObject* ch = n.obj->child(size_t(idx));
                if (!ch) { why = "no child " + std::to_string(idx) + " of " + n.obj->path(); return false; }
                n.obj = Ref<SceneObject>(ch);
                continue;
            }
            const ValueList* l = n.kind == Node::Val ? n.value.list() : nullptr;
            if (!l) { why = "[" + std::to_string(idx) + "] of something that is not a list"; return false; }
            if (idx < 0 || size_t(idx) >= l->size()) { why = "index " + std::to_string(idx) + " outside a list of " + std::to_string(l->size()); return false; }
            Value v = (*l)[size_t(idx)];
            n = Node();
            n.kind = Node::Val;
            n.value = v;
        } else {
            why = "unexpected '" + std::string(1, c) + "' in " + target;
            return false;
        }
    }
    return true;
}

bool ScenarioRunner::compare(const Value& a, const std::string& op, const Value& b, std::string& why) const {
    double x, y;
    bool numbers = a.isNumber() && b.isNumber() && a.toDouble(x) && b.toDouble(y);
    if (op == "==") return a.equals(b);
    if (op == "!=") return !a.equals(b);
    if (op == "~=") {
        if (numbers) return std::abs(x - y) <= 1e-4;
        if (auto* p = a.as<Vec3>())
            if (auto* q = b.as<Vec3>()) return glm::all(glm::lessThanEqual(glm::abs(*p - *q), Vec3(1e-4f)));
        why = "~= needs numbers or vectors";
        return false;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (!numbers) { why = op + " needs numbers"; return false; }
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        return x >= y;
    }
    auto text = [](const Value& v) {
        if (auto* s = v.as<std::string>()) return *s;
        return v.describe();
    };
    if (op == "contains") {
        if (const ValueList* l = a.list()) {
            for (auto& e : *l)
                if (e.equals(b)) return true;
            return false;
        }
        return text(a).find(text(b)) != std::string::npos;
    }
    if (op == "matches") {
        try {
            return std::regex_search(text(a), std::regex(text(b)));
        } catch (const std::regex_error&) {
            why = "bad regular expression";
            return false;
        }
    }
    why = "unknown comparison '" + op + "'";
    return false;
}

bool ScenarioRunner::exec(const ScenarioScript::Line& line) {
    const auto& t = line.tokens;
    const std::string& cmd = t[0];
    std::string why;
    auto number = [&](const std::string& tok, double& out) {
        Value v;
        if (!parseValue(tok, v) || !v.toDouble(out)) { brokenAt(line.number, "expected a number, not " + tok); return false; }
        return true;
    };
    auto stepUntil = [&](const std::function<bool()>& done, double limitReal) {
        double start = world_.time().realtimeSinceStartup;
        while (!done()) {
            if (world_.time().realtimeSinceStartup - start > limitReal) return false;
            stepFrame();
        }
        return true;
    };

    if (cmd == "scene") {
        if (!world_.scenes().loadSceneNow(unquote(t[1]))) { brokenAt(line.number, "cannot load scene " + t[1]); return false; }
    } else if (cmd == "frames") {
        double n;
        if (!number(t[1], n)) return false;
        for (int k = 0; k < int(n); ++k) stepFrame();
    } else if (cmd == "wait") {
        double s;
        if (!number(t[1], s)) return false;
        double target = world_.time().realtimeSinceStartup + s;
        while (world_.time().realtimeSinceStartup + 1e-9 < target) stepFrame();
    } else if (cmd == "wait-scaled") {
        double s;
        if (!number(t[1], s)) return false;
        double target = world_.time().time + s;
        if (!stepUntil([&] { return world_.time().time + 1e-9 >= target; }, 3600.0))
            return expectResult(line.number, false, "scaled time did not advance " + t[1] + " s within an hour of real time");
    } else if (cmd == "wait-until") {
        Value want;
        if (!parseValue(t[3], want)) { brokenAt(line.number, "bad value " + t[3]); return false; }
        double limit = 60.0;
        if (t.size() > 4 && !number(t[4], limit)) return false;
        std::string lastWhy;
        bool ok = stepUntil([&] {
            Node n;
            std::string w;
            if (!resolve(t[1], n, w)) { lastWhy = w; return false; }
            if (n.kind != Node::Val) { lastWhy = "not a value"; return false; }
            return compare(n.value, t[2], want, lastWhy);
        }, limit);
        return expectResult(line.number, ok, "wait-until " + t[1] + " " + t[2] + " " + t[3] + " timed out after " +
                                                 formatNumber(limit) + " s" + (lastWhy.empty() ? "" : " (" + lastWhy + ")"));
    } else if (cmd == "call") {
        size_t dot = t[1].rfind('.');
        if (dot == std::string::npos) { brokenAt(line.number, "call needs TARGET.Operation"); return false; }
        std::string target = t[1].substr(0, dot);
        std::string op = t[1].substr(dot + 1);
        Value arg;
        if (t.size() > 2 && !parseValue(t[2], arg)) { brokenAt(line.number, "bad argument " + t[2]); return false; }
        Node n;
        if (!resolve(target, n, why)) { brokenAt(line.number, why); return false; }
        if (n.kind == Node::Val) {
            if (auto* c = n.value.as<Ref<Component>>()) { n.kind = Node::Comp; n.comp = *c; }
            else if (auto* o = n.value.as<Ref<SceneObject>>()) { n.kind = Node::Object; n.obj = *o; }
        }
        if (n.kind == Node::Comp && n.comp) {
            if (!n.comp->classInfo().operation(op)) { brokenAt(line.number, n.comp->describe() + " has no operation " + op); return false; }
            world_.callOperation(*n.comp, op, arg);
        } else if (n.kind == Node::Object && n.obj) {
            if (world_.sendMessage(*n.obj, op, arg) == 0) { brokenAt(line.number, n.obj->path() + " has no component with operation " + op); return false; }
        } else {
            brokenAt(line.number, "call needs a component or an object");
            return false;
        }
    } else if (cmd == "set") {
        Node n;
        if (!resolve(t[1], n, why)) { brokenAt(line.number, why); return false; }
        Value v;
        if (!parseValue(t[2], v)) { brokenAt(line.number, "bad value " + t[2]); return false; }
        if (!n.set) { brokenAt(line.number, t[1] + " cannot be written"); return false; }
        if (!n.set(v)) { brokenAt(line.number, t[2] + " does not fit " + t[1]); return false; }
    } else if (cmd == "click" || cmd == "slide" || cmd == "type") {
        Node n;
        if (!resolve(t[1], n, why)) { brokenAt(line.number, why); return false; }
        ScriptInput* input = nullptr;
        if (n.kind == Node::Comp && n.comp) input = dynamic_cast<ScriptInput*>(n.comp.get());
        if (n.kind == Node::Object && n.obj)
            for (auto& c : n.obj->components())
                if (!c->destroyed())
                    if (auto* si = dynamic_cast<ScriptInput*>(c.get())) { input = si; break; }
        if (!input) { brokenAt(line.number, t[1] + " is not a widget"); return false; }
        bool ok = false;
        if (cmd == "click") ok = input->scriptClick(why);
        else if (cmd == "slide") {
            double v;
            if (!number(t[2], v)) return false;
            ok = input->scriptSlide(float(v), why);
        } else ok = input->scriptType(unquote(t[2]), why);
        return expectResult(line.number, ok, cmd + " " + t[1] + ": " + why);
    } else if (cmd == "input") {
        auto* in = world_.service<TouchInput>();
        if (!in) { brokenAt(line.number, "no touch input service"); return false; }
        std::string name = unquote(t[2]);
        if (t[1] == "axis") {
            double v;
            if (t.size() < 4 || !number(t[3], v)) { brokenAt(line.number, "input axis NAME VALUE"); return false; }
            in->setAxis(name, float(v));
        } else if (t[1] == "hold") in->press(name);
        else if (t[1] == "release") in->release(name);
        else if (t[1] == "tap") in->tap(name);
        else { brokenAt(line.number, "input axis|hold|release|tap"); return false; }
    } else if (cmd == "store") {
        ProgressStore& s = world_.store();
        if (t[1] == "clear") s.deleteAll();
        else if (t[1] == "set" && t.size() == 5) {
            std::string key = unquote(t[2]);
            Value v;
            if (!parseValue(t[4], v)) { brokenAt(line.number, "bad value " + t[4]); return false; }
            double d;
            if (t[3] == "int" && v.is<std::int64_t>()) s.setInt(key, int(*v.as<std::int64_t>()));
            else if (t[3] == "float" && v.toDouble(d)) s.setFloat(key, float(d));
            else if (t[3] == "string") s.setString(key, v.is<std::string>() ? *v.as<std::string>() : unquote(t[4]));
            else { brokenAt(line.number, "store set KEY int|float|string VALUE"); return false; }
        } else { brokenAt(line.number, "store set KEY int|float|string VALUE, or store clear"); return false; }
    } else if (cmd == "expect") {
        Node n;
        if (!resolve(t[1], n, why)) { brokenAt(line.number, why); return false; }
        Value want;
        if (!parseValue(t[3], want)) { brokenAt(line.number, "bad value " + t[3]); return false; }
        Value got = n.kind == Node::Val ? n.value
                    : n.kind == Node::Object ? Value(n.obj)
                    : n.kind == Node::Comp ? Value(n.comp) : Value();
        bool ok = compare(got, t[2], want, why);
        return expectResult(line.number, ok, t[1] + " " + t[2] + " " + t[3] + " (got " + got.describe() + ")" +
                                                 (why.empty() ? "" : ": " + why));
    } else if (cmd == "expect-store") {
        std::string key = unquote(t[1]);
        ProgressStore& s = world_.store();
        std::optional<StoredEntry> found;
        for (auto& e : s.entries())
            if (e.key == key) found = e;
        if (t[2] == "absent") return expectResult(line.number, !found, key + " should be absent");
        Value want;
        if (!parseValue(t[2], want)) { brokenAt(line.number, "bad value " + t[2]); return false; }
        Value got;
        if (found) {
            if (found->type == StoredType::Int) got = Value(found->intValue);
            else if (found->type == StoredType::Float) got = Value(double(float(found->floatValue)));
            else got = Value(found->stringValue);
        }
        bool ok = found && (want.is<double>() && got.is<double>() ? std::abs(*want.as<double>() - *got.as<double>()) <= 1e-4
                                                                  : got.equals(want));
        return expectResult(line.number, ok, "store " + key + " == " + t[2] + " (got " + (found ? got.describe() : "absent") + ")");
    } else if (cmd == "expect-log" || cmd == "expect-log-contains" || cmd == "expect-no-log") {
        std::string text = unquote(t[1]);
        const auto& lines = world_.log().captured();
        bool seen = false;
        for (size_t k = logMark_; k < lines.size(); ++k) {
            bool hit = cmd == "expect-log" ? lines[k].text == text : lines[k].text.find(text) != std::string::npos;
            if (hit) { seen = true; break; }
        }
        if (cmd == "expect-no-log") return expectResult(line.number, !seen, "unexpected log line containing \"" + text + "\"");
        return expectResult(line.number, seen, "no log line " + std::string(cmd == "expect-log" ? "equal to" : "containing") + " \"" + text + "\"");
    } else if (cmd == "expect-played") {
        if (!hooks.playedCount) { brokenAt(line.number, "no audio journal"); return false; }
        std::string clip = unquote(t[1]);
        int count = hooks.playedCount(clip, audioMark_);
        if (t.size() > 2) {
            double want;
            if (!number(t[2], want)) return false;
            return expectResult(line.number, count == int(want), clip + " played " + std::to_string(count) + " times, expected " + t[2]);
        }
        return expectResult(line.number, count > 0, clip + " was not played");
    } else if (cmd == "mark") {
        logMark_ = world_.log().captured().size();
        audioMark_ = hooks.journalSize ? hooks.journalSize() : 0;
    } else if (cmd == "print") {
        Node n;
        if (!resolve(t[1], n, why)) { brokenAt(line.number, why); return false; }
        Value v = n.kind == Node::Val ? n.value : n.kind == Node::Object ? Value(n.obj) : Value(n.comp);
        out_ << "= " << t[1] << " " << v.describe() << "\n";
    } else if (cmd == "seed") {
        double s;
        if (!number(t[1], s)) return false;
        world_.random().reseed(std::uint64_t(s));
    } else if (cmd == "screenshot") {
        if (!hooks.screenshot) { brokenAt(line.number, "screenshots need a display or an offscreen GL context"); return false; }
        if (!hooks.screenshot(unquote(t[1]), why)) return expectResult(line.number, false, "screenshot: " + why);
    }
    return !broken_;
}

int ScenarioRunner::run(const ScenarioScript& script, const std::function<void()>& bootDefault) {
    world_.log().enableCapture(true);
    if (script.lines().empty() || script.lines().front().tokens[0] != "scene") bootDefault();
    for (const auto& line : script.lines()) {
        if (!exec(line) || broken_) break;
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    if (broken_) return 2;
    return failed_ > 0 ? 1 : 0;
}

}  // namespace fps
