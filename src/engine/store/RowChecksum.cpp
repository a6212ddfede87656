/*
 * Hashes a row's fields into one 64-bit value, chained from a seed made of the store id. Each
 * public method goes through start, which mixes in type, storage class and key, and then adds the
 * value in its own form. ofColumns has to produce the same result from a stored row as the typed
 * methods do from the value being saved, so a change to one side must be made to the other.
 */
#include "engine/store/RowChecksum.h"

#include <cstring>

namespace fps {

namespace {

// 64-bit FNV-1a: each step is a bijection of the state, so inputs of one length that differ in a
// single byte (a flipped bit) always hash differently.
constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
// The multiplier is odd, which makes multiplying modulo 2^64 reversible; an even one would lose
// bits at each step.
constexpr std::uint64_t kPrime = 0x100000001b3ull;

// Empty input returns h unchanged, so callers mix in the length first.
std::uint64_t mix(std::uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kPrime;
    return h;
}

// Bytes are taken lowest first by shifting, so the hash does not depend on the machine's byte
// order: 0x0102 gives 02, 01 and six zeros.
std::uint64_t mixWord(std::uint64_t h, std::uint64_t word) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    return mix(h, bytes, sizeof bytes);
}

}  // namespace

RowChecksum::RowChecksum(std::string_view storeId)
    : seed_(mix(mixWord(kOffset, storeId.size()), storeId.data(), storeId.size())) {}

// Type 2 stored as SQLITE_TEXT (3) is mixed as 0x203. The key's length goes before its bytes, so
// the boundary between key and value counts.
std::uint64_t RowChecksum::start(std::string_view key, int type, int storageClass) const {
    std::uint64_t h = mixWord(seed_, std::uint64_t(type) << 8 | std::uint64_t(storageClass));
    h = mixWord(h, key.size());
    return mix(h, key.data(), key.size());
}

std::int64_t RowChecksum::ofInt(std::string_view key, int type, std::int64_t value) const {
    return std::int64_t(mixWord(start(key, type, SQLITE_INTEGER), std::uint64_t(value)));
}

// Hashes the exact bit pattern, with no rounding or formatting.
std::int64_t RowChecksum::ofFloat(std::string_view key, int type, double value) const {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::int64_t(mixWord(start(key, type, SQLITE_FLOAT), bits));
}

std::int64_t RowChecksum::ofText(std::string_view key, int type, std::string_view value) const {
    std::uint64_t h = mixWord(start(key, type, SQLITE_TEXT), value.size());
    return std::int64_t(mix(h, value.data(), value.size()));
}

std::int64_t RowChecksum::ofNull(std::string_view key, int type) const {
    return std::int64_t(start(key, type, SQLITE_NULL));
}

std::int64_t RowChecksum::ofColumns(sqlite3_stmt* stmt, int keyColumn) const {
    const auto* keyData = static_cast<const char*>(sqlite3_column_blob(stmt, keyColumn));
    // A zero-length value comes back as a null pointer, replaced here by an empty string.
    std::string_view key(keyData ? keyData : "", size_t(sqlite3_column_bytes(stmt, keyColumn)));
    const int type = sqlite3_column_int(stmt, keyColumn + 1);
    const int value = keyColumn + 2;
    // The type is asked for before the value is read, because SQLite leaves it undefined after a
    // conversion.
    switch (sqlite3_column_type(stmt, value)) {
        case SQLITE_INTEGER: return ofInt(key, type, sqlite3_column_int64(stmt, value));
        case SQLITE_FLOAT: return ofFloat(key, type, sqlite3_column_double(stmt, value));
        case SQLITE_NULL: return ofNull(key, type);
        default: {
            // Text and blobs alike: the bytes as stored.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, value));
            std::string_view bytes(data ? data : "", size_t(sqlite3_column_bytes(stmt, value)));
            std::uint64_t h = mixWord(start(key, type, SQLITE_TEXT), bytes.size());
            return std::int64_t(mix(h, bytes.data(), bytes.size()));
        }
    }
}

}  // namespace fps
