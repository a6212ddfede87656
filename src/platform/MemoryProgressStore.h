/*
 * Keeps progress in an ordered map from key to a variant, so nothing outlives the object and flush
 * has nothing to do. A set replaces both the value and the type held under its key. Each set or
 * deletion then calls touched(), which moves the revision that polling readers compare.
 */
#pragma once
// A throwaway store held in memory (tests; also what ":memory:" falls back to when no database
// service is plugged in).
#include <map>
#include <variant>

#include "platform/ProgressStore.h"

namespace fps {

class MemoryProgressStore : public ProgressStore {
public:
    void setInt(const std::string& key, int value) override {
        values_[key] = (long long)value;
        touched();
    }
    int getInt(const std::string& key) override;
    void setFloat(const std::string& key, float value) override {
        values_[key] = double(value);
        touched();
    }
    float getFloat(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
        touched();
    }
    std::string getString(const std::string& key) override;
    bool hasKey(const std::string& key) override { return values_.count(key) != 0; }
    void deleteKey(const std::string& key) override {
        // Erasing an absent key changes nothing, yet the revision still moves; a poller just reads
        // once more.
        values_.erase(key);
        touched();
    }
    void deleteAll() override {
        values_.clear();
        touched();
    }
    void flush() override {}
    std::vector<StoredEntry> entries() override;

private:
    std::map<std::string, std::variant<long long, double, std::string>> values_;
};

}  // namespace fps
