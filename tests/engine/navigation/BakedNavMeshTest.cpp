// Navigation meshes baked ahead: the file round trip, the load that reads it when it matches the
// scene's geometry and rebuilds with one warning when it does not, and damaged files refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/StaticGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/SceneManager.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

/// A floor with a wall: the scene's text, with the wall at `wallX`.
std::string floorScene(float wallX, bool baked = true) {
    // The floor's top is at y = 0 (centre -0.5, height 1). With wallX = 2 the wall fills x from
    // 1.5 to 2.5 and z from -4 to 4, which leaves open floor at both ends.
    return std::string(R"({"settings": {"navMeshBaked": )") + (baked ? "true" : "false") + R"(}, "objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Wall", "position": [)" + std::to_string(wallX) + R"(, 1, 0],
         "components": [{"class": "BoxCollider", "size": [1, 2, 8]}]}]})";
}

// Gives each test a content directory of its own, where the load looks for the file that
// bakeLoaded writes. The scene name "Yard" must be the same in loadScene, path() and the bake,
// since the file is found by it.
class BakedNavMesh : public WorldFixture {
protected:
    BakedNavMesh() {
        BoxCollider::staticClass();
        dir = fs::temp_directory_path() / ("fps-navbake-" + std::to_string(::getpid()));
        // Made here because an ofstream creates no missing directories.
        fs::create_directories(dir / "navmesh");
        world.scenes().setContentDir(dir.string());
        world.addService(std::make_unique<PhysicsWorld>(world));
        nav = &world.addService(std::make_unique<NavigationService>(world));
    }
    ~BakedNavMesh() override {
        // With the error code, a failed removal is ignored instead of thrown; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path() const { return bakedNavMeshPath(dir.string(), "Yard"); }
    /// Bakes the loaded scene's geometry as the level generator does and writes the file.
    std::string bakeLoaded() {
        // Taken from the service, so a scene must be loaded first. The same settings go into the
        // gathering, the bake and the hash; a hash made with others would not match at the next
        // load.
        NavMeshSettings s = nav->settings();
        StaticGeometry g = gatherStaticGeometry(world, s, "Yard");
        NavMeshData data = bakeNavMeshData(g.soup, s);
        EXPECT_FALSE(data.bytes.empty()) << data.error;
        std::string file = writeBakedNavMeshes("Yard", s, {{geometryHash(g.soup, s), data.bytes, data.polygons}});
        std::ofstream(path(), std::ios::binary) << file;
        return file;
    }
    std::uint64_t loadedHash() {
        return geometryHash(gatherStaticGeometry(world, nav->settings(), "Yard").soup, nav->settings());
    }
    int warnings() const {
        int n = 0;
        for (auto& l : world.log().captured()) n += l.level == LogLevel::Warning;
        return n;
    }
    static std::vector<unsigned char> tileOf(const NavigationService& n) {
        // Detour's non-const getTile is private, so the cast to const selects the public one. The
        // bytes are copied out because the next load replaces the mesh they belong to.
        const dtMeshTile* t = static_cast<const dtNavMesh*>(n.navMesh())->getTile(0);
        return {t->data, t->data + t->dataSize};
    }

    fs::path dir;
    NavigationService* nav = nullptr;
};

TEST_F(BakedNavMesh, AMatchingBakeIsReadAndEqualsTheMeshBuiltAtLoad) {
    ASSERT_TRUE(loadScene(floorScene(2), "Yard"));
    ASSERT_TRUE(nav->hasNavMesh());  // no file yet: built at load
    const std::vector<unsigned char> built = tileOf(*nav);
    bakeLoaded();
    // The first load warned that the file was missing. Clearing the log leaves only the second
    // load's messages to count.
    world.log().clearCaptured();
    ASSERT_TRUE(loadScene(floorScene(2), "Yard"));
    // The text after << is evaluated only when the check fails, and then there is at least one
    // warning for front() to return.
    EXPECT_EQ(warnings(), 0) << world.log().capturedTexts(LogLevel::Warning).front();
    ASSERT_TRUE(nav->hasNavMesh());
    EXPECT_EQ(tileOf(*nav), built);
    std::vector<Vec3> corners;
    EXPECT_TRUE(nav->findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0), corners));
    // A straight path has two corners, its start and its end. The line from x = -6 to 6 at z = 0
    // runs into the wall, so a valid path needs more.
    EXPECT_GT(corners.size(), 2u) << "the path goes round the wall";
}

// The second bake gathers the geometry afresh after another load, so equal bytes show that the
// file depends on the scene and settings alone and not on the run.
TEST_F(BakedNavMesh, BakingTwiceGivesTheSameBytes) {
    ASSERT_TRUE(loadScene(floorScene(2), "Yard"));
    const std::string first = bakeLoaded();
    ASSERT_TRUE(loadScene(floorScene(2), "Yard"));
    EXPECT_EQ(bakeLoaded(), first);
}

/// What the load says for each kind of unusable file; it builds the mesh itself and warns once.
TEST_F(BakedNavMesh, AnUnusableFileIsRebuiltWithOneWarningSayingWhy) {
    ASSERT_TRUE(loadScene(floorScene(2), "Yard"));
    const std::string good = bakeLoaded();
    // The file opens with a line of text; this is the offset of the first byte after it. The cuts
    // below count from here: 48 bytes of header, then a 32-byte table, then the tile at text + 80.
    // With 1000 bytes of tile, the "half the tile" row keeps 500 of them.
    const size_t text = good.find('\n') + 1;
    auto flipped = [&](size_t at) {
        std::string s = good;
        // XOR with a non-zero value changes the byte whatever it was, so no row can end up testing
        // an intact file.
        s[at] = char(s[at] ^ 0x5a);
        return s;
    };
    struct Case {
        const char* what;
        bool write;
        std::string bytes;
        float wallX;
        const char* says;
    };
    // Each row loads a scene with the wall at wallX over the given bytes. "another geometry" uses
    // the intact file, baked with the wall at 2, under a scene with the wall at 3, so only the
    // geometry hash can tell them apart.
    const Case cases[] = {
        {"no file", false, "", 2, "missing"},
        {"another geometry", true, good, 3, "stale"},
        {"empty", true, "", 2, "not a baked navigation mesh"},
        {"the text line only", true, good.substr(0, text), 2, "truncated"},
        {"half the header", true, good.substr(0, text + 20), 2, "truncated"},
        {"half the table", true, good.substr(0, text + 48 + 16), 2, "truncated"},
        {"half the tile", true, good.substr(0, text + 48 + 32 + (good.size() - text - 80) / 2), 2, "truncated"},
        {"a byte short", true, good.substr(0, good.size() - 1), 2, "truncated"},
        {"a byte changed in the tile", true, flipped(good.size() - 40), 2, "damaged"},
        {"a foreign magic", true, flipped(text + 1), 2, "not a baked navigation mesh"},
        {"another format version", true, flipped(text + 8), 2, "format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The bake above or the row before left a file at this path, and the "no file" row needs
        // it gone.
        fs::remove(path(), ec);
        if (c.write) std::ofstream(path(), std::ios::binary) << c.bytes;
        world.log().clearCaptured();
        ASSERT_TRUE(loadScene(floorScene(c.wallX), "Yard"));
        EXPECT_TRUE(nav->hasNavMesh());
        // Fatal on a mismatch, because front() below needs at least one warning.
        ASSERT_EQ(warnings(), 1);
        const std::string w = world.log().capturedTexts(LogLevel::Warning).front();
        EXPECT_NE(w.find("scene Yard"), std::string::npos) << w;
        EXPECT_NE(w.find(c.says), std::string::npos) << w;
    }
}

// There is no file on disk here either. With navMeshBaked true that gives the "missing" warning,
// so zero warnings show that the setting is obeyed.
TEST_F(BakedNavMesh, AScenePlainlyBuiltAtLoadLooksForNoFile) {
    ASSERT_TRUE(loadScene(floorScene(2, false), "Yard"));
    EXPECT_TRUE(nav->hasNavMesh());
    EXPECT_EQ(warnings(), 0);
}

/// A tile whose table and checksum agree but whose inside lies: refused before Detour follows it.
TEST_F(BakedNavMesh, ATileThatLiesAboutItsSectionsIsRefused) {
    ASSERT_TRUE(loadScene(floorScene(2), "Yard"));
    StaticGeometry g = gatherStaticGeometry(world, nav->settings(), "Yard");
    const std::vector<unsigned char> tile = bakeNavMeshData(g.soup, nav->settings()).bytes;
    ASSERT_GT(tile.size(), sizeof(dtMeshHeader));
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    // Offset of the first polygon: the header, then 12 bytes for each vertex (three floats), each
    // part rounded up to a multiple of 4. A 100-byte header and 10 vertices put it at 100 + 120 =
    // 220.
    const size_t polys = ((sizeof(dtMeshHeader) + 3) & ~size_t(3)) + ((12 * size_t(h.vertCount) + 3) & ~size_t(3));
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* says;
    };
    // Overwrites one int of the header at a byte offset; memcpy because the vector holds plain
    // bytes.
    auto header = [](std::vector<unsigned char>& t, size_t field, int value) {
        std::memcpy(t.data() + field, &value, sizeof value);
    };
    // Each row breaks one thing in an otherwise good tile, and the refusal must name it. One link
    // more than before, for instance, makes the counts add up to more bytes than the tile has.
    const Case cases[] = {
        {"more links than bytes", [&](auto& t) { header(t, offsetof(dtMeshHeader, maxLinkCount), h.maxLinkCount + 1); }, "bytes"},
        {"a negative count", [&](auto& t) { header(t, offsetof(dtMeshHeader, vertCount), -3); }, "count"},
        {"a corner past the vertices",
         [&](auto& t) {
             // 65520, far past the last vertex of this small tile, written as the first corner of
             // the first polygon.
             const unsigned short v = 0xfff0;
             std::memcpy(t.data() + polys + offsetof(dtPoly, verts), &v, sizeof v);
         },
         "names vertex"},
        {"a polygon of 40 corners", [&](auto& t) { t[polys + offsetof(dtPoly, vertCount)] = 40; }, "corners"},
        {"not a tile", [&](auto& t) { header(t, offsetof(dtMeshHeader, magic), 0x1234); }, "magic"},
        {"shorter than a header", [&](auto& t) { t.resize(10); }, "header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> t = tile;
        c.damage(t);
        std::string error;
        EXPECT_EQ(navMeshFromData(t.data(), t.size(), error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // The untouched tile must load, or the refusals above would prove nothing about the damage.
    EXPECT_NE(navMeshFromData(tile.data(), tile.size(), error), nullptr) << error;
}

/// Every single-byte change of a tile (the checksum bypassed) is refused or gives a mesh that paths
/// can be searched on: none makes Detour read outside the tile. (It found that a polygon whose
/// detail triangles have no boundary edge crashes Detour's nearest-point search.)
TEST_F(BakedNavMesh, NoSingleByteChangeOfATileCrashesTheLoadOrAQuery) {
    ASSERT_TRUE(loadScene(floorScene(2, false), "Yard"));
    StaticGeometry g = gatherStaticGeometry(world, nav->settings(), "Yard");
    const std::vector<unsigned char> tile = bakeNavMeshData(g.soup, nav->settings()).bytes;
    int refused = 0;
    // Each byte set to nothing, to everything, and with its top or bottom bit turned over.
    const std::function<unsigned char(unsigned char)> changes[] = {
        [](unsigned char) { return static_cast<unsigned char>(0); },
        [](unsigned char) { return static_cast<unsigned char>(0xff); },
        [](unsigned char b) { return static_cast<unsigned char>(b ^ 0x80); },
        [](unsigned char b) { return static_cast<unsigned char>(b ^ 0x01); }};
    // One counter runs over bytes and changes together: step 10 is byte 10 / 4 = 2 with change 10
    // % 4 = 2, the top bit turned over.
    for (size_t step = 0; step < tile.size() * 4; ++step) {
        const size_t at = step / 4;
        std::vector<unsigned char> t = tile;
        t[at] = changes[step % 4](t[at]);
        // Some changes do nothing, such as zero written over a zero; the tile is then intact and
        // tells nothing.
        if (t[at] == tile[at]) continue;
        std::string error;
        NavMeshPtr mesh = navMeshFromData(t.data(), t.size(), error);
        if (!mesh) {
            ++refused;
            continue;
        }
        // Queries on the mesh as the service makes them.
        dtNavMeshQuery query;
        ASSERT_TRUE(dtStatusSucceed(query.init(mesh.get(), 512)));
        dtQueryFilter filter;
        // The extents are half sizes, so each search box is 4 × 8 × 4 around its point. The two
        // points lie on either side of the wall.
        const float extents[3] = {2, 4, 2}, from[3] = {-6, 0, 0}, to[3] = {6, 0, 0};
        dtPolyRef a = 0, b = 0, path[64];
        float pa[3], pb[3], hitAt = 0, normal[3];
        int n = 0;
        query.findNearestPoly(from, extents, &filter, &a, pa);
        query.findNearestPoly(to, extents, &filter, &b, pb);
        // A reference stays 0 when no polygon lies in the box. The answers themselves aren't
        // checked, since a changed mesh may give any path; what counts is that the calls return.
        if (a && b) {
            query.findPath(a, b, pa, pb, &filter, path, &n, 64);
            float straight[64 * 3];
            int count = 0;
            if (n > 0) query.findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &count, 64);
            query.raycast(a, pa, pb, &filter, &hitAt, normal, path, &n, 64);
        }
    }
    // Guards against a check that lets every change through.
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace fps::test
