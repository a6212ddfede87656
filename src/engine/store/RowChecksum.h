#pragma once
// A checksum on every saved row, so a flipped bit in a key or a value (which SQLite's own checks do
// not see: the page is sound, only the data is wrong) reads as damage instead of another value.
// It covers the store's id, the key, the type the game wrote, and the value with its storage class;
// rows of another store (a journal that is not ours) fail it too.
#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace fps {

class RowChecksum {
public:
    /// `storeId`: the bytes of the id kept in the database (empty for none).
    explicit RowChecksum(std::string_view storeId = {});

    std::int64_t ofInt(std::string_view key, int type, std::int64_t value) const;
    std::int64_t ofFloat(std::string_view key, int type, double value) const;
    std::int64_t ofText(std::string_view key, int type, std::string_view value) const;
    std::int64_t ofNull(std::string_view key, int type) const;
    /// Of the row a statement is on: key, type and value in columns `keyColumn` and the two after.
    std::int64_t ofColumns(sqlite3_stmt* stmt, int keyColumn) const;

private:
    std::uint64_t start(std::string_view key, int type, int storageClass) const;
    std::uint64_t seed_;
};

}  // namespace fps
