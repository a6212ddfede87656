#pragma once
// Plain data records (a roster entry, a leaderboard entry): reflected like components, with fields
// by name, and held by shared reference, so several lists and components share one record. A
// record class derives from Record, puts FPS_RECORD(Name) first in its body and defines
// `static void reflect(RecordBuilder<Name>&)`; scene files write one inline as an object of its
// fields, scenario scripts reach its fields through the list that holds it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Reflection.h"

namespace fps {

struct RecordInfo;

class Record {
public:
    virtual ~Record() = default;
    virtual const RecordInfo& recordInfo() const = 0;
    /// "PlayerRankInfo{playerName: "Ace", playerKills: 3}" for print and failure messages.
    std::string describe() const;
};

struct RecordFieldInfo {
    std::string name;
    FieldType type;
    std::function<Value(const Record&)> get;
    /// False when the value does not fit the field's type.
    std::function<bool(Record&, const Value&)> set;
};

struct RecordInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Record>()> factory;
    std::vector<RecordFieldInfo> fields;

    const RecordFieldInfo* field(const std::string& n) const;
};

template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    template <class C, class M>
    RecordBuilder& field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        RecordFieldInfo f;
        f.name = name;
        f.type = FieldCodec<M>::type();
        f.get = [member](const Record& r) { return FieldCodec<M>::get(static_cast<const C&>(r).*member); };
        f.set = [member](Record& r, const Value& v) { return FieldCodec<M>::set(static_cast<C&>(r).*member, v); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    RecordInfo& info_;
};

/// Every record class, by name and by C++ type.
class RecordRegistry {
public:
    static RecordRegistry& instance();

    template <class T>
    const RecordInfo& add(const std::string& name) {
        if (const RecordInfo* existing = find(std::type_index(typeid(T)))) return *existing;
        auto info = std::make_unique<RecordInfo>();
        info->name = name;
        info->type = typeid(T);
        info->factory = [] { return std::shared_ptr<Record>(std::make_shared<T>()); };
        RecordBuilder<T> builder(*info);
        T::reflect(builder);
        return store(std::move(info));
    }

    const RecordInfo* find(const std::string& name) const;
    const RecordInfo* find(std::type_index type) const;

private:
    const RecordInfo& store(std::unique_ptr<RecordInfo> info);
    std::vector<std::unique_ptr<RecordInfo>> records_;
    std::unordered_map<std::string, const RecordInfo*> byName_;
    std::unordered_map<std::type_index, const RecordInfo*> byType_;
};

#define FPS_RECORD(Name)                                                          \
public:                                                                           \
    static const ::fps::RecordInfo& staticRecord();                               \
    const ::fps::RecordInfo& recordInfo() const override { return staticRecord(); } \
    static void reflect(::fps::RecordBuilder<Name>& r);                           \
                                                                                  \
private:

#define FPS_DEFINE_RECORD(Name)                                                          \
    const ::fps::RecordInfo& Name::staticRecord() {                                      \
        static const ::fps::RecordInfo& info = ::fps::RecordRegistry::instance().add<Name>(#Name); \
        return info;                                                                     \
    }

/// A shared reference to a record of class T: the same record object, never a copy.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Record, T>>> {
    static FieldType type() {
        FieldType t;
        t.kind = FieldKind::Record;
        t.record = &T::staticRecord();
        return t;
    }
    static Value get(const std::shared_ptr<T>& x) { return Value(std::shared_ptr<Record>(x)); }
    static bool set(std::shared_ptr<T>& x, const Value& v) {
        if (v.isNull()) { x.reset(); return true; }
        auto* r = v.as<std::shared_ptr<Record>>();
        if (!r) return false;
        auto t = std::dynamic_pointer_cast<T>(*r);
        if (!t) return false;
        x = std::move(t);
        return true;
    }
};

}  // namespace fps
