/*
 * Reads progress back from one ordered map whose values each hold an integer, a real or a string.
 * A getter answers only when the held alternative is the one it asks for, so 5 stored with setInt
 * reads as 0.0 through getFloat, with no conversion.
 */
#include "platform/MemoryProgressStore.h"

namespace fps {

int MemoryProgressStore::getInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // The cast back to int loses nothing, since setInt is what puts this alternative in the map
    // and it widened an int.
    if (auto* v = std::get_if<long long>(&it->second)) return int(*v);
    return 0;
}

float MemoryProgressStore::getFloat(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    if (auto* v = std::get_if<double>(&it->second)) return float(*v);
    return 0.0f;
}

std::string MemoryProgressStore::getString(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

std::vector<StoredEntry> MemoryProgressStore::entries() {
    std::vector<StoredEntry> out;
    // Walking the std::map yields keys in ascending order, which is how the result comes out
    // sorted without a sort.
    for (auto& [k, v] : values_) {
        StoredEntry e;
        e.key = k;
        if (auto* i = std::get_if<long long>(&v)) { e.type = StoredType::Int; e.intValue = *i; }
        else if (auto* f = std::get_if<double>(&v)) { e.type = StoredType::Float; e.floatValue = *f; }
        else { e.type = StoredType::String; e.stringValue = std::get<std::string>(v); }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace fps
