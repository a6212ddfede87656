#include "platform/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

using json = nlohmann::json;

struct SceneDocument {
    std::string file;
    std::string text;  ///< kept to find the line of an error
    json root;
};

namespace {

// ---------------------------------------------------------------- parsing with line numbers

/// Builds a DOM like nlohmann's own, adding "__pos" to every object: its ordinal among the file's
/// objects. The lexer reads the text at full speed; only an error report goes back to the text to
/// find that object's brace and line.
class PositionSax : public nlohmann::json_sax<json> {
public:
    json result;

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool v) override { return put(json(v)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& v) override { return put(json(v)); }
    bool binary(binary_t&) override { return put(json(nullptr)); }
    bool start_object(std::size_t) override {
        json* o = place(json::object());
        (*o)["__pos"] = std::int64_t(objects_++);
        stack_.push_back(o);
        return true;
    }
    bool key(string_t& k) override {
        key_ = k;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        stack_.push_back(place(json::array()));
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        errorPos = position > 0 ? position - 1 : 0;
        return false;
    }
    std::string error;
    size_t errorPos = 0;

private:
    json* place(json v) {
        if (stack_.empty()) {
            result = std::move(v);
            return &result;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        top[key_] = std::move(v);
        return &top[key_];
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }
    std::int64_t objects_ = 0;
    std::vector<json*> stack_;
    std::string key_;
};

int lineAt(const std::string& text, size_t pos) {
    pos = std::min(pos, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + long(pos), '\n'));
}

/// Offset of the n-th object's opening brace, skipping strings and comments.
size_t braceOffset(const std::string& t, std::int64_t n) {
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '"') {
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
            while (i < t.size() && t[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            size_t close = t.find("*/", i + 2);
            i = close == std::string::npos ? t.size() : close + 1;
        } else if (c == '{' && n-- == 0) {
            return i;
        }
    }
    return t.size();
}

/// Line of an object, or of one of its keys (the first "key" after the object's brace).
int lineOf(const SceneDocument& doc, const json& obj, const std::string& key = {}) {
    if (!obj.is_object()) return 0;
    auto p = obj.find("__pos");
    if (p == obj.end()) return 0;
    size_t pos = braceOffset(doc.text, p->get<std::int64_t>());
    if (!key.empty()) {
        size_t k = doc.text.find("\"" + key + "\"", pos);
        if (k != std::string::npos) pos = k;
    }
    return lineAt(doc.text, pos);
}

bool hidden(const std::string& key) { return key.rfind("__", 0) == 0; }

// ---------------------------------------------------------------- building

struct PendingComponent {
    Component* component;
    const json* data;
    SceneObject* object;
};

struct BuildContext {
    World& world;
    const SceneDocument& doc;
    std::unordered_map<std::string, SceneObject*> byId;
    std::vector<SceneObject*> fileRoots;
    std::vector<PendingComponent> pending;

    void error(int line, const std::string& where, const std::string& what) {
        world.log().error(fmt::format("{}:{}: {}: {}", doc.file, line, where, what));
    }
};

bool readVec3(const json& j, Vec3& out) {
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
        out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        return true;
    }
    if (j.is_number()) {
        float f = j.get<float>();
        out = Vec3(f, f, f);
        return true;
    }
    return false;
}

bool readColor(const json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) return false;
        out = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        auto hex = [&](size_t at) { return float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        try {
            out = Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        } catch (...) {
            return false;
        }
        return true;
    }
    return false;
}

SceneObject* resolveObjectPath(BuildContext& ctx, SceneObject* self, const std::string& ref) {
    if (ref.empty()) return nullptr;
    if (ref[0] == '#') {
        auto it = ctx.byId.find(ref.substr(1));
        return it == ctx.byId.end() ? nullptr : it->second;
    }
    if (ref == ".") return self;
    if (ref.rfind("./", 0) == 0) return self->find(ref.substr(2));
    if (ref[0] == '/') {
        std::string_view p(ref);
        p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        for (SceneObject* r : ctx.fileRoots)
            if (r->name() == first) {
                if (rest.empty()) return r;
                if (SceneObject* f = r->find(rest)) return f;
            }
        // Objects outside this file (survivors, the open scene).
        return ctx.world.findObject(ref);
    }
    return nullptr;
}

/// Converts a JSON field value to a Value of the field's type, resolving references.
bool convert(BuildContext& ctx, SceneObject* self, const FieldType& type, const json& j, Value& out, std::string& why) {
    if (j.is_null() && type.kind != FieldKind::Bool && type.kind != FieldKind::Int && type.kind != FieldKind::Float) {
        out = Value();
        return true;
    }
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) { why = "expected true or false"; return false; }
            out = Value(j.get<bool>());
            return true;
        case FieldKind::Int:
            if (!j.is_number_integer()) { why = "expected an integer"; return false; }
            out = Value(j.get<std::int64_t>());
            return true;
        case FieldKind::Float:
            if (!j.is_number()) { why = "expected a number"; return false; }
            out = Value(j.get<double>());
            return true;
        case FieldKind::String:
            if (!j.is_string()) { why = "expected a string"; return false; }
            out = Value(j.get<std::string>());
            return true;
        case FieldKind::Vec3: {
            Vec3 v;
            if (!readVec3(j, v)) { why = "expected [x, y, z]"; return false; }
            out = Value(v);
            return true;
        }
        case FieldKind::Quat: {
            Vec3 e;
            if (!readVec3(j, e)) { why = "expected Euler angles [pitch, yaw, roll]"; return false; }
            out = Value(quatFromEuler(e));
            return true;
        }
        case FieldKind::Color: {
            Color c;
            if (!readColor(j, c)) { why = "expected [r, g, b, a] or \"#rrggbb\""; return false; }
            out = Value(c);
            return true;
        }
        case FieldKind::Object: {
            if (!j.is_string()) { why = "expected an object path or #id"; return false; }
            SceneObject* o = resolveObjectPath(ctx, self, j.get<std::string>());
            if (!o) { why = "no object '" + j.get<std::string>() + "'"; return false; }
            out = Value(Ref<SceneObject>(o));
            return true;
        }
        case FieldKind::Component: {
            if (!j.is_string()) { why = "expected an object path or #id, with :Class"; return false; }
            std::string ref = j.get<std::string>();
            std::string cls;
            size_t colon = ref.rfind(':');
            if (colon != std::string::npos) {
                cls = ref.substr(colon + 1);
                ref = ref.substr(0, colon);
            }
            SceneObject* o = resolveObjectPath(ctx, self, ref);
            if (!o) { why = "no object '" + ref + "'"; return false; }
            Component* c = cls.empty() ? type.pickComponent(*o) : o->getComponent(cls);
            if (!c) { why = "object '" + ref + "' has no " + (cls.empty() ? "matching component" : cls); return false; }
            out = Value(Ref<Component>(c));
            return true;
        }
        case FieldKind::Template: {
            if (!j.is_string()) { why = "expected a template name"; return false; }
            TemplateRef t = ctx.world.assets().objectTemplate(j.get<std::string>());
            if (!t) { why = "no template '" + j.get<std::string>() + "'"; return false; }
            out = Value(t);
            return true;
        }
        case FieldKind::Sprite: {
            if (!j.is_string()) { why = "expected a sprite name"; return false; }
            SpriteRef s = ctx.world.assets().sprite(j.get<std::string>());
            if (!s) { why = "no sprite '" + j.get<std::string>() + "'"; return false; }
            out = Value(s);
            return true;
        }
        case FieldKind::Clip: {
            if (!j.is_string()) { why = "expected a clip name"; return false; }
            ClipRef c = ctx.world.assets().clip(j.get<std::string>());
            if (!c) { why = "no clip '" + j.get<std::string>() + "'"; return false; }
            out = Value(c);
            return true;
        }
        case FieldKind::List: {
            if (!j.is_array()) { why = "expected a list"; return false; }
            ValueList items;
            for (size_t i = 0; i < j.size(); ++i) {
                Value v;
                std::string inner;
                if (!convert(ctx, self, *type.element, j[i], v, inner)) {
                    why = fmt::format("item {}: {}", i, inner);
                    return false;
                }
                items.push_back(std::move(v));
            }
            out = Value(std::move(items));
            return true;
        }
    }
    return false;
}

SceneObject* buildObject(BuildContext& ctx, const json& j, SceneObject* parent, const std::string& parentPath);

void buildComponents(BuildContext& ctx, const json& list, SceneObject* obj, const std::string& where) {
    if (!list.is_array()) {
        ctx.error(lineOf(ctx.doc, list), where, "\"components\" must be a list");
        return;
    }
    for (const json& cj : list) {
        if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string()) {
            ctx.error(lineOf(ctx.doc, cj), where, "a component needs a \"class\"");
            continue;
        }
        std::string cls = cj["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::instance().find(cls);
        if (!info) {
            ctx.error(lineOf(ctx.doc, cj, "class"), where, "unknown component class '" + cls + "'");
            continue;
        }
        Component* c = obj->attachQuiet(info->factory());
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean()) c->setEnabled(cj["enabled"].get<bool>());
            else ctx.error(lineOf(ctx.doc, cj, "enabled"), where + ":" + cls, "\"enabled\" must be true or false");
        }
        ctx.pending.push_back({c, &cj, obj});
    }
}

SceneObject* buildObject(BuildContext& ctx, const json& j, SceneObject* parent, const std::string& parentPath) {
    if (!j.is_object()) {
        ctx.error(lineOf(ctx.doc, j), parentPath.empty() ? "/" : parentPath, "an object must be a JSON object");
        return nullptr;
    }
    // One pass over the keys (map lookups per key were most of the cost of a big scene).
    const json *name = nullptr, *id = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
               *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr, *tmpl = nullptr;
    std::vector<std::string> unknown;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json* v = &it.value();
        if (key == "name") name = v;
        else if (key == "position") position = v;
        else if (key == "rotation") rotation = v;
        else if (key == "components") components = v;
        else if (key == "children") children = v;
        else if (key == "scale") scale = v;
        else if (key == "active") active = v;
        else if (key == "tag") tag = v;
        else if (key == "layer") layer = v;
        else if (key == "id") id = v;
        else if (key == "template") tmpl = v;
        else if (!hidden(key)) unknown.push_back(key);
    }
    std::string objName = name && name->is_string() ? name->get<std::string>() : std::string("Object");
    std::string where = parentPath + "/" + objName;

    SceneObject* obj = nullptr;
    if (tmpl) {
        if (!tmpl->is_string()) {
            ctx.error(lineOf(ctx.doc, j, "template"), where, "\"template\" must be a template name");
        } else if (TemplateRef t = ctx.world.assets().objectTemplate(tmpl->get<std::string>())) {
            obj = t->build(ctx.world, parent);
        } else {
            ctx.error(lineOf(ctx.doc, j, "template"), where, "no template '" + tmpl->get<std::string>() + "'");
        }
    }
    if (!obj) {
        obj = ctx.world.createObject(objName, parent);
        obj->beginQuietBuild();
    }
    obj->setName(objName);
    if (!parent) ctx.fileRoots.push_back(obj);

    for (const std::string& key : unknown) ctx.error(lineOf(ctx.doc, j, key), where, "unknown object key '" + key + "'");
    if (name && !name->is_string()) ctx.error(lineOf(ctx.doc, j, "name"), where, "\"name\" must be a string");
    if (id) {
        if (id->is_string()) ctx.byId[id->get<std::string>()] = obj;
        else ctx.error(lineOf(ctx.doc, j, "id"), where, "\"id\" must be a string");
    }
    if (tag) {
        if (tag->is_string()) obj->setTag(tag->get<std::string>());
        else ctx.error(lineOf(ctx.doc, j, "tag"), where, "\"tag\" must be a string");
    }
    if (layer) {
        if (layer->is_number_integer() && layer->get<int>() >= 0 && layer->get<int>() <= 31) obj->setLayer(layer->get<int>());
        else ctx.error(lineOf(ctx.doc, j, "layer"), where, "\"layer\" must be an integer 0..31");
    }
    if (active) {
        if (active->is_boolean()) obj->setActiveSelfQuiet(active->get<bool>());
        else ctx.error(lineOf(ctx.doc, j, "active"), where, "\"active\" must be true or false");
    }
    Vec3 v;
    if (position) {
        if (readVec3(*position, v)) obj->setLocalPosition(v);
        else ctx.error(lineOf(ctx.doc, j, "position"), where, "\"position\" must be [x, y, z]");
    }
    if (rotation) {
        if (readVec3(*rotation, v)) obj->setLocalRotation(quatFromEuler(v));
        else ctx.error(lineOf(ctx.doc, j, "rotation"), where, "\"rotation\" must be Euler degrees [pitch, yaw, roll]");
    }
    if (scale) {
        if (readVec3(*scale, v)) obj->setLocalScale(v);
        else ctx.error(lineOf(ctx.doc, j, "scale"), where, "\"scale\" must be [x, y, z] or a number");
    }
    if (components) buildComponents(ctx, *components, obj, where);
    if (children) {
        if (children->is_array())
            for (const json& cj : *children) buildObject(ctx, cj, obj, where);
        else ctx.error(lineOf(ctx.doc, j, "children"), where, "\"children\" must be a list");
    }
    return obj;
}

void fillFields(BuildContext& ctx) {
    for (const PendingComponent& pc : ctx.pending) {
        const ClassInfo& info = pc.component->classInfo();
        std::string where = pc.object->path() + ":" + info.name;
        for (auto it = pc.data->begin(); it != pc.data->end(); ++it) {
            const std::string& key = it.key();
            if (hidden(key) || key == "class" || key == "enabled") continue;
            // Lines are looked up only for errors: finding one means reading the text.
            auto line = [&] { return lineOf(ctx.doc, *pc.data, key); };
            const FieldInfo* f = info.field(key);
            if (!f) {
                ctx.error(line(), where, "unknown field '" + key + "'");
                continue;
            }
            if (f->readOnly) {
                ctx.error(line(), where + "." + key, "is read-only");
                continue;
            }
            Value value;
            std::string why;
            if (!convert(ctx, pc.object, f->type, it.value(), value, why)) {
                ctx.error(line(), where + "." + key, why);
                continue;
            }
            if (!f->set(*pc.component, value)) ctx.error(line(), where + "." + key, "value does not fit " + f->type.describe());
        }
    }
}

}  // namespace

std::shared_ptr<SceneDocument> parseSceneDocument(const std::string& file, const std::string& text, std::string& error) {
    auto doc = std::make_shared<SceneDocument>();
    doc->file = file;
    doc->text = text;
    PositionSax sax;
    bool ok = json::sax_parse(doc->text, &sax, nlohmann::json::input_format_t::json, true, true);
    if (!ok) {
        std::string msg = sax.error;
        // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        size_t colon = msg.find(": ");
        if (colon != std::string::npos && msg.find("parse error") != std::string::npos) msg = msg.substr(colon + 2);
        error = fmt::format("{}:{}: invalid JSON: {}", file, lineAt(doc->text, sax.errorPos), msg);
        return nullptr;
    }
    if (!sax.result.is_object()) {
        error = fmt::format("{}:1: a scene file must hold a JSON object", file);
        return nullptr;
    }
    doc->root = std::move(sax.result);
    return doc;
}

std::shared_ptr<SceneDocument> readSceneDocument(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseSceneDocument(path, ss.str(), error);
}

std::vector<SceneObject*> buildSceneDocument(World& world, const SceneDocument& doc, SceneObject* parent) {
    BuildContext ctx{world, doc, {}, {}, {}};
    std::vector<SceneObject*> roots;
    const json& r = doc.root;
    const json* objects = nullptr;
    if (r.contains("objects")) objects = &r["objects"];
    if (objects && objects->is_array()) {
        for (const json& oj : *objects)
            if (SceneObject* o = buildObject(ctx, oj, parent, parent ? parent->path() : "")) roots.push_back(o);
    } else if (r.contains("object")) {
        if (SceneObject* o = buildObject(ctx, r["object"], parent, parent ? parent->path() : "")) roots.push_back(o);
    } else {
        ctx.error(lineOf(ctx.doc, r), "/", "expected \"objects\" (a list) or \"object\"");
    }
    fillFields(ctx);
    return roots;
}

SceneSettings sceneDocumentSettings(World& world, const SceneDocument& doc) {
    SceneSettings out;
    auto it = doc.root.find("settings");
    if (it == doc.root.end()) return out;
    if (!it->is_object()) {
        world.log().error(fmt::format("{}:{}: \"settings\" must be an object", doc.file, lineOf(doc, doc.root, "settings")));
        return out;
    }
    for (auto s = it->begin(); s != it->end(); ++s) {
        if (hidden(s.key())) continue;
        const json& v = s.value();
        Vec3 vec;
        Color col;
        if (v.is_boolean()) out[s.key()] = Value(v.get<bool>());
        else if (v.is_number_integer()) out[s.key()] = Value(v.get<std::int64_t>());
        else if (v.is_number()) out[s.key()] = Value(v.get<double>());
        else if (v.is_string() && v.get<std::string>().rfind('#', 0) == 0 && readColor(v, col)) out[s.key()] = Value(col);
        else if (v.is_string()) out[s.key()] = Value(v.get<std::string>());
        else if (v.is_array() && v.size() == 4 && readColor(v, col)) out[s.key()] = Value(col);
        else if (readVec3(v, vec)) out[s.key()] = Value(vec);
        else world.log().error(fmt::format("{}:{}: setting '{}' has an unsupported value", doc.file, lineOf(doc, *it, s.key()), s.key()));
    }
    return out;
}

void sceneDocumentRootPose(const SceneDocument& doc, float pos[3], float euler[3]) {
    pos[0] = pos[1] = pos[2] = 0;
    euler[0] = euler[1] = euler[2] = 0;
    const json* o = nullptr;
    if (doc.root.contains("object")) o = &doc.root["object"];
    else if (doc.root.contains("objects") && doc.root["objects"].is_array() && !doc.root["objects"].empty())
        o = &doc.root["objects"][0];
    if (!o || !o->is_object()) return;
    Vec3 v;
    if (o->contains("position") && readVec3((*o)["position"], v)) { pos[0] = v.x; pos[1] = v.y; pos[2] = v.z; }
    if (o->contains("rotation") && readVec3((*o)["rotation"], v)) { euler[0] = v.x; euler[1] = v.y; euler[2] = v.z; }
}

// ---------------------------------------------------------------- templates

ObjectTemplate::ObjectTemplate(std::string name, std::shared_ptr<const SceneDocument> doc)
    : name_(std::move(name)), doc_(std::move(doc)) {}

SceneObject* ObjectTemplate::build(World& world, SceneObject* parent) const {
    std::vector<SceneObject*> roots = buildSceneDocument(world, *doc_, parent);
    if (roots.empty()) return nullptr;
    // A template is one tree; extra roots of a sloppy file are dropped with an error.
    for (size_t i = 1; i < roots.size(); ++i) {
        world.log().error(fmt::format("{}: a template holds one root object; '{}' ignored", doc_->file, roots[i]->name()));
        world.destroy(roots[i]);
    }
    return roots[0];
}

Vec3 ObjectTemplate::rootPosition() const {
    float p[3], e[3];
    sceneDocumentRootPose(*doc_, p, e);
    return Vec3(p[0], p[1], p[2]);
}

Quat ObjectTemplate::rootRotation() const {
    float p[3], e[3];
    sceneDocumentRootPose(*doc_, p, e);
    return quatFromEuler(Vec3(e[0], e[1], e[2]));
}

}  // namespace fps
