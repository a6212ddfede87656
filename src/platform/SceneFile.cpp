/*
 * Turns JSON scene and template files into live objects in a World, and reports mistakes with file
 * and line instead of giving up on the whole build. Text is first parsed into a SceneDocument; a
 * build then makes the object tree depth first, queues each component's data and each instance's
 * "set" block, and writes fields only once the tree stands, so that references may point forward.
 * A template instance re-enters the same path through ObjectTemplate::build, finishing its own
 * fields before the outer file writes over them. Thread-local state (template chain, depth, object
 * budget) spans those nested builds, while ids and queues belong to one document's BuildContext.
 */
#include "platform/SceneFile.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/ContentFile.h"
#include "platform/ObjectTemplate.h"
#include "platform/Record.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/StrictJson.h"
#include "platform/World.h"

namespace fps {

using JValue = rapidjson::Value;

// Parsed file plus what is needed to name lines in errors. The nodes of root point into text, and
// builds keep pointers to nodes and views of strings, so neither text nor root may change, and the
// document must outlive any build that uses it.
struct SceneDocument {
    std::string file;
    std::string text;  ///< parsed in place: the document's strings live in it
    rapidjson::Document root;
    JsonOffsets offsets;

    /// Offset of a value or of a member name, by node. Built on the first error only.
    size_t offsetOf(const JValue* node) const {
        buildIndex();
        auto it = index_.find(node);
        // A node that has no recorded offset maps to the end of the text, so an error about it
        // still gets a line number: the last one.
        return it == index_.end() ? text.size() : it->second;
    }
    // Counts with the recorded newline offsets, not with text, because parsing in place rewrites
    // the characters of text.
    int lineAt(size_t offset) const { return lineAtOffset(offsets.newlines, offset); }

private:
    void buildIndex() const {
        // The index is filled lazily inside a const document that several owners can share;
        // call_once lets threads that hit their first error together build it once, and the late
        // ones wait for it to be complete.
        std::call_once(indexOnce_, [this] {
            size_t values = 0, keys = 0;
            indexNode(root, values, keys);
        });
    }
    // Parse order is a pre-order walk of the tree: the n-th value met is the n-th offset.
    void indexNode(const JValue& v, size_t& values, size_t& keys) const {
        // For {"a": [1, 2]} the outer object is value 0, the name "a" is key 0, the array is value
        // 1 and the numbers are values 2 and 3. The size test leaves a node out of the index when
        // no offset was recorded for it.
        if (values < offsets.values.size()) index_[&v] = offsets.values[values];
        ++values;
        if (v.IsObject()) {
            // Names and values are counted apart, yet both go into one map: a member's name and
            // its value are separate nodes with different addresses.
            for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
                if (keys < offsets.keys.size()) index_[&m->name] = offsets.keys[keys];
                ++keys;
                indexNode(m->value, values, keys);
            }
        } else if (v.IsArray()) {
            for (const JValue& e : v.GetArray()) indexNode(e, values, keys);
        }
    }
    // A once_flag can be neither copied nor moved, and so neither can the document. The index
    // relies on that, since its keys are the addresses of nodes in root.
    mutable std::once_flag indexOnce_;
    mutable std::unordered_map<const void*, size_t> index_;
};

namespace {

// The view points into the document and lives no longer than it does. The node must be a string;
// taking the stored length keeps embedded zero characters.
std::string_view str(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }
std::string toString(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }

// Linear search that returns the first match, or null when the key is absent. obj must be an
// object, so callers test IsObject first; the value found may still be of any JSON type.
const JValue* member(const JValue& obj, std::string_view key) {
    for (auto m = obj.MemberBegin(); m != obj.MemberEnd(); ++m)
        if (str(m->name) == key) return &m->value;
    return nullptr;
}

/// Line of a value or of a member name.
int lineOfNode(const SceneDocument& doc, const JValue& node) { return doc.lineAt(doc.offsetOf(&node)); }

/// Line of a value, or of one of an object's keys.
int lineOf(const SceneDocument& doc, const JValue& obj, std::string_view key = {}) {
    // Falls back to the line of obj itself when no key is given, when obj is not an object, or
    // when the key is not in it.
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

/// The templates being built on this thread, outermost first. Objects are built on one thread at a
/// time, but a thread-local chain costs nothing and needs no such promise.
thread_local std::vector<std::string> tTemplateChain;
/// Far more than content nests; each level is a whole file's build on the stack.
constexpr size_t kMaxTemplateNesting = 32;

/// "A -> B -> A" when building `name` now would build it inside itself; "" otherwise.
std::string templateCycle(const std::string& name) {
    // Entries before the first occurrence are not part of the loop and are left out: with the
    // chain X, A, B and the name A the result is "A -> B -> A", without X.
    auto first = std::find(tTemplateChain.begin(), tTemplateChain.end(), name);
    if (first == tTemplateChain.end()) return {};
    std::string out;
    for (auto it = first; it != tTemplateChain.end(); ++it) out += *it + " -> ";
    return out + name;
}

/// How deep the object being built sits, templates included; each level is a few frames of stack.
thread_local int tBuildDepth = 0;
constexpr int kMaxObjectDepth = 256;
// Counts one level for as long as a buildObject call lasts. The destructor takes the level back on
// every return path, including the early ones after an error.
struct BuildDepth {
    BuildDepth() { ++tBuildDepth; }
    ~BuildDepth() { --tBuildDepth; }
    BuildDepth(const BuildDepth&) = delete;
    BuildDepth& operator=(const BuildDepth&) = delete;
};

// Keeps a template's name on the chain while its build runs, so nested builds can see it. Entries
// are locals of nested calls, so pop_back removes the name that this entry pushed.
struct TemplateChainEntry {
    explicit TemplateChainEntry(const std::string& name) { tTemplateChain.push_back(name); }
    ~TemplateChainEntry() { tTemplateChain.pop_back(); }
    TemplateChainEntry(const TemplateChainEntry&) = delete;
    TemplateChainEntry& operator=(const TemplateChainEntry&) = delete;
};

/// Objects one top-level build (a scene load, one instantiate) may make, nested templates included.
/// A template that places another several times multiplies; this stops it long before memory does.
std::atomic<size_t> gObjectLimit{kDefaultSceneObjectLimit};

/// The count of the top-level build running on this thread.
struct BuildBudget {
    int documents = 0;  ///< documents being built, the top-level one included
    // Raised only where buildObject creates an object itself. The root of a template instance is
    // counted inside the template's build and not again by the file that places it.
    size_t objects = 0;
    // Copied from gObjectLimit when the top-level build starts, so changing the limit during a
    // build affects only later ones.
    size_t limit = 0;
    // Set with the first refusal; without it each further object of an oversized file would log
    // the same error.
    bool reported = false;
};
thread_local BuildBudget tBudget;

/// Opens a document's build; the outermost one starts a fresh count.
struct BudgetScope {
    BudgetScope() {
        // A scene takes documents from 0 to 1 and resets the count; a template inside it goes from
        // 1 to 2 and keeps adding to the same count. When the scene's scope ends the number is
        // back at 0, ready for the next top-level build.
        if (tBudget.documents++ == 0) {
            tBudget.objects = 0;
            tBudget.limit = gObjectLimit.load(std::memory_order_relaxed);
            tBudget.reported = false;
        }
    }
    ~BudgetScope() { --tBudget.documents; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;
};

// A component that is attached but whose fields are still unwritten. They wait for fillFields
// because a reference among them may name an object that comes later in the file.
struct PendingComponent {
    Component* component;
    const JValue* data;
    SceneObject* object;
};

/// A template instance's "set" block, written once the instancing file's own fields are.
struct PendingSet {
    SceneObject* instance;
    const JValue* entries;
};

// State of one document's build. Each nested template gets a context of its own, so a "#id" is
// private to its file and two templates may use the same one. The keys of byId are views into the
// document's text.
struct BuildContext {
    World& world;
    const SceneDocument& doc;
    std::unordered_map<std::string_view, SceneObject*> byId;
    std::vector<SceneObject*> fileRoots;
    std::vector<PendingComponent> pending;
    std::vector<PendingSet> sets;

    // Logs and returns, without stopping anything: callers skip the faulty piece and carry on, so
    // one load can list many mistakes.
    void error(int line, const std::string& where, const std::string& what) {
        world.log().error(fmt::format("{}:{}: {}: {}", doc.file, line, where, what));
    }
};

/// A number a float holds: positions, sizes, angles and colours are floats, and 1e39 would be
/// infinity.
bool floatOf(const JValue& j, float& out) {
    if (!j.IsNumber()) return false;
    const double d = j.GetDouble();
    // FLT_MAX is about 3.4e38, so 1e39 is refused while 3e38 passes. Writing the test as a negated
    // <= also refuses NaN, for which every comparison is false. On refusal out keeps its old
    // value.
    if (!(std::fabs(d) <= double(FLT_MAX))) return false;
    out = float(d);
    return true;
}

/// Why a vector or colour was refused, when it is for a number too big for a float.
std::string floatRangeNote(const JValue& j) {
    // The same range test as in floatOf, but only for numbers, so a value refused for its type or
    // its length adds no note.
    auto big = [](const JValue& e) { return e.IsNumber() && !(std::fabs(e.GetDouble()) <= double(FLT_MAX)); };
    const JValue* culprit = big(j) ? &j : nullptr;
    if (j.IsArray())
        for (const JValue& e : j.GetArray())
            if (!culprit && big(e)) culprit = &e;
    // Names the first number that is too big: [1, 1e39, 0] yields a note about 1e+39. The result
    // is empty if there is none, which lets callers append it unconditionally.
    return culprit ? fmt::format(" ({} does not fit a float)", culprit->GetDouble()) : std::string();
}

// Accepts exactly three numbers, or one number for all three axes: 2 becomes (2, 2, 2). The
// components go through locals so that a refusal halfway, as in [1, 2, "x"], leaves out unchanged.
bool readVec3(const JValue& j, Vec3& out) {
    float x = 0, y = 0, z = 0;
    if (j.IsArray() && j.Size() == 3 && floatOf(j[0], x) && floatOf(j[1], y) && floatOf(j[2], z)) {
        out = Vec3(x, y, z);
        return true;
    }
    if (floatOf(j, x)) {
        out = Vec3(x, x, x);
        return true;
    }
    return false;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit, which readColor takes as the
// sign to refuse the string.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a list of three or four floats, or "#rrggbb" with an optional alpha pair. Alpha is 1 when
// left out. List values are not clamped to 0..1; hex pairs land in that range through the division
// by 255.
bool readColor(const JValue& j, Color& out) {
    if (j.IsArray() && (j.Size() == 3 || j.Size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (rapidjson::SizeType i = 0; i < j.Size(); ++i)
            if (!floatOf(j[i], c[i])) return false;
        out = Color{c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.IsString()) {
        std::string_view s = str(j);
        // Lengths 7 and 9 mean three or four full pairs after the '#', so s[i + 1] in the loop
        // below stays inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Hex digits only: "#-1-1-1" and "#0x0x0x" are not colours.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 1; i < s.size(); i += 2) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // i runs over 1, 3, 5, 7 and i / 2 gives channels 0 to 3. For "#ff8000" the pairs are
            // 255, 128 and 0, which gives 1, about 0.502 and 0.
            c[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = Color{c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

/// The object keys a file may write on a built object (its own, or one inside an instance).
enum class ObjectProperty { Name, Tag, Layer, Active, Position, Rotation, Scale, None };

// Used for the keys of a "set" entry that targets an object. Keys such as "components", "children"
// or "id" give None, so an instance's inner objects cannot be restructured that way.
ObjectProperty objectPropertyOf(std::string_view key) {
    if (key == "position") return ObjectProperty::Position;
    if (key == "rotation") return ObjectProperty::Rotation;
    if (key == "scale") return ObjectProperty::Scale;
    if (key == "active") return ObjectProperty::Active;
    if (key == "name") return ObjectProperty::Name;
    if (key == "tag") return ObjectProperty::Tag;
    if (key == "layer") return ObjectProperty::Layer;
    return ObjectProperty::None;
}

/// Writes one object property; returns why the value was refused, or "" once written.
std::string writeObjectProperty(SceneObject& obj, ObjectProperty p, const JValue& v) {
    // Shared by buildObject and applySetEntry, so both accept the same values and word refusals
    // alike. Each case checks before it writes: a refused value leaves the object as it was.
    Vec3 vec;
    switch (p) {
        case ObjectProperty::Name:
            if (!v.IsString()) return "\"name\" must be a string";
            obj.setName(toString(v));
            return {};
        case ObjectProperty::Tag:
            if (!v.IsString()) return "\"tag\" must be a string";
            obj.setTag(toString(v));
            return {};
        case ObjectProperty::Layer:
            // IsInt is false for a number written with a fraction, so 3.0 is refused along with -1
            // and 32.
            if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 31) return "\"layer\" must be an integer 0..31";
            obj.setLayer(v.GetInt());
            return {};
        case ObjectProperty::Active:
            if (!v.IsBool()) return "\"active\" must be true or false";
            obj.setActiveSelfQuiet(v.GetBool());
            return {};
        case ObjectProperty::Position:
            if (!readVec3(v, vec)) return "\"position\" must be [x, y, z]" + floatRangeNote(v);
            obj.setLocalPosition(vec);
            return {};
        case ObjectProperty::Rotation:
            if (!readVec3(v, vec)) return "\"rotation\" must be Euler degrees [pitch, yaw, roll]" + floatRangeNote(v);
            obj.setLocalRotation(quatFromEuler(vec));
            return {};
        case ObjectProperty::Scale:
            if (!readVec3(v, vec)) return "\"scale\" must be [x, y, z] or a number" + floatRangeNote(v);
            obj.setLocalScale(vec);
            return {};
        case ObjectProperty::None: break;
    }
    return "not an object property";
}

// Understands "#id", "." for self, "./A/B" below self and "/Root/A" from the top; anything else,
// the empty string included, gives null. It relies on byId and fileRoots being complete, hence it
// must run after the whole document's objects are built.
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
        // "/Door/Hinge/Pin" splits into first "Door" and rest "Hinge/Pin". With "/Door" there is
        // no second slash, so first is the whole name and rest is empty.
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        // Roots of this document come before the rest of the world, so a file finds its own object
        // even if the open scene has one of that name. If two roots share the name and the first
        // lacks the rest of the path, the search goes on to the next. The list is empty when the
        // document is built under a parent.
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
    // null stands for an empty value, for instance to clear a reference. Bool, Int and Float have
    // no such state; they go on to the switch, where null fails the type test and gets the usual
    // message.
    if (j.IsNull() && type.kind != FieldKind::Bool && type.kind != FieldKind::Int && type.kind != FieldKind::Float) {
        out = Value();
        return true;
    }
    // Only the JSON kind is settled here, apart from float ranges in vectors and colours. Whether
    // a number fits the field's width is left to the field's set, and refusal() then finds the
    // words for it.
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.IsBool()) { why = "expected true or false"; return false; }
            out = Value(j.GetBool());
            return true;
        case FieldKind::Int:
            // A number with a fraction part, such as 2.0, is not an integer to the parser and is
            // refused, not rounded.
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
            if (!readVec3(j, v)) { why = "expected [x, y, z]" + floatRangeNote(j); return false; }
            out = Value(v);
            return true;
        }
        // Files hold rotations as three Euler angles; the field itself receives the quaternion
        // made from them.
        case FieldKind::Quat: {
            Vec3 e;
            if (!readVec3(j, e)) { why = "expected Euler angles [pitch, yaw, roll]" + floatRangeNote(j); return false; }
            out = Value(quatFromEuler(e));
            return true;
        }
        case FieldKind::Color: {
            Color c;
            if (!readColor(j, c)) { why = "expected [r, g, b, a] or \"#rrggbb\"" + floatRangeNote(j); return false; }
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
            // "./Gun:Weapon" splits at the last colon into the object "./Gun" and the class
            // "Weapon". Without a colon the field's own type picks a fitting component through
            // pickComponent.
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
            // The field receives a reference to the template; no instance is built for it here.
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
            // Items are converted recursively, and the first failure refuses the whole list, so a
            // field never receives part of one. Messages nest as well: a bad number in a list of
            // lists reads "item 2: item 0: expected an integer".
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
        case FieldKind::Record: {
            // A record is written inline, as an object of its fields; a field left out keeps its default.
            if (!j.IsObject() || !type.record) { why = "expected an object of the record's fields"; return false; }
            // Starts from a fresh record and hands it over only after the last member was
            // accepted. On any failure it is dropped with the shared pointer, and the field keeps
            // its earlier value.
            std::shared_ptr<Record> record = type.record->factory();
            for (auto m = j.MemberBegin(); m != j.MemberEnd(); ++m) {
                const std::string key = toString(m->name);
                const RecordFieldInfo* f = type.record->field(key);
                if (!f) { why = fmt::format("{} has no field '{}'", type.record->name, key); return false; }
                Value v;
                std::string inner;
                if (!convert(ctx, self, f->type, m->value, v, inner)) {
                    why = fmt::format("{}.{}: {}", type.record->name, key, inner);
                    return false;
                }
                // The value has the right kind by now; set can still refuse it, and the message
                // then names the type that the record's field expects.
                if (!f->set(*record, v)) {
                    why = fmt::format("{}.{}: value does not fit {}", type.record->name, key, f->type.describe());
                    return false;
                }
            }
            out = Value(std::move(record));
            return true;
        }
    }
    return false;
}

// Attaches the components in file order and queues their data for fillFields. An entry without a
// usable class is reported and skipped, and the ones after it are still attached.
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
        // "enabled" is a property of the component and not one of its fields, so it is handled
        // here, and fillFields passes over the key.
        if (const JValue* enabled = member(cj, "enabled")) {
            if (enabled->IsBool()) c->setEnabled(enabled->GetBool());
            else ctx.error(lineOf(ctx.doc, cj, "enabled"), obj->path() + ":" + info->name, "\"enabled\" must be true or false");
        }
        // &cj stays valid because the document is const and outlives the build. Queuing follows
        // attachment, so fields are later written in the order the components were built.
        ctx.pending.push_back({c, &cj, obj});
    }
}

// Builds one object with everything below it, in this order: limits, template or plain object,
// properties, components, children. Returns null when nothing was built; errors in single keys are
// logged and the object is kept.
SceneObject* buildObject(BuildContext& ctx, const JValue& j, SceneObject* parent) {
    if (!j.IsObject()) {
        ctx.error(lineOf(ctx.doc, j), parent ? parent->path() : "/", "an object must be a JSON object");
        return nullptr;
    }
    // Past the build's object limit nothing more is built, and the first refusal says where.
    if (tBudget.objects >= tBudget.limit) {
        if (!tBudget.reported) {
            tBudget.reported = true;
            // The end of the chain is the innermost template being built, which is where the count
            // ran out; an empty chain means the top-level document itself.
            const std::string in = tTemplateChain.empty() ? std::string("the scene") : "template '" + tTemplateChain.back() + "'";
            ctx.error(lineOf(ctx.doc, j), parent ? parent->path() : "/",
                      fmt::format("more than {} objects in one build, templates included: stopped in {}; the objects "
                                  "past the limit are not built",
                                  tBudget.limit, in));
        }
        return nullptr;
    }
    // One file cannot nest objects past the reader's limit, but templates inside templates can.
    BuildDepth depth;
    // The level of this object is already counted, so 256 nested levels pass and the 257th is
    // refused. A template instance takes two levels: one for the entry that places it and one for
    // the template's root object, built within that call.
    if (tBuildDepth > kMaxObjectDepth) {
        ctx.error(lineOf(ctx.doc, j), parent ? parent->path() : "/",
                  fmt::format("objects nested deeper than {} levels, templates included", kMaxObjectDepth));
        return nullptr;
    }
    // One pass over the keys.
    const JValue *name = nullptr, *id = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
                 *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr, *tmpl = nullptr,
                 *set = nullptr;
    std::vector<const JValue*> unknown;  // name nodes: a lookup by name per key would be quadratic
    // Nothing is applied during the pass, so the order of keys in the file does not matter:
    // "position" may stand before "template" and still be written over the template's own value.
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
        else if (key == "set") set = v;
        else unknown.push_back(&m->name);
    }
    // A name of the wrong type gets the same default as a missing one, so building and error paths
    // can go on; the mistake itself is reported further down.
    std::string objName = name && name->IsString() ? toString(*name) : std::string("Object");
    // Paths are only needed for error lines; building them for every object was a visible cost.
    auto where = [&] { return (parent ? parent->path() : std::string()) + "/" + objName; };

    // Stays null if the template is missing, cyclic, nested too deep or yields no root. Except
    // after the object limit, a plain object then takes its place, so that the children, ids and
    // paths written on it still work.
    SceneObject* obj = nullptr;
    if (tmpl) {
        if (!tmpl->IsString()) {
            ctx.error(lineOf(ctx.doc, j, "template"), where(), "\"template\" must be a template name");
        } else if (TemplateRef t = ctx.world.assets().objectTemplate(toString(*tmpl))) {
            // Cycle and nesting are tested before build is called, because build would come back
            // here with the same template and recurse until the stack ran out.
            if (std::string cycle = templateCycle(t->name()); !cycle.empty())
                ctx.error(lineOf(ctx.doc, j, "template"), where(), "template cycle: " + cycle);
            else if (tTemplateChain.size() >= kMaxTemplateNesting)
                ctx.error(lineOf(ctx.doc, j, "template"), where(),
                          fmt::format("templates nested more than {} deep", kMaxTemplateNesting));
            else
                obj = t->build(ctx.world, parent);
        } else {
            ctx.error(lineOf(ctx.doc, j, "template"), where(), "no template '" + toString(*tmpl) + "'");
        }
    }
    if (!obj) {
        // A template cut short by the object limit leaves nothing to stand in for it.
        if (tBudget.objects >= tBudget.limit) return nullptr;
        obj = ctx.world.createObject(objName, parent);
        obj->beginQuietBuild();
        // Counted only in this branch: an instance's objects were counted by the nested
        // buildObject calls that made them.
        ++tBudget.objects;
        // An instance whose template is missing already has its error; its "set" has nothing to reach.
        if (set && !tmpl) ctx.error(lineOf(ctx.doc, j, "set"), where(), "\"set\" needs a \"template\" to write into");
    } else {
        if (name && name->IsString()) obj->setName(objName);  // an instance without a name of its own keeps its template's
        if (set) {
            // The block is only queued. It may refer to objects of this document that do not exist
            // yet, and it has to come after the fields that fillFields writes.
            if (set->IsObject()) ctx.sets.push_back({obj, set});
            else ctx.error(lineOf(ctx.doc, j, "set"), where(), "\"set\" must be an object of paths");
        }
    }
    // Only parentless objects are starting points for "/Name" references; for a document built
    // under a parent those are looked up in the world alone.
    if (!parent) ctx.fileRoots.push_back(obj);

    for (const JValue* key : unknown)
        ctx.error(lineOfNode(ctx.doc, *key), where(), "unknown object key '" + toString(*key) + "'");
    if (name && !name->IsString()) ctx.error(lineOf(ctx.doc, j, "name"), where(), "\"name\" must be a string");
    if (id) {
        // For an instance the id names the template's root object as placed here. If two objects
        // of a file use the same id, the one built later replaces the earlier.
        if (id->IsString()) ctx.byId[str(*id)] = obj;
        else ctx.error(lineOf(ctx.doc, j, "id"), where(), "\"id\" must be a string");
    }
    // On an instance these writes go over what the template set, and a key the file leaves out
    // keeps the template's value.
    const struct {
        const JValue* value;
        ObjectProperty property;
        std::string_view key;
    } properties[] = {{tag, ObjectProperty::Tag, "tag"},
                      {layer, ObjectProperty::Layer, "layer"},
                      {active, ObjectProperty::Active, "active"},
                      {position, ObjectProperty::Position, "position"},
                      {rotation, ObjectProperty::Rotation, "rotation"},
                      {scale, ObjectProperty::Scale, "scale"}};
    for (const auto& p : properties) {
        if (!p.value) continue;
        // A refused value is reported at the line of its key, and the other properties are still
        // written.
        if (std::string why = writeObjectProperty(*obj, p.property, *p.value); !why.empty())
            ctx.error(lineOf(ctx.doc, j, p.key), where(), why);
    }
    // On an instance, components and children listed here are added to those the template already
    // made; changing existing ones is the job of "set".
    if (components) buildComponents(ctx, *components, obj);
    if (children) {
        if (children->IsArray())
            for (const JValue& cj : children->GetArray()) buildObject(ctx, cj, obj);
        else ctx.error(lineOf(ctx.doc, j, "children"), where(), "\"children\" must be a list");
    }
    return obj;
}

/// A number as the file wrote it, near enough for an error line.
std::string numberText(const JValue& j) {
    // Integers are tried first so that they print digit for digit; the unsigned case covers values
    // above the signed 64-bit range, which a double would round.
    if (j.IsInt64()) return std::to_string(j.GetInt64());
    if (j.IsUint64()) return std::to_string(j.GetUint64());
    return fmt::format("{}", j.GetDouble());
}

/// Whether a number of the file fits a field of this kind (ints are 32 bits, floats single).
bool numberFits(const FieldType& type, const JValue& j) {
    // IsInt holds for signed 32-bit values: 3000000000 passes convert as a 64-bit integer but does
    // not fit here. j must be a number, because GetDouble is called on it below.
    if (type.kind == FieldKind::Int) return j.IsInt();
    if (type.kind == FieldKind::Float) return std::fabs(j.GetDouble()) <= double(FLT_MAX);
    return true;
}

/// Why a field refused a value of the right kind: out of range, or not one of its names.
std::string refusal(const FieldInfo& f, const JValue& j) {
    if (!f.choices.empty() && j.IsString()) {
        std::string names;
        for (const std::string& c : f.choices) names += (names.empty() ? "" : ", ") + c;
        return fmt::format("'{}' is not one of {}", str(j), names);
    }
    if (j.IsNumber()) return fmt::format("{} does not fit {}", numberText(j), f.type.describe());
    // For an Int list given [1, 3000000000] the text names item 1 and its number. Only the first
    // misfit is named.
    if (f.type.kind == FieldKind::List && f.type.element && j.IsArray())
        for (rapidjson::SizeType i = 0; i < j.Size(); ++i)
            if (j[i].IsNumber() && !numberFits(*f.type.element, j[i]))
                return fmt::format("item {}: {} does not fit {}", i, numberText(j[i]), f.type.element->describe());
    return "value does not fit " + f.type.describe();
}

/// Writes one field as a file wrote it. `self` anchors "./" references. On a refusal, report(atField,
/// why) is called: atField tells whether the message is about the named field or about the class.
template <class Report>
void writeField(BuildContext& ctx, Component& c, SceneObject* self, std::string_view key, const JValue& j, Report&& report) {
    // The checks go from the field to the value: unknown, read-only, not convertible, refused by
    // set. The first that fails calls report and ends the function, so report runs at most once
    // and a refused conversion never reaches set.
    const FieldInfo* f = c.classInfo().field(std::string(key));
    if (!f) return report(false, "unknown field '" + std::string(key) + "'");
    if (f->readOnly) return report(true, std::string("is read-only"));
    Value value;
    std::string why;
    if (!convert(ctx, self, f->type, j, value, why)) return report(true, why);
    if (!f->set(c, value)) report(true, refusal(*f, j));
}

/// Where one "set" entry writes: "." or "./A/B", then ":Class" or ":Class[i]".
struct SetTarget {
    std::string_view path;
    std::string_view className;  ///< empty: the object's own properties
    size_t index = 0;
};

bool parseSetTarget(std::string_view key, SetTarget& out, std::string& why) {
    // "./Arm:Weapon[1]" gives the path "./Arm", the class "Weapon" and the index 1. Without a
    // colon substr(0, npos) keeps the whole key as the path, and the empty class name tells
    // applySetEntry to write the object's own properties.
    const size_t colon = key.rfind(':');
    out.path = key.substr(0, colon);
    if (out.path != "." && out.path.substr(0, 2) != "./") {
        why = "a path inside the instance starts with \".\" (\".\" or \"./Child\")";
        return false;
    }
    if (colon == std::string_view::npos) return true;
    std::string_view cls = key.substr(colon + 1);
    if (!cls.empty() && cls.back() == ']') {
        const size_t open = cls.find('[');
        // For "Weapon[1]" open is 6 and the size is 9, so one character is taken from position 7.
        // A ']' without a '[' gives empty digits and is refused below, before the subtraction
        // could be done with npos.
        std::string_view digits = open == std::string_view::npos ? std::string_view{} : cls.substr(open + 1, cls.size() - open - 2);
        // Six digits at most keep the index at 999999 or less, so the sum below cannot overflow.
        // Testing each character also refuses signs and spaces.
        if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            why = "a component index is written [0], [1], ...";
            return false;
        }
        out.index = 0;
        for (char c : digits) out.index = out.index * 10 + size_t(c - '0');
        cls = cls.substr(0, open);
    }
    // Catches both "./Arm:" and "./Arm:[0]", where nothing is left once the index is cut off.
    if (cls.empty()) {
        why = "a class name follows \":\"";
        return false;
    }
    out.className = cls;
    return true;
}

/// The index-th component of a class on an object, or null.
Component* nthOfClass(const SceneObject& obj, std::string_view className, size_t index) {
    for (const auto& c : obj.components())
        if (c->classInfo().name == className && index-- == 0) return c.get();
    return nullptr;
}

// Needed only to word an error: it separates an object without the class from one that has fewer
// such components than the index asks for.
size_t countOfClass(const SceneObject& obj, std::string_view className) {
    size_t n = 0;
    for (const auto& c : obj.components()) n += c->classInfo().name == className;
    return n;
}

/// Writes one entry of an instance's "set": each value alone, so one refusal spoils nothing else.
void applySetEntry(BuildContext& ctx, SceneObject& instance, const JValue& keyNode, const JValue& values) {
    // The target is settled before any value is written: key syntax, then object, then the shape
    // of the values, then component. A failure there drops the entry with one error at its key's
    // line.
    const std::string_view key = str(keyNode);
    auto fail = [&](int line, const std::string& what) {
        ctx.error(line, instance.path(), fmt::format("set \"{}\": {}", key, what));
    };
    auto entryLine = [&] { return lineOfNode(ctx.doc, keyNode); };
    SetTarget target;
    std::string why;
    if (!parseSetTarget(key, target, why)) return fail(entryLine(), why);
    // The path is looked up below the instance and not in the whole scene. parseSetTarget has made
    // sure that a path other than "." starts with "./", the two characters removed here.
    SceneObject* obj = target.path == "." ? &instance : instance.find(target.path.substr(2));
    if (!obj) return fail(entryLine(), "no object '" + std::string(target.path) + "' in the instance");
    if (!values.IsObject()) return fail(entryLine(), "the values must be an object of keys");
    Component* component = nullptr;
    if (!target.className.empty()) {
        component = nthOfClass(*obj, target.className, target.index);
        if (!component) {
            const size_t n = countOfClass(*obj, target.className);
            return fail(entryLine(), n == 0 ? fmt::format("'{}' has no {}", target.path, target.className)
                                            : fmt::format("'{}' has {} {}, not an index {}", target.path, n,
                                                          target.className, target.index));
        }
    }
    for (auto m = values.MemberBegin(); m != values.MemberEnd(); ++m) {
        const std::string_view field = str(m->name);
        auto line = [&] { return lineOfNode(ctx.doc, m->name); };
        // No component at this point means that the key named no class, since a class that was not
        // found has already returned.
        if (!component) {
            const ObjectProperty p = objectPropertyOf(field);
            if (p == ObjectProperty::None)
                fail(line(), fmt::format("'{}' is not an object property (active, name, tag, layer, position, rotation, "
                                         "scale); a component's fields follow \":Class\"",
                                         field));
            else if (std::string refused = writeObjectProperty(*obj, p, m->value); !refused.empty())
                fail(line(), refused);
            continue;
        }
        // Handled ahead of writeField, as in buildComponents, because the class's field list is
        // not where "enabled" is set.
        if (field == "enabled") {
            if (m->value.IsBool()) component->setEnabled(m->value.GetBool());
            else fail(line(), "\"enabled\" must be true or false");
            continue;
        }
        // References are relative to the instance root, as everywhere else in an instance's "set".
        writeField(ctx, *component, &instance, field, m->value, [&](bool atField, std::string what) {
            fail(line(), atField ? fmt::format("{}: {}", field, what) : what);
        });
    }
}

// Second half of a build, to be run once the whole tree of the document exists. It writes the
// queued component fields in build order and then the "set" blocks; a failed field is logged and
// the next one is tried.
void fillFields(BuildContext& ctx) {
    for (const PendingComponent& pc : ctx.pending) {
        const ClassInfo& info = pc.component->classInfo();
        auto where = [&] { return pc.object->path() + ":" + info.name; };
        for (auto m = pc.data->MemberBegin(); m != pc.data->MemberEnd(); ++m) {
            std::string_view key = str(m->name);
            // Both keys were used up by buildComponents; passed on, they would be looked up as
            // fields of the class.
            if (key == "class" || key == "enabled") continue;
            // Lines are looked up only for errors.
            writeField(ctx, *pc.component, pc.object, key, m->value, [&](bool atField, std::string what) {
                ctx.error(lineOfNode(ctx.doc, m->name), atField ? where() + "." + std::string(key) : where(), what);
            });
        }
    }
    // An instance's template was built and filled (its own "set" blocks included) inside its build;
    // writing this file's blocks last lets the outermost file have the last word.
    for (const PendingSet& ps : ctx.sets)
        for (auto m = ps.entries->MemberBegin(); m != ps.entries->MemberEnd(); ++m)
            applySetEntry(ctx, *ps.instance, m->name, m->value);
}

/// The first object built, in the order buildSceneDocument looks: "objects", then "object".
const JValue* rootObject(const SceneDocument& doc) {
    // An empty "objects" list gives null even if "object" is present too, since the build also
    // stops at the list. If "objects" is not a list, both go on to "object".
    const JValue* list = member(doc.root, "objects");
    if (list && list->IsArray()) return list->Empty() ? nullptr : &(*list)[0];
    return member(doc.root, "object");
}

}  // namespace

// Returns null with error filled when the text is not strict JSON or its top value is not an
// object. Other code here calls member() on root without a test and depends on that second check.
std::shared_ptr<SceneDocument> parseSceneDocument(const std::string& file, std::string text, std::string& error) {
    auto doc = std::make_shared<SceneDocument>();
    doc->file = file;
    // The text must be in its final place before parsing, because the parsed strings point into
    // it; moving it afterwards could leave them dangling.
    doc->text = std::move(text);
    size_t at = 0;
    std::string why;
    if (!parseStrictJson(doc->text, doc->root, doc->offsets, at, why)) {
        error = fmt::format("{}:{}: invalid JSON: {}", file, doc->lineAt(at), why);
        return nullptr;
    }
    if (!doc->root.IsObject()) {
        error = fmt::format("{}:1: a scene file must hold a JSON object", file);
        return nullptr;
    }
    return doc;
}

std::shared_ptr<SceneDocument> readSceneDocument(const std::string& path, std::string& error) {
    std::string text;
    // On a failed read the message is the one readContentFile put into error.
    if (!readContentFile(path, text, error)) return nullptr;
    return parseSceneDocument(path, std::move(text), error);
}

// Builds the document under parent, or as top-level objects when parent is null, and returns the
// roots that were made. The world creates the objects and removes them through destroy; the
// pointers returned here carry no ownership. The result is empty if nothing could be built.
std::vector<SceneObject*> buildSceneDocument(World& world, const SceneDocument& doc, SceneObject* parent) {
    // Must be open before the first buildObject call, which compares against the limit set here;
    // with the initial limit of 0 each object would be refused.
    BudgetScope budget;
    BuildContext ctx{world, doc, {}, {}, {}, {}};
    std::vector<SceneObject*> roots;
    const JValue& r = doc.root;
    const JValue* objects = member(r, "objects");
    const JValue* object = member(r, "object");
    if (objects && objects->IsArray()) {
        roots.reserve(objects->Size());
        // Entries that could not be built are left out, so the result may be shorter than the list
        // and its positions need not match the file's.
        for (const JValue& oj : objects->GetArray())
            if (SceneObject* o = buildObject(ctx, oj, parent)) roots.push_back(o);
    } else if (object) {
        if (SceneObject* o = buildObject(ctx, *object, parent)) roots.push_back(o);
    } else {
        ctx.error(lineOf(ctx.doc, r), "/", "expected \"objects\" (a list) or \"object\"");
    }
    // Runs after the last root, so a component of the first object can refer to something in the
    // last one. It also runs after errors, to fill whatever was built.
    fillFields(ctx);
    return roots;
}

// Collects the "settings" block into typed values without touching the world, apart from its log.
// A missing block is no error and gives an empty result; a bad entry is logged and left out.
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
        // There is no declared type, so the form in the file decides: 5 is an integer and 5.0 a
        // float, "#ff0000" a colour, while "#abc" stays a string. Four numbers make a colour and
        // three a vector, so a colour without alpha has to be written in hex.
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

// Reads the pose straight from the document, without building anything. Missing or malformed
// values count as zero and are not logged here; the build reports them. Only keys written on the
// root object itself are considered, so a root that is an instance does not pass on its template's
// pose.
void sceneDocumentRootPose(const SceneDocument& doc, float pos[3], float euler[3]) {
    pos[0] = pos[1] = pos[2] = 0;
    euler[0] = euler[1] = euler[2] = 0;
    const JValue* o = rootObject(doc);
    if (!o || !o->IsObject()) return;
    Vec3 v;
    if (const JValue* p = member(*o, "position"); p && readVec3(*p, v)) { pos[0] = v.x; pos[1] = v.y; pos[2] = v.z; }
    if (const JValue* r = member(*o, "rotation"); r && readVec3(*r, v)) { euler[0] = v.x; euler[1] = v.y; euler[2] = v.z; }
}

// Relaxed order is enough, as the limit is a single number and no other data is published along
// with it.
size_t sceneObjectLimit() { return gObjectLimit.load(std::memory_order_relaxed); }

// Applies to top-level builds that start afterwards. A limit of 0 makes the first object of a
// build fail, so nothing is built.
void setSceneObjectLimit(size_t limit) { gObjectLimit.store(limit, std::memory_order_relaxed); }

// ---------------------------------------------------------------- templates

ObjectTemplate::ObjectTemplate(std::string name, std::shared_ptr<const SceneDocument> doc)
    : name_(std::move(name)), doc_(std::move(doc)) {}

// Puts one instance of the template under parent and returns its root, or null if the document
// yields none. The chain entry stands before the build, since that is what lets templateCycle
// notice this template inside itself.
SceneObject* ObjectTemplate::build(World& world, SceneObject* parent) const {
    TemplateChainEntry entry(name_);
    std::vector<SceneObject*> roots = buildSceneDocument(world, *doc_, parent);
    if (roots.empty()) return nullptr;
    // A template is one tree; extra roots of a sloppy file are dropped with an error.
    for (size_t i = 1; i < roots.size(); ++i) {
        // The name is read for the message before the object is destroyed. Surplus roots were
        // fully built by then and have used up part of the object budget.
        world.log().error(fmt::format("{}: a template holds one root object; '{}' ignored", doc_->file, roots[i]->name()));
        world.destroy(roots[i]);
    }
    // Comes after the document's own fields are written, so overrides win over the template's
    // file. Keys and "set" blocks of a file that places the instance are written later still and
    // win over both.
    overrides_.apply(world, *roots[0], name_);
    return roots[0];
}

Vec3 ObjectTemplate::rootPosition() const {
    // Both arrays are filled on every path, because sceneDocumentRootPose zeroes them first; a
    // template without a readable position gives the origin.
    float p[3], e[3];
    sceneDocumentRootPose(*doc_, p, e);
    return Vec3(p[0], p[1], p[2]);
}

Quat ObjectTemplate::rootRotation() const {
    float p[3], e[3];
    sceneDocumentRootPose(*doc_, p, e);
    // Uses the same Euler conversion as writeObjectProperty, so the result matches the rotation a
    // build would write from that key.
    return quatFromEuler(Vec3(e[0], e[1], e[2]));
}

}  // namespace fps
