/*
 * Writes and reads the file that holds a scene's prebaked navigation tiles. writeBakedNavMeshes
 * lays out the text line, header, table and tiles in one string; lookUpBakedNavMesh walks the same
 * layout, picks the entry by geometry hash and checks its range and checksum before
 * navMeshFromData sees the bytes. FileHeader and TableEntry are copied as raw memory on both
 * sides, so changing either one changes the format and calls for a new kBakedNavMeshVersion.
 */
#include "engine/navigation/BakedNavMesh.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>

#include "engine/navigation/StaticGeometry.h"
#include "platform/ContentFile.h"

namespace fps {

namespace {

constexpr char kMagic[8] = {'F', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
/// The text line is short; a file without its end this early is not one of ours.
constexpr std::size_t kMaxTextLine = 512;

// The fields add up to 48 bytes without padding, so each byte written has a defined value.
struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tiles;
    float settings[6];
    std::uint32_t layers;
    std::uint32_t reserved;
};

// With `reserved` an entry is exactly 32 bytes; without it the compiler would pad 28 bytes to 32
// with undefined content, and equal tiles could give different files.
struct TableEntry {
    std::uint64_t geometry;
    std::uint64_t checksum;
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t polygons;
    std::uint32_t reserved;
};

// Only for plain types without pointers or padding, since the object's memory itself goes into the
// file.
template <class T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

BakedLookup fault(BakedLookup::Result r, std::string why) {
    BakedLookup out;
    out.result = r;
    out.why = std::move(why);
    return out;
}

}  // namespace

std::string bakedNavMeshPath(const std::string& contentDir, const std::string& scene) {
    return contentDir + "/navmesh/" + scene + ".bin";
}

std::string writeBakedNavMeshes(const std::string& scene, const NavMeshSettings& s, const std::vector<BakedTile>& tiles) {
    std::string out = fmt::format(
        "// Written by tools/levelgen: the navigation meshes of scene {}, baked ahead (one per level geometry).\n", scene);
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kBakedNavMeshVersion;
    h.tiles = std::uint32_t(tiles.size());
    // The order of these six numbers is part of the format.
    const float numbers[6] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    std::memcpy(h.settings, numbers, sizeof numbers);
    h.layers = s.layers;
    put(out, h);
    // Offsets count from the start of the file, text line included. The table's size is known from
    // the tile count, so each offset can be worked out before any tile is appended.
    std::size_t offset = out.size() + tiles.size() * sizeof(TableEntry);
    std::vector<std::size_t> offsets;
    for (const BakedTile& t : tiles) {
        // Rounds up to a multiple of 4: 1001 becomes 1004, and 1004 stays.
        offset = (offset + 3) & ~std::size_t(3);
        offsets.push_back(offset);
        TableEntry e{};
        e.geometry = t.geometry;
        e.checksum = fnv1a(t.bytes.data(), t.bytes.size());
        e.offset = std::uint32_t(offset);
        e.size = std::uint32_t(t.bytes.size());
        e.polygons = std::uint32_t(t.polygons);
        put(out, e);
        offset += t.bytes.size();
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Fills the gap before the tile with at most three zero bytes, so the tile lands on the
        // offset its entry promises.
        out.resize(offsets[i], '\0');
        out.append(reinterpret_cast<const char*>(tiles[i].bytes.data()), tiles[i].bytes.size());
    }
    return out;
}

BakedLookup lookUpBakedNavMesh(const std::string& path, std::uint64_t geometry) {
    std::error_code ec;
    // A path whose status cannot be read also counts as missing, because exists then returns false
    // instead of throwing.
    if (!std::filesystem::exists(path, ec)) return fault(BakedLookup::Result::Missing, path + " is missing");
    std::string bytes, error;
    if (!readContentFile(path, bytes, error)) return fault(BakedLookup::Result::Damaged, error);
    return lookUpBakedNavMesh(path, bytes, geometry);
}

BakedLookup lookUpBakedNavMesh(const std::string& path, const std::string& bytes, std::uint64_t geometry) {
    using R = BakedLookup::Result;
    const std::size_t line = bytes.find('\n');
    if (line == std::string::npos || line > kMaxTextLine) return fault(R::Damaged, path + " is not a baked navigation mesh");
    const std::size_t start = line + 1;
    FileHeader h{};
    // start is at most the file size, as the newline was found inside it, so the subtraction
    // cannot wrap.
    if (bytes.size() - start < sizeof h) return fault(R::Damaged, path + " is truncated (no header)");
    // The header follows a text line of varying length and may be unaligned, hence the copy.
    std::memcpy(&h, bytes.data() + start, sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return fault(R::Damaged, path + " is not a baked navigation mesh");
    // Tested before the table is read, as another version may lay it out differently.
    if (h.version != kBakedNavMeshVersion)
        return fault(R::Stale, fmt::format("{} is of format {}, not {}", path, h.version, kBakedNavMeshVersion));
    const std::size_t table = start + sizeof h;
    // Dividing the room left avoids any overflow from a large count: 100 bytes hold at most 3
    // entries of 32.
    if (h.tiles > (bytes.size() - table) / sizeof(TableEntry))
        return fault(R::Damaged, fmt::format("{} is truncated (a table of {} tiles)", path, h.tiles));
    for (std::uint32_t i = 0; i < h.tiles; ++i) {
        TableEntry e{};
        std::memcpy(&e, bytes.data() + table + i * sizeof e, sizeof e);
        // Only the first entry with this hash is examined; damage to other tiles does not stop the
        // lookup.
        if (e.geometry != geometry) continue;
        // The offset is tested first, so the subtraction after it cannot wrap.
        if (e.offset > bytes.size() || e.size > bytes.size() - e.offset)
            return fault(R::Damaged, fmt::format("{} is truncated (tile {} reaches past its end)", path, i + 1));
        const auto* tile = reinterpret_cast<const unsigned char*>(bytes.data() + e.offset);
        if (fnv1a(tile, e.size) != e.checksum)
            return fault(R::Damaged, fmt::format("{} is damaged (tile {} does not match its checksum)", path, i + 1));
        BakedLookup out;
        out.mesh = navMeshFromData(tile, e.size, out.why);
        if (!out.mesh) return fault(R::Damaged, fmt::format("{}: tile {}: {}", path, i + 1, out.why));
        out.result = R::Found;
        out.polygons = int(e.polygons);
        return out;
    }
    return fault(R::Stale, fmt::format("{} is stale: none of its {} meshes was baked from the geometry loaded now", path,
                                       h.tiles));
}

}  // namespace fps
