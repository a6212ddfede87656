/*
 * Turns animation JSON into clips and controller definitions and caches them by file name. Lookups
 * go through entry, which reads a file the first time it is asked for; parse then fills that
 * entry, clips first and the controller last, because states look their clips up by name. Names of
 * parameters and states become indices on the way, so their order matters. Mistakes are logged
 * with their line and reading mostly goes on past them, so one load can report many. Results are
 * shared pointers to const data, which their holders share.
 */
#include "engine/animation/AnimationLibrary.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ContentFile.h"
#include "platform/JsonTable.h"
#include "platform/Log.h"

namespace fps {

using json = nlohmann::json;

// Returns the first match or -1. Conditions store this index, so the parameter list must keep its
// order once transitions have been read.
int AnimatorDefinition::parameterIndex(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

// Returns the first match or -1. In TransitionDef::from a -1 means any state, so a failed lookup
// has to be caught before it is stored there.
int AnimatorDefinition::stateIndex(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

namespace {

/// Collects errors as "source:line: where: what", the line that of the value at fault.
struct Reader {
    // Both references are only borrowed: a Reader lives within one parse call, while the table is
    // still there to give line numbers.
    Log& log;
    const JsonTable& table;
    bool ok = true;
    // Logs and returns. It does not stop the reading, so each caller decides whether to skip the
    // item, keep a default or give up.
    void error(const json& at, const std::string& where, const std::string& what) {
        log.error(fmt::format("{}: {}: {}", table.at(at), where, what));
        ok = false;
    }
    // Catches misspelt keys that would otherwise be ignored in silence. With where "clips.walk"
    // and a key "lop" the message names "clips.walk.lop"; at the top of a file, where is empty and
    // the key stands alone.
    void unknownKeys(const json& j, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) error(it.value(), where.empty() ? it.key() : where + "." + it.key(), "unknown key");
        }
    }
};

// Integers are tested before numbers because is_number is true for them as well. Null, lists and
// objects give an empty Value, which readClip reports as a bad argument.
Value toValue(const json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(j.get<long long>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    return Value();
}

/// A key list: [[time, x, y, z], ...] with times rising and within the clip.
void readKeys(Reader& r, const json& j, const std::string& where, float length, std::vector<TransformKey>& out) {
    if (!j.is_array() || j.empty()) {
        r.error(j, where, "must be a list of [time, x, y, z] keys");
        return;
    }
    // A bad key is reported and left out, and the rest are still read.
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        const std::string kw = fmt::format("{}[{}]", where, i);
        TransformKey key;
        if (!k.is_array() || k.size() != 4 || !jsonFloat(k[0], key.time) || !jsonFloat(k[1], key.value.x) ||
            !jsonFloat(k[2], key.value.y) || !jsonFloat(k[3], key.value.z)) {
            r.error(k, kw, "must be [time, x, y, z] in numbers");
            continue;
        }
        // Order is checked against the last key accepted, and equal times are allowed. In a clip
        // of length 1, times 0, 0.5, 0.3, 0.4 lose both 0.3 and 0.4, as each is before 0.5. The
        // small margin lets a key sit on the clip's end despite float rounding.
        if (key.time < 0 || key.time > length + 1e-6f)
            r.error(k[0], kw, fmt::format("time {} is outside the clip (0 to {})", formatNumber(key.time), formatNumber(length)));
        else if (!out.empty() && key.time < out.back().time)
            r.error(k[0], kw, "keys must come in time order");
        else out.push_back(key);
    }
}

// Needs clip.length to be set already, since the keys are checked against it.
void readCurves(Reader& r, const json& j, const std::string& where, AnimationClip& clip) {
    if (!j.is_array()) {
        r.error(j, where, "must be a list of curves");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        const std::string cw = fmt::format("{}[{}]", where, i);
        if (!c.is_object() || !c.contains("path") || !c["path"].is_string()) {
            r.error(c, cw, "a curve needs a \"path\" (\".\" for the animated object)");
            continue;
        }
        r.unknownKeys(c, cw, {"path", "relative", "position", "rotation"});
        TransformCurve curve;
        curve.path = c["path"].get<std::string>();
        if (c.contains("relative")) {
            if (c["relative"].is_boolean()) curve.relative = c["relative"].get<bool>();
            else r.error(c["relative"], cw + ".relative", "must be true or false");
        }
        if (c.contains("position")) readKeys(r, c["position"], cw + ".position", clip.length, curve.position);
        if (c.contains("rotation")) readKeys(r, c["rotation"], cw + ".rotation", clip.length, curve.rotation);
        // Tests that the keys are present, not that they were good: a curve whose lists were
        // rejected is still added, with empty lists that leave the pose alone.
        if (!c.contains("position") && !c.contains("rotation")) r.error(c, cw, "a curve needs \"position\" or \"rotation\" keys");
        clip.curves.push_back(std::move(curve));
    }
}

// Returns null only when the JSON is not an object. Any other mistake is logged and the clip comes
// back with what could be read. An empty where means the clip is the whole file, so its messages
// carry no prefix.
ClipPtr readClip(Reader& r, const std::string& name, const json& j, const std::string& where) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (!j.is_object()) {
        r.error(j, where, "a clip must be an object with \"length\"");
        return nullptr;
    }
    r.unknownKeys(j, where, {"length", "loop", "events", "curves"});
    std::string w = where.empty() ? "" : where + ".";
    // Read into a local, so a bad length leaves the clip at its default of 1 second, and events
    // and curves are then checked against that. A length of 0 is accepted.
    float length = 0.0f;
    if (!j.contains("length") || !jsonFloat(j["length"], length) || length < 0)
        r.error(j.contains("length") ? j["length"] : j, w + "length", "must be a number of seconds, 0 or more");
    else clip->length = length;
    if (j.contains("loop")) {
        if (j["loop"].is_boolean()) clip->loop = j["loop"].get<bool>();
        else r.error(j["loop"], w + "loop", "must be true or false");
    }
    if (j.contains("events")) {
        const json& evs = j["events"];
        if (!evs.is_array()) r.error(evs, w + "events", "must be a list");
        else
            for (size_t i = 0; i < evs.size(); ++i) {
                std::string ew = fmt::format("{}events[{}]", w, i);
                const json& e = evs[i];
                if (!e.is_object()) {
                    r.error(e, ew, "must be an object with \"time\" and \"operation\"");
                    continue;
                }
                r.unknownKeys(e, ew, {"time", "operation", "argument"});
                AnimationEvent ev;
                // An event without a usable time or operation is dropped, while the other events
                // are kept.
                if (!e.contains("time") || !jsonFloat(e["time"], ev.time)) {
                    r.error(e.contains("time") ? e["time"] : e, ew + ".time", "must be a number of seconds");
                    continue;
                }
                if (!e.contains("operation") || !e["operation"].is_string() || e["operation"].get<std::string>().empty()) {
                    r.error(e.contains("operation") ? e["operation"] : e, ew + ".operation", "must name an operation");
                    continue;
                }
                ev.operation = e["operation"].get<std::string>();
                if (e.contains("argument")) {
                    ev.argument = toValue(e["argument"]);
                    if (ev.argument.isNull()) r.error(e["argument"], ew + ".argument", "must be a number, a string or true/false");
                }
                if (ev.time > clip->length + 1e-6f)
                    r.error(e["time"], ew + ".time", fmt::format("{} is past the clip's end ({})", formatNumber(ev.time),
                                                      formatNumber(clip->length)));
                clip->events.push_back(std::move(ev));
            }
        // Puts events in time order whatever their order in the file. The sort is stable, so
        // events at the same time fire in the order they were written.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (j.contains("curves")) readCurves(r, j["curves"], w + "curves", *clip);
    return clip;
}

// Reads one condition into a parameter index, a mode and a threshold. Words are split at white
// space, so "speed > 0.5" is a comparison, but "speed>0.5" is a single word and fails as an
// unknown parameter. The caller must have checked that node is a string, and def must already hold
// its parameters.
bool parseCondition(Reader& r, const AnimatorDefinition& def, const json& node, const std::string& where,
                    ConditionDef& out) {
    const std::string& text = node.get_ref<const std::string&>();
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    auto param = [&](const std::string& n) {
        int i = def.parameterIndex(n);
        if (i < 0) r.error(node, where, "unknown parameter '" + n + "'");
        return i;
    };
    if (words.size() == 1) {
        // The "!" must touch the name: "!grounded" is one word, while "! grounded" makes two and
        // falls through to the error at the end.
        bool negate = words[0][0] == '!';
        std::string n = negate ? words[0].substr(1) : words[0];
        out.parameter = param(n);
        if (out.parameter < 0) return false;
        ParameterType t = def.parameters[size_t(out.parameter)].type;
        if (t != ParameterType::Bool && t != ParameterType::Trigger) {
            r.error(node, where, "'" + n + "' is a number: compare it (\"" + n + " > 0.5\")");
            return false;
        }
        if (negate && t == ParameterType::Trigger) {
            r.error(node, where, "a trigger cannot be tested for being unset");
            return false;
        }
        out.mode = negate ? ConditionMode::IfNot : ConditionMode::If;
        return true;
    }
    if (words.size() == 3) {
        out.parameter = param(words[0]);
        if (out.parameter < 0) return false;
        const std::string& op = words[1];
        if (op == ">") out.mode = ConditionMode::Greater;
        else if (op == "<") out.mode = ConditionMode::Less;
        else if (op == "==") out.mode = ConditionMode::Equals;
        else if (op == "!=") out.mode = ConditionMode::NotEqual;
        else {
            r.error(node, where, "unknown comparison '" + op + "' (use >, <, == or !=)");
            return false;
        }
        try {
            size_t used = 0;
            // stod stops at the first character it cannot use, so used is compared with the full
            // length: "0.5x" uses 3 of 4 characters and is refused. Text without a number and a
            // number out of range make stod throw, and the same catch reports them.
            out.threshold = std::stod(words[2], &used);
            // "nan" and "inf" read as numbers, but no comparison with them means anything.
            if (used != words[2].size() || !std::isfinite(out.threshold)) throw std::invalid_argument(words[2]);
        } catch (const std::exception&) {
            r.error(node, where, "'" + words[2] + "' is not a number");
            return false;
        }
        return true;
    }
    r.error(node, where, "must be \"name\", \"!name\" or \"name > number\"");
    return false;
}

}  // namespace

// Gives the cache entry for a file, reading it on first use. A missing or broken file still gives
// an entry, with no clips and no controller, so callers need no separate failure path.
AnimationLibrary::Entry& AnimationLibrary::entry(const std::string& file) {
    Entry& e = files_[file];
    if (e.read) return e;
    // Set before reading for two reasons. A file that cannot be read is reported once and not
    // tried again, and a state that names a clip in its own file comes back here through clip
    // during parse and must find the entry instead of parsing it again without end.
    e.read = true;
    std::string path = dir_ + "/" + file + ".json";
    std::string text, error;
    if (!readContentFile(path, text, error)) {
        log_.error(fmt::format("{} (no animation '{}')", error, file));
        return e;
    }
    parse(file, text, path, e);
    return e;
}

// Replaces what was cached under the name and marks it as read, so later lookups use this text and
// not a file on disk. Clips and controllers already handed out stay alive through their shared
// pointers. The ".json" name only labels messages.
void AnimationLibrary::addFromText(const std::string& name, const std::string& text) {
    Entry& e = files_[name];
    e = Entry{};
    e.read = true;
    parse(name, text, name + ".json", e);
}

// Decides by its keys what a file is: "length" makes it a single clip, "clips" a named set, and
// "states" a controller, which may carry its own set. Returning early leaves in the entry what was
// added so far.
void AnimationLibrary::parse(const std::string& name, const std::string& text, const std::string& source, Entry& into) {
    std::string error;
    auto table = JsonTable::parse(text, source, error);
    if (!table) {
        log_.error(error);
        return;
    }
    const json& root = table->root();
    Reader r{log_, *table};
    if (!root.is_object()) {
        r.error(root, "top", "an animation file must hold a JSON object");
        return;
    }
    // The file's own clips: one clip file, or a named set.
    if (root.contains("length")) {
        // The single clip takes the file's name, which is how clip finds it.
        if (ClipPtr c = readClip(r, name, root, "")) into.clips.push_back(c);
        return;
    }
    if (root.contains("clips")) {
        const json& set = root["clips"];
        if (!set.is_object()) r.error(set, "clips", "must map clip names to clips");
        else
            for (auto it = set.begin(); it != set.end(); ++it)
                if (ClipPtr c = readClip(r, it.key(), it.value(), "clips." + it.key())) into.clips.push_back(c);
    }
    // Without states the file is only a clip set, so keys such as "parameters" are reported as
    // unknown here.
    if (!root.contains("states")) {
        r.unknownKeys(root, "", {"clips"});
        return;
    }

    r.unknownKeys(root, "", {"clips", "parameters", "states", "transitions", "default"});
    auto def = std::make_shared<AnimatorDefinition>();
    def->name = name;
    if (root.contains("parameters")) {
        const json& ps = root["parameters"];
        if (!ps.is_object()) r.error(ps, "parameters", "must map names to \"bool\", \"int\", \"float\" or \"trigger\"");
        else
            for (auto it = ps.begin(); it != ps.end(); ++it) {
                // nlohmann's json keeps object members sorted by key, so parameter indices follow
                // the names' sorted order and not the order in the file.
                ParameterDef p;
                p.name = it.key();
                const json& declared = it.value();
                // A parameter is declared as "float" or as {"type": "float", "default": 0.5}.
                // Anything else leaves type empty and ends in the error below.
                std::string type = declared.is_string() ? declared.get<std::string>()
                                   : declared.is_object() && declared.contains("type") && declared["type"].is_string()
                                       ? declared["type"].get<std::string>()
                                       : "";
                if (type == "bool") p.type = ParameterType::Bool;
                else if (type == "int") p.type = ParameterType::Int;
                else if (type == "float") p.type = ParameterType::Float;
                else if (type == "trigger") p.type = ParameterType::Trigger;
                else {
                    r.error(declared, "parameters." + p.name, "type must be \"bool\", \"int\", \"float\" or \"trigger\"");
                    continue;
                }
                // Initial values are stored as numbers for every type, so true becomes 1.0 and
                // false 0.0.
                if (declared.is_object() && declared.contains("default")) {
                    const json& d = declared["default"];
                    if (d.is_boolean()) p.initial = d.get<bool>() ? 1.0 : 0.0;
                    else if (d.is_number()) p.initial = d.get<double>();
                    else r.error(d, "parameters." + p.name + ".default", "must be a number or true/false");
                }
                def->parameters.push_back(p);
            }
    }
    // The file's own clips come first, so a local "walk" hides a file of that name. Otherwise the
    // name goes through the library, which may read another file while this one is half parsed.
    auto findClip = [&](const std::string& n) -> ClipPtr {
        for (const ClipPtr& c : into.clips)
            if (c->name == n) return c;
        return clip(n);
    };
    const json& states = root["states"];
    // Returning here leaves the entry without a controller, though its clips stay usable.
    if (!states.is_array() || states.empty()) {
        r.error(states, "states", "must be a list of at least one state");
        return;
    }
    for (size_t i = 0; i < states.size(); ++i) {
        std::string where = fmt::format("states[{}]", i);
        const json& s = states[i];
        StateDef st;
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            r.error(s, where, "a state needs a \"name\"");
            // A placeholder named after its position, such as "states[2]", keeps the indices of
            // later states equal to their places in the list.
            st.name = where;
            def->states.push_back(st);
            continue;
        }
        r.unknownKeys(s, where, {"name", "clip", "speed"});
        st.name = s["name"].get<std::string>();
        // The second state is reported but still added. Lookups by name find the first.
        if (def->stateIndex(st.name) >= 0) r.error(s["name"], where, "a second state named '" + st.name + "'");
        if (s.contains("clip")) {
            const json& c = s["clip"];
            if (c.is_string()) {
                st.clip = findClip(c.get<std::string>());
                if (!st.clip) r.error(c, where + ".clip", "no clip '" + c.get<std::string>() + "'");
            } else {
                // A clip written inside the state is named after the controller and state, as in
                // "guard.idle". It is not added to the file's clips, so it cannot be looked up by
                // that name.
                st.clip = readClip(r, name + "." + st.name, c, where + ".clip");
            }
        }
        if (s.contains("speed") && !jsonFloat(s["speed"], st.speed)) r.error(s["speed"], where + ".speed", "must be a number");
        def->states.push_back(st);
    }
    if (root.contains("default")) {
        // A value that is not a string gives -1 and so the same error as an unknown name. The
        // default state then stays 0, the first in the list.
        int d = root["default"].is_string() ? def->stateIndex(root["default"].get<std::string>()) : -1;
        if (d < 0) r.error(root["default"], "default", "must name one of the states");
        else def->defaultState = d;
    }
    if (root.contains("transitions")) {
        const json& ts = root["transitions"];
        if (!ts.is_array()) r.error(ts, "transitions", "must be a list");
        else
            for (size_t i = 0; i < ts.size(); ++i) {
                std::string where = fmt::format("transitions[{}]", i);
                const json& t = ts[i];
                if (!t.is_object()) {
                    r.error(t, where, "must be an object with \"from\" and \"to\"");
                    continue;
                }
                r.unknownKeys(t, where, {"from", "to", "when", "exitTime", "canTransitionToSelf"});
                TransitionDef tr;
                // "*" and an unknown name both come out as -1 below, so this flag is what tells a
                // wanted any-state transition from a mistake.
                const bool anyState = t.contains("from") && t["from"] == "*";
                tr.from = t.contains("from") && t["from"].is_string() ? def->stateIndex(t["from"].get<std::string>()) : -1;
                tr.to = t.contains("to") && t["to"].is_string() ? def->stateIndex(t["to"].get<std::string>()) : -1;
                if (!anyState && tr.from < 0) {
                    r.error(t.contains("from") ? t["from"] : t, where + ".from", "must name a state or be \"*\" (any state)");
                    continue;
                }
                if (tr.to < 0) {
                    r.error(t.contains("to") ? t["to"] : t, where + ".to", "must name a state");
                    continue;
                }
                // One bad condition drops the whole transition: kept without it, the transition
                // would fire more freely than the file says. The loop still runs on, so the other
                // conditions are checked too.
                bool good = true;
                if (t.contains("when")) {
                    const json& w = t["when"];
                    if (!w.is_array()) {
                        r.error(w, where + ".when", "must be a list of conditions");
                        continue;
                    }
                    for (size_t k = 0; k < w.size(); ++k) {
                        std::string cw = fmt::format("{}.when[{}]", where, k);
                        ConditionDef c;
                        if (!w[k].is_string()) {
                            r.error(w[k], cw, "must be \"name\", \"!name\" or \"name > number\"");
                            good = false;
                        } else if (parseCondition(r, *def, w[k], cw, c)) {
                            tr.conditions.push_back(c);
                        } else {
                            good = false;
                        }
                    }
                }
                if (t.contains("exitTime")) {
                    // Counted in clip lengths, so 0.5 on a 2 second clip means 1 second into it at
                    // normal speed.
                    if (jsonFloat(t["exitTime"], tr.exitTime)) {
                        tr.hasExitTime = true;
                    } else {
                        r.error(t["exitTime"], where + ".exitTime", "must be a number of clip lengths");
                        good = false;
                    }
                }
                // A transition with nothing to wait for would fire at once: it waits for the clip's end.
                if (tr.conditions.empty() && !tr.hasExitTime) {
                    tr.hasExitTime = true;
                    tr.exitTime = 1.0f;
                }
                if (t.contains("canTransitionToSelf")) {
                    if (t["canTransitionToSelf"].is_boolean()) tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
                    else r.error(t["canTransitionToSelf"], where + ".canTransitionToSelf", "must be true or false");
                }
                if (good) def->transitions.push_back(tr);
            }
    }
    // Set last, so the entry shows a controller only once its states and transitions are in place.
    // Logged mistakes do not prevent this: the controller is published with the parts that were
    // good.
    into.controller = def;
}

// Finds a clip by "name" or "file/name", and returns null when there is none. "moves/walk" looks
// for walk in the file moves, while "walk" looks for walk in the file walk.
ClipPtr AnimationLibrary::clip(const std::string& name) {
    size_t slash = name.find('/');
    std::string file = slash == std::string::npos ? name : name.substr(0, slash);
    std::string inner = slash == std::string::npos ? name : name.substr(slash + 1);
    Entry& e = entry(file);
    for (const ClipPtr& c : e.clips)
        if (c->name == inner) return c;
    // A plain file name also stands for the only clip of a set, whatever that clip is called. With
    // two or more clips, or with a slash in the name, the inner name has to match.
    if (slash == std::string::npos && e.clips.size() == 1) return e.clips.front();
    return nullptr;
}

// Returns a copy of the list, so a later addFromText does not change what the caller holds. A file
// that could not be read gives an empty list.
std::vector<ClipPtr> AnimationLibrary::clips(const std::string& file) { return entry(file).clips; }

// Null when the file is missing, holds only clips, or has no usable list of states.
AnimatorPtr AnimationLibrary::controller(const std::string& name) { return entry(name).controller; }

}  // namespace fps
