/*
 * Gathers the names that JSON content uses for component classes, fields and operations, each with
 * its file and line, so that they can be checked against the registered classes. ContentNames::add
 * parses one file, NodeLines pairs the parsed nodes with their text offsets, and Walker then goes
 * down the tree appending references, argumentless widget bindings and problems to the lists
 * ContentNames holds. widgetRefusal works apart from that pass: it tries one collected binding on
 * a newly made widget and tells why it was not kept.
 */
#include "app/byname/ContentNames.h"

#include <fmt/format.h>

#include <cctype>
#include <unordered_map>

#include "engine/ui/UiBinding.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/StrictJson.h"

namespace fps::test {

namespace {

using JValue = rapidjson::Value;

// The length is passed along so that a string with an embedded zero is copied whole. The node must
// be a string, which callers test first; member names always are.
std::string text(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }

/// Where every value and key of a parsed document stands, by node (the parse is a pre-order walk).
class NodeLines {
public:
    // Nodes are known by address and the offsets by reference, so the document must stay
    // unchanged, and both must outlive this object.
    NodeLines(const JValue& root, const JsonOffsets& offsets) : offsets_(offsets) {
        size_t values = 0, keys = 0;
        index(root, values, keys);
    }
    // Gives 0 for a node that has no recorded offset.
    int line(const void* node) const {
        auto it = at_.find(node);
        return it == at_.end() ? 0 : lineAtOffset(offsets_.newlines, it->second);
    }

private:
    // Values and keys are numbered apart, and both counters run on through the recursion. A
    // container counts before its contents and a key before its value: in {"a":[1,2]} the object
    // is value 0, "a" key 0, the array value 1, and the numbers values 2 and 3. Another visiting
    // order would give nodes the wrong lines.
    void index(const JValue& v, size_t& values, size_t& keys) {
        if (values < offsets_.values.size()) at_[&v] = offsets_.values[values];
        ++values;
        if (v.IsObject()) {
            for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
                if (keys < offsets_.keys.size()) at_[&m->name] = offsets_.keys[keys];
                ++keys;
                index(m->value, values, keys);
            }
        } else if (v.IsArray()) {
            for (const JValue& e : v.GetArray()) index(e, values, keys);
        }
    }
    const JsonOffsets& offsets_;
    std::unordered_map<const void*, size_t> at_;
};

// Integers are tested first because IsNumber also holds for them; one too large for 64 signed bits
// becomes a double. Null, arrays and objects give nothing.
std::optional<Value> scalar(const JValue& v) {
    if (v.IsBool()) return Value(v.GetBool());
    if (v.IsInt64()) return Value(static_cast<long long>(v.GetInt64()));
    if (v.IsNumber()) return Value(v.GetDouble());
    if (v.IsString()) return Value(text(v));
    return std::nullopt;
}

/// Widgets' binding lists are their "on…" lists of strings.
bool bindingList(const FieldInfo& f) {
    // "onClick" passes, while "on" is too short and "once" has no capital third letter. The cast
    // matters because isupper is undefined for negative char values.
    return f.name.size() > 2 && f.name.compare(0, 2, "on") == 0 && std::isupper(static_cast<unsigned char>(f.name[2])) &&
           f.type.kind == FieldKind::List && f.type.element && f.type.element->kind == FieldKind::String;
}

bool componentReference(const FieldType& t) {
    return t.kind == FieldKind::Component || (t.kind == FieldKind::List && t.element && t.element->kind == FieldKind::Component);
}

class Walker {
public:
    Walker(const std::string& file, const NodeLines& lines, std::vector<NameReference>& refs,
           std::vector<WidgetBinding>& bindings, std::vector<std::string>& problems)
        : file_(file), lines_(lines), refs_(refs), bindings_(bindings), problems_(problems) {}

    // The flag is true just for the value of a "components" key and acts on the objects directly
    // in that array; anything deeper starts again with false.
    void walk(const JValue& v, bool components) {
        if (v.IsArray()) {
            for (const JValue& e : v.GetArray()) {
                if (components && e.IsObject()) component(e);
                else walk(e, false);
            }
            return;
        }
        if (!v.IsObject()) return;
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            const std::string key = text(m->name);
            if (key == "events" && m->value.IsArray()) events(m->value);
            else walk(m->value, key == "components");
        }
    }

private:
    std::string where(const void* node) const { return fmt::format("{}:{}", file_, lines_.line(node)); }

    void add(NameReference::Kind kind, std::string cls, std::string member, ArgumentUse arg, const void* node,
             std::string what) {
        refs_.push_back(NameReference{kind, std::move(cls), std::move(member), std::move(arg), where(node), std::move(what)});
    }

    // The class and its keys are recorded even when the class is not registered, so an unknown
    // name still reaches the list. Bindings and component references need the field's type and are
    // skipped then.
    void component(const JValue& c) {
        auto cm = c.FindMember("class");
        if (cm == c.MemberEnd() || !cm->value.IsString()) return;  // the scene loader says so
        const std::string cls = text(cm->value);
        add(NameReference::Class, cls, "", ArgumentUse::any(), &cm->value, "component class \"" + cls + "\"");
        const ClassInfo* info = ClassRegistry::instance().find(cls);
        for (auto m = c.MemberBegin(); m != c.MemberEnd(); ++m) {
            const std::string key = text(m->name);
            if (key == "class" || key == "enabled") continue;
            add(NameReference::Field, cls, key, ArgumentUse::any(), &m->name, "key \"" + key + "\" of " + cls);
            const FieldInfo* f = info ? info->field(key) : nullptr;
            if (!f) continue;
            if (bindingList(*f) && m->value.IsArray())
                for (const JValue& b : m->value.GetArray())
                    if (b.IsString()) binding(cls, key, b);
            if (componentReference(f->type)) componentReferences(m->value);
        }
        walk(c, false);  // a component may hold clips with events
    }

    // A binding that does not parse becomes a problem and yields no reference. One without an
    // argument is recorded as accepting any, and also kept as a WidgetBinding, since what the
    // widget itself passes has to be tried on the widget.
    void binding(const std::string& widget, const std::string& event, const JValue& node) {
        const std::string spec = text(node);
        UiBinding b;
        std::string why;
        if (!UiBinding::parse(spec, b, why)) {
            problems_.push_back(fmt::format("{}: binding \"{}\" ({}.{}) does not read: {}", where(&node), spec, widget, event, why));
            return;
        }
        const std::string what = fmt::format("binding \"{}\" ({}.{})", spec, widget, event);
        add(NameReference::Operation, b.componentClass, b.operation,
            b.argument ? ArgumentUse::given(*b.argument) : ArgumentUse::any(), &node, what);
        if (!b.argument) bindings_.push_back(WidgetBinding{widget, event, spec, where(&node)});
    }

    void componentReferences(const JValue& v) {
        if (v.IsArray()) {
            for (const JValue& e : v.GetArray()) componentReferences(e);
            return;
        }
        if (!v.IsString()) return;
        const std::string ref = text(v);
        // The last colon separates the class, so "/HUD/Panel:Foo" gives "Foo" even if the path
        // before it holds colons.
        const size_t colon = ref.rfind(':');
        if (colon == std::string::npos) return;  // the field's own class is picked
        add(NameReference::Class, ref.substr(colon + 1), "", ArgumentUse::any(), &v, "component reference \"" + ref + "\"");
    }

    void events(const JValue& list) {
        for (const JValue& e : list.GetArray()) {
            if (!e.IsObject()) continue;
            auto op = e.FindMember("operation");
            if (op == e.MemberEnd() || !op->value.IsString()) continue;
            auto arg = e.FindMember("argument");
            // An argument that is null, an array or an object counts the same as a missing one.
            std::optional<Value> v = arg != e.MemberEnd() ? scalar(arg->value) : std::nullopt;
            const std::string name = text(op->value);
            // An animation event is a message to the animated object: some class must take it.
            add(NameReference::Operation, "*", name, v ? ArgumentUse::given(*v) : ArgumentUse::none(), &op->value,
                "animation event \"" + name + "\"");
        }
    }

    const std::string& file_;
    const NodeLines& lines_;
    std::vector<NameReference>& refs_;
    std::vector<WidgetBinding>& bindings_;
    std::vector<std::string>& problems_;
};

}  // namespace

// A file that fails to parse adds one problem and no references. Repeated calls accumulate in the
// same lists.
void ContentNames::add(const std::string& file, std::string json) {
    rapidjson::Document doc;
    JsonOffsets offsets;
    size_t errorAt = 0;
    std::string message;
    if (!parseStrictJson(json, doc, offsets, errorAt, message)) {
        problems_.push_back(fmt::format("{}:{}: invalid JSON: {}", file, lineAtOffset(offsets.newlines, errorAt), message));
        return;
    }
    NodeLines lines(doc, offsets);
    Walker(file, lines, references_, widgetBindings_, problems_).walk(doc, false);
}

// An empty result means the widget accepts the binding; otherwise the text is the reason. An
// unregistered widget class and a missing field give the same message.
std::string widgetRefusal(const WidgetBinding& binding) {
    const ClassInfo* widget = ClassRegistry::instance().find(binding.widgetClass);
    const FieldInfo* field = widget ? widget->field(binding.event) : nullptr;
    if (!field) return binding.widgetClass + " has no binding list '" + binding.event + "'";
    std::unique_ptr<Component> probe = widget->factory();
    // The widget checks each binding as it takes it and leaves out the ones it cannot call.
    if (!field->set(*probe, Value(ValueList{Value(binding.spec)}))) return "the widget does not take the list";
    const Value back = field->get(*probe);
    const ValueList* kept = back.list();
    // One binding went in, so a list of one means it was kept; an empty list, or a value that is
    // no list, counts as refused.
    if (kept && kept->size() == 1) return {};
    return fmt::format("{}.{} passes its own value, and the operation cannot take it", binding.widgetClass, binding.event);
}

}  // namespace fps::test
