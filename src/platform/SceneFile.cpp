#include "platform/SceneFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

using JValue = rapidjson::Value;

struct SceneDocument {
    std::string file;
    std::string text;  ///< kept to find the line of an error
    rapidjson::Document root;
    /// Text offsets in parse order: where every value starts (a scalar: where it ends, on the same
    /// line), and where every key ends.
    std::vector<size_t> valueOffsets, keyOffsets;

    /// Offset of a value or of a member name, by node. Built on the first error only.
    size_t offsetOf(const JValue* node) const {
        std::call_once(indexOnce_, [this] {
            size_t values = 0, keys = 0;
            indexNode(root, values, keys);
        });
        auto it = index_.find(node);
        return it == index_.end() ? text.size() : it->second;
    }

private:
    // Parse order is a pre-order walk of the tree: the n-th value met is the n-th offset.
    void indexNode(const JValue& v, size_t& values, size_t& keys) const {
        if (values < valueOffsets.size()) index_[&v] = valueOffsets[values];
        ++values;
        if (v.IsObject()) {
            for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
                if (keys < keyOffsets.size()) index_[&m->name] = keyOffsets[keys];
                ++keys;
                indexNode(m->value, values, keys);
            }
        } else if (v.IsArray()) {
            for (const JValue& e : v.GetArray()) indexNode(e, values, keys);
        }
    }
    mutable std::once_flag indexOnce_;
    mutable std::unordered_map<const void*, size_t> index_;
};

namespace {

constexpr unsigned kParseFlags =
    rapidjson::kParseCommentsFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;

/// Forwards the reader's events to the document and notes where values and keys are in the text.
/// The reader calls back just after a scalar or key and just after an opening bracket.
struct OffsetRecorder {
    rapidjson::Document& doc;
    rapidjson::StringStream& in;
    std::vector<size_t>& values;
    std::vector<size_t>& keys;

    bool scalar() {
        values.push_back(in.Tell());
        return true;
    }
    bool opening() {
        values.push_back(in.Tell() - 1);
        return true;
    }
    bool Null() { return scalar() && doc.Null(); }
    bool Bool(bool b) { return scalar() && doc.Bool(b); }
    bool Int(int i) { return scalar() && doc.Int(i); }
    bool Uint(unsigned i) { return scalar() && doc.Uint(i); }
    bool Int64(int64_t i) { return scalar() && doc.Int64(i); }
    bool Uint64(uint64_t i) { return scalar() && doc.Uint64(i); }
    bool Double(double d) { return scalar() && doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return scalar() && doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return scalar() && doc.String(s, n, copy); }
    bool StartObject() { return opening() && doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) {
        keys.push_back(in.Tell());
        return doc.Key(s, n, copy);
    }
    bool EndObject(rapidjson::SizeType n) { return doc.EndObject(n); }
    bool StartArray() { return opening() && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return doc.EndArray(n); }
};

int lineAt(const std::string& text, size_t pos) {
    pos = std::min(pos, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + long(pos), '\n'));
}

std::string_view str(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }
std::string toString(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }

const JValue* member(const JValue& obj, std::string_view key) {
    for (auto m = obj.MemberBegin(); m != obj.MemberEnd(); ++m)
        if (str(m->name) == key) return &m->value;
    return nullptr;
}

/// Line of a value or of a member name.
int lineOfNode(const SceneDocument& doc, const JValue& node) { return lineAt(doc.text, doc.offsetOf(&node)); }

/// Line of a value, or of one of an object's keys.
int lineOf(const SceneDocument& doc, const JValue& obj, std::string_view key = {}) {
    const JValue* node = &obj;
    if (!key.empty() && obj.IsObject())
        for (auto m = obj.MemberBegin(); m != obj.MemberEnd(); ++m)
            if (str(m->name) == key) {
                node = &m->name;
                break;
            }
    return lineOfNode(doc, *node);
}

// ---------------------------------------------------------------- building

struct PendingComponent {
    Component* component;
    const JValue* data;
    SceneObject* object;
};

struct BuildContext {
    World& world;
    const SceneDocument& doc;
    std::unordered_map<std::string_view, SceneObject*> byId;
    std::vector<SceneObject*> fileRoots;
    std::vector<PendingComponent> pending;

    void error(int line, const std::string& where, const std::string& what) {
        world.log().error(fmt::format("{}:{}: {}: {}", doc.file, line, where, what));
    }
};

bool readVec3(const JValue& j, Vec3& out) {
    if (j.IsArray() && j.Size() == 3 && j[0].IsNumber() && j[1].IsNumber() && j[2].IsNumber()) {
        out = Vec3(j[0].GetFloat(), j[1].GetFloat(), j[2].GetFloat());
        return true;
    }
    if (j.IsNumber()) {
        float f = j.GetFloat();
        out = Vec3(f, f, f);
        return true;
    }
    return false;
}

bool readColor(const JValue& j, Color& out) {
    if (j.IsArray() && (j.Size() == 3 || j.Size() == 4)) {
        for (auto& e : j.GetArray())
            if (!e.IsNumber()) return false;
        out = Color{j[0].GetFloat(), j[1].GetFloat(), j[2].GetFloat(), j.Size() == 4 ? j[3].GetFloat() : 1.0f};
        return true;
    }
    if (j.IsString()) {
        std::string s = toString(j);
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

SceneObject* resolveObjectPath(BuildContext& ctx, SceneObject* self, std::string_view ref) {
    if (ref.empty()) return nullptr;
    if (ref[0] == '#') {
        auto it = ctx.byId.find(ref.substr(1));
        return it == ctx.byId.end() ? nullptr : it->second;
    }
    if (ref == ".") return self;
    if (ref.substr(0, 2) == "./") return self->find(ref.substr(2));
    if (ref[0] == '/') {
        std::string_view p = ref.substr(1);
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        for (SceneObject* r : ctx.fileRoots)
            if (r->name() == first) {
                if (rest.empty()) return r;
                if (SceneObject* f = r->find(rest)) return f;
            }
        // Objects outside this file (survivors, the open scene).
        return ctx.world.findObject(std::string(ref));
    }
    return nullptr;
}

/// Converts a JSON field value to a Value of the field's type, resolving references.
bool convert(BuildContext& ctx, SceneObject* self, const FieldType& type, const JValue& j, Value& out, std::string& why) {
    if (j.IsNull() && type.kind != FieldKind::Bool && type.kind != FieldKind::Int && type.kind != FieldKind::Float) {
        out = Value();
        return true;
    }
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.IsBool()) { why = "expected true or false"; return false; }
            out = Value(j.GetBool());
            return true;
        case FieldKind::Int:
            if (!j.IsInt64()) { why = "expected an integer"; return false; }
            out = Value(std::int64_t(j.GetInt64()));
            return true;
        case FieldKind::Float:
            if (!j.IsNumber()) { why = "expected a number"; return false; }
            out = Value(j.GetDouble());
            return true;
        case FieldKind::String:
            if (!j.IsString()) { why = "expected a string"; return false; }
            out = Value(toString(j));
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
            if (!j.IsString()) { why = "expected an object path or #id"; return false; }
            SceneObject* o = resolveObjectPath(ctx, self, str(j));
            if (!o) { why = "no object '" + toString(j) + "'"; return false; }
            out = Value(Ref<SceneObject>(o));
            return true;
        }
        case FieldKind::Component: {
            if (!j.IsString()) { why = "expected an object path or #id, with :Class"; return false; }
            std::string_view ref = str(j);
            std::string_view cls;
            size_t colon = ref.rfind(':');
            if (colon != std::string_view::npos) {
                cls = ref.substr(colon + 1);
                ref = ref.substr(0, colon);
            }
            SceneObject* o = resolveObjectPath(ctx, self, ref);
            if (!o) { why = "no object '" + std::string(ref) + "'"; return false; }
            Component* c = cls.empty() ? type.pickComponent(*o) : o->getComponent(std::string(cls));
            if (!c) {
                why = "object '" + std::string(ref) + "' has no " + (cls.empty() ? "matching component" : std::string(cls));
                return false;
            }
            out = Value(Ref<Component>(c));
            return true;
        }
        case FieldKind::Template: {
            if (!j.IsString()) { why = "expected a template name"; return false; }
            TemplateRef t = ctx.world.assets().objectTemplate(toString(j));
            if (!t) { why = "no template '" + toString(j) + "'"; return false; }
            out = Value(t);
            return true;
        }
        case FieldKind::Sprite: {
            if (!j.IsString()) { why = "expected a sprite name"; return false; }
            SpriteRef s = ctx.world.assets().sprite(toString(j));
            if (!s) { why = "no sprite '" + toString(j) + "'"; return false; }
            out = Value(s);
            return true;
        }
        case FieldKind::Clip: {
            if (!j.IsString()) { why = "expected a clip name"; return false; }
            ClipRef c = ctx.world.assets().clip(toString(j));
            if (!c) { why = "no clip '" + toString(j) + "'"; return false; }
            out = Value(c);
            return true;
        }
        case FieldKind::List: {
            if (!j.IsArray()) { why = "expected a list"; return false; }
            ValueList items;
            items.reserve(j.Size());
            for (rapidjson::SizeType i = 0; i < j.Size(); ++i) {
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

void buildComponents(BuildContext& ctx, const JValue& list, SceneObject* obj) {
    if (!list.IsArray()) {
        ctx.error(lineOf(ctx.doc, list), obj->path(), "\"components\" must be a list");
        return;
    }
    for (const JValue& cj : list.GetArray()) {
        const JValue* cls = cj.IsObject() ? member(cj, "class") : nullptr;
        if (!cls || !cls->IsString()) {
            ctx.error(lineOf(ctx.doc, cj), obj->path(), "a component needs a \"class\"");
            continue;
        }
        const ClassInfo* info = ClassRegistry::instance().find(toString(*cls));
        if (!info) {
            ctx.error(lineOf(ctx.doc, cj, "class"), obj->path(), "unknown component class '" + toString(*cls) + "'");
            continue;
        }
        Component* c = obj->attachQuiet(info->factory());
        if (const JValue* enabled = member(cj, "enabled")) {
            if (enabled->IsBool()) c->setEnabled(enabled->GetBool());
            else ctx.error(lineOf(ctx.doc, cj, "enabled"), obj->path() + ":" + info->name, "\"enabled\" must be true or false");
        }
        ctx.pending.push_back({c, &cj, obj});
    }
}

SceneObject* buildObject(BuildContext& ctx, const JValue& j, SceneObject* parent) {
    if (!j.IsObject()) {
        ctx.error(lineOf(ctx.doc, j), parent ? parent->path() : "/", "an object must be a JSON object");
        return nullptr;
    }
    // One pass over the keys.
    const JValue *name = nullptr, *id = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
                 *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr, *tmpl = nullptr;
    std::vector<std::string_view> unknown;
    for (auto m = j.MemberBegin(); m != j.MemberEnd(); ++m) {
        std::string_view key = str(m->name);
        const JValue* v = &m->value;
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
        else unknown.push_back(key);
    }
    std::string objName = name && name->IsString() ? toString(*name) : std::string("Object");
    // Paths are only needed for error lines; building them for every object was a visible cost.
    auto where = [&] { return (parent ? parent->path() : std::string()) + "/" + objName; };

    SceneObject* obj = nullptr;
    if (tmpl) {
        if (!tmpl->IsString()) {
            ctx.error(lineOf(ctx.doc, j, "template"), where(), "\"template\" must be a template name");
        } else if (TemplateRef t = ctx.world.assets().objectTemplate(toString(*tmpl))) {
            obj = t->build(ctx.world, parent);
        } else {
            ctx.error(lineOf(ctx.doc, j, "template"), where(), "no template '" + toString(*tmpl) + "'");
        }
    }
    if (!obj) {
        obj = ctx.world.createObject(objName, parent);
        obj->beginQuietBuild();
    }
    obj->setName(objName);
    if (!parent) ctx.fileRoots.push_back(obj);

    for (std::string_view key : unknown)
        ctx.error(lineOf(ctx.doc, j, key), where(), "unknown object key '" + std::string(key) + "'");
    if (name && !name->IsString()) ctx.error(lineOf(ctx.doc, j, "name"), where(), "\"name\" must be a string");
    if (id) {
        if (id->IsString()) ctx.byId[str(*id)] = obj;
        else ctx.error(lineOf(ctx.doc, j, "id"), where(), "\"id\" must be a string");
    }
    if (tag) {
        if (tag->IsString()) obj->setTag(toString(*tag));
        else ctx.error(lineOf(ctx.doc, j, "tag"), where(), "\"tag\" must be a string");
    }
    if (layer) {
        if (layer->IsInt() && layer->GetInt() >= 0 && layer->GetInt() <= 31) obj->setLayer(layer->GetInt());
        else ctx.error(lineOf(ctx.doc, j, "layer"), where(), "\"layer\" must be an integer 0..31");
    }
    if (active) {
        if (active->IsBool()) obj->setActiveSelfQuiet(active->GetBool());
        else ctx.error(lineOf(ctx.doc, j, "active"), where(), "\"active\" must be true or false");
    }
    Vec3 v;
    if (position) {
        if (readVec3(*position, v)) obj->setLocalPosition(v);
        else ctx.error(lineOf(ctx.doc, j, "position"), where(), "\"position\" must be [x, y, z]");
    }
    if (rotation) {
        if (readVec3(*rotation, v)) obj->setLocalRotation(quatFromEuler(v));
        else ctx.error(lineOf(ctx.doc, j, "rotation"), where(), "\"rotation\" must be Euler degrees [pitch, yaw, roll]");
    }
    if (scale) {
        if (readVec3(*scale, v)) obj->setLocalScale(v);
        else ctx.error(lineOf(ctx.doc, j, "scale"), where(), "\"scale\" must be [x, y, z] or a number");
    }
    if (components) buildComponents(ctx, *components, obj);
    if (children) {
        if (children->IsArray())
            for (const JValue& cj : children->GetArray()) buildObject(ctx, cj, obj);
        else ctx.error(lineOf(ctx.doc, j, "children"), where(), "\"children\" must be a list");
    }
    return obj;
}

void fillFields(BuildContext& ctx) {
    for (const PendingComponent& pc : ctx.pending) {
        const ClassInfo& info = pc.component->classInfo();
        auto where = [&] { return pc.object->path() + ":" + info.name; };
        for (auto m = pc.data->MemberBegin(); m != pc.data->MemberEnd(); ++m) {
            std::string_view key = str(m->name);
            if (key == "class" || key == "enabled") continue;
            // Lines are looked up only for errors.
            auto line = [&] { return lineOfNode(ctx.doc, m->name); };
            const FieldInfo* f = info.field(std::string(key));
            if (!f) {
                ctx.error(line(), where(), "unknown field '" + std::string(key) + "'");
                continue;
            }
            if (f->readOnly) {
                ctx.error(line(), where() + "." + std::string(key), "is read-only");
                continue;
            }
            Value value;
            std::string why;
            if (!convert(ctx, pc.object, f->type, m->value, value, why)) {
                ctx.error(line(), where() + "." + std::string(key), why);
                continue;
            }
            if (!f->set(*pc.component, value))
                ctx.error(line(), where() + "." + std::string(key), "value does not fit " + f->type.describe());
        }
    }
}

/// The first object built, in the order buildSceneDocument looks: "objects", then "object".
const JValue* rootObject(const SceneDocument& doc) {
    const JValue* list = member(doc.root, "objects");
    if (list && list->IsArray()) return list->Empty() ? nullptr : &(*list)[0];
    return member(doc.root, "object");
}

}  // namespace

std::shared_ptr<SceneDocument> parseSceneDocument(const std::string& file, std::string text, std::string& error) {
    auto doc = std::make_shared<SceneDocument>();
    doc->file = file;
    doc->text = std::move(text);
    // The reader stops at a NUL byte as if the text ended there; say so rather than load half a file.
    if (size_t nul = doc->text.find('\0'); nul != std::string::npos) {
        error = fmt::format("{}:{}: invalid JSON: a NUL byte in the text", file, lineAt(doc->text, nul));
        return nullptr;
    }
    rapidjson::StringStream in(doc->text.c_str());
    rapidjson::Reader reader;
    auto generate = [&](rapidjson::Document& d) {
        OffsetRecorder recorder{d, in, doc->valueOffsets, doc->keyOffsets};
        return !reader.Parse<kParseFlags>(in, recorder).IsError();
    };
    doc->root.Populate(generate);
    if (reader.HasParseError()) {
        error = fmt::format("{}:{}: invalid JSON: {}", file, lineAt(doc->text, reader.GetErrorOffset()),
                            rapidjson::GetParseError_En(reader.GetParseErrorCode()));
        return nullptr;
    }
    if (!doc->root.IsObject()) {
        error = fmt::format("{}:1: a scene file must hold a JSON object", file);
        return nullptr;
    }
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
    const JValue& r = doc.root;
    const JValue* objects = member(r, "objects");
    const JValue* object = member(r, "object");
    if (objects && objects->IsArray()) {
        roots.reserve(objects->Size());
        for (const JValue& oj : objects->GetArray())
            if (SceneObject* o = buildObject(ctx, oj, parent)) roots.push_back(o);
    } else if (object) {
        if (SceneObject* o = buildObject(ctx, *object, parent)) roots.push_back(o);
    } else {
        ctx.error(lineOf(ctx.doc, r), "/", "expected \"objects\" (a list) or \"object\"");
    }
    fillFields(ctx);
    return roots;
}

SceneSettings sceneDocumentSettings(World& world, const SceneDocument& doc) {
    SceneSettings out;
    const JValue* settings = member(doc.root, "settings");
    if (!settings) return out;
    if (!settings->IsObject()) {
        world.log().error(fmt::format("{}:{}: \"settings\" must be an object", doc.file, lineOf(doc, doc.root, "settings")));
        return out;
    }
    for (auto s = settings->MemberBegin(); s != settings->MemberEnd(); ++s) {
        std::string key = toString(s->name);
        const JValue& v = s->value;
        Vec3 vec;
        Color col;
        if (v.IsBool()) out[key] = Value(v.GetBool());
        else if (v.IsInt64()) out[key] = Value(std::int64_t(v.GetInt64()));
        else if (v.IsNumber()) out[key] = Value(v.GetDouble());
        else if (v.IsString() && str(v).substr(0, 1) == "#" && readColor(v, col)) out[key] = Value(col);
        else if (v.IsString()) out[key] = Value(toString(v));
        else if (v.IsArray() && v.Size() == 4 && readColor(v, col)) out[key] = Value(col);
        else if (readVec3(v, vec)) out[key] = Value(vec);
        else
            world.log().error(fmt::format("{}:{}: setting '{}' has an unsupported value", doc.file,
                                          lineOfNode(doc, s->name), key));
    }
    return out;
}

void sceneDocumentRootPose(const SceneDocument& doc, float pos[3], float euler[3]) {
    pos[0] = pos[1] = pos[2] = 0;
    euler[0] = euler[1] = euler[2] = 0;
    const JValue* o = rootObject(doc);
    if (!o || !o->IsObject()) return;
    Vec3 v;
    if (const JValue* p = member(*o, "position"); p && readVec3(*p, v)) { pos[0] = v.x; pos[1] = v.y; pos[2] = v.z; }
    if (const JValue* r = member(*o, "rotation"); r && readVec3(*r, v)) { euler[0] = v.x; euler[1] = v.y; euler[2] = v.z; }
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
    overrides_.apply(world, *roots[0], name_);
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
