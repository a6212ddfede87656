#pragma once
// The saved progress: int, float and string values by exact key. A key never written reads 0, 0.0
// or ""; a key read with another type than it holds reads the default. Every set is on disk when it
// returns (the SQLite store); a failed write is logged and leaves the old value.
#include <cstdint>
#include <string>
#include <vector>

namespace fps {

enum class StoredType { Int, Float, String };

struct StoredEntry {
    std::string key;
    StoredType type;
    long long intValue = 0;
    double floatValue = 0.0;
    std::string stringValue;
};

class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual int getInt(const std::string& key) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual float getFloat(const std::string& key) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    /// Pushes everything to durable storage (a WAL checkpoint for SQLite).
    virtual void flush() = 0;
    /// Every entry, sorted by key.
    virtual std::vector<StoredEntry> entries() = 0;
    /// Keeps a copy of everything saved, as it is now, beside the store (named `<store>.<label>-<UTC
    /// time>`) before a change to many keys at once. Returns its path; "" when the store has no file
    /// to copy, or with `error` set when no copy could be made.
    virtual std::string keepCopy(const std::string& label, std::string& error) {
        (void)label;
        (void)error;
        return {};
    }
    /// Counts the writes and deletions so far: a reader that polls a value can skip the read while
    /// it has not moved.
    std::uint64_t revision() const { return revision_; }

protected:
    void touched() { ++revision_; }

private:
    std::uint64_t revision_ = 0;
};

}  // namespace fps
