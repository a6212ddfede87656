/*
 * Describes records through their reflected getters and keeps the registry that finds a record
 * class by name or exact C++ type. Both lookups return null for an unknown class.
 */
#include "platform/Record.h"

namespace fps {

std::string Record::describe() const {
    const RecordInfo& info = recordInfo();
    std::string out = info.name + "{";
    for (size_t i = 0; i < info.fields.size(); ++i)
        out += (i ? ", " : "") + info.fields[i].name + ": " + info.fields[i].get(*this).describe();
    return out + "}";
}

const RecordFieldInfo* RecordInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

RecordRegistry& RecordRegistry::instance() {
    static RecordRegistry registry;
    return registry;
}

const RecordInfo& RecordRegistry::store(std::unique_ptr<RecordInfo> info) {
    // Taken before the move empties info. The maps can hold this pointer because records_ owns
    // each RecordInfo on the heap, so growing the vector moves only the owners.
    const RecordInfo* raw = info.get();
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    records_.push_back(std::move(info));
    return *raw;
}

const RecordInfo* RecordRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const RecordInfo* RecordRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace fps
