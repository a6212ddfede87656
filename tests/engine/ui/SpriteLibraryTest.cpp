#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "app/GameRuntime.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/content/ContentAssets.h"
#include "engine/ui/SpriteLibrary.h"
#include "platform/ObjectTemplate.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

class SpriteLibraryTest : public UiFixture {
protected:
    // The process id in the folder name keeps test processes that run side by side apart. Removing
    // the folder first clears what an earlier process with the same id may have left.
    SpriteLibraryTest() : sprites(world.log()) {
        dir = fs::temp_directory_path() / ("fps-sprites-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SpriteLibraryTest() override { fs::remove_all(dir); }

    // True for an 8×8 picture whose first pixel is magenta; the other pixels and the alpha are not
    // looked at. A null ref gives false.
    static bool isPlaceholder(const SpriteRef& s) {
        return s && s->width == 8 && s->height == 8 && s->rgba[0] == 255 && s->rgba[1] == 0 && s->rgba[2] == 255;
    }

    SpriteLibrary sprites;
    fs::path dir;
};

TEST_F(SpriteLibraryTest, AFileDecodesToRgbaOnceAndIsCached) {
    const unsigned char px[2 * 1 * 3] = {255, 0, 0, 0, 0, 255};  // red, blue; RGB on disk
    // The last argument is the row stride: 2 pixels × 3 bytes = 6.
    ASSERT_TRUE(stbi_write_png((dir / "pair.png").string().c_str(), 2, 1, 3, px, 6));
    ASSERT_TRUE(sprites.loadFolder(dir));
    EXPECT_TRUE(sprites.has("pair"));
    SpriteRef s = sprites.sprite("pair");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "pair");
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->height, 1);
    // The file has no alpha, so decoding must add 255 after each RGB triple: 6 bytes become 8.
    EXPECT_EQ(s->rgba, (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(sprites.sprite("pair"), s);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(SpriteLibraryTest, UnknownAndUndecodableNamesGiveAPlaceholderAndOneErrorEach) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadFolder reads the folder.
    std::ofstream(dir / "broken.png") << "not a picture";
    ASSERT_TRUE(sprites.loadFolder(dir));
    SpriteRef missing = sprites.sprite("flag_99");
    EXPECT_TRUE(isPlaceholder(missing));
    EXPECT_EQ(missing->name, "flag_99") << "named as asked, so the screen logic goes on";
    sprites.sprite("flag_99");
    // Still one error although broken.png is in the folder: its failure is not reported until
    // somebody asks for that sprite.
    EXPECT_EQ(errorCount(), 1) << "once per name";
    EXPECT_TRUE(loggedContaining("no sprite 'flag_99'"));
    EXPECT_TRUE(isPlaceholder(sprites.sprite("broken")));
    EXPECT_TRUE(loggedContaining("broken.png: sprite 'broken' cannot be decoded"));
    EXPECT_FALSE(sprites.has("flag_99"));
    EXPECT_FALSE(sprites.has("broken"));
    // Handing out a placeholder must not register its name, or has() and names() would claim
    // pictures that do not exist.
    EXPECT_TRUE(sprites.names().empty());
}

TEST_F(SpriteLibraryTest, PicturesMadeInMemoryAndAMissingFolder) {
    sprites.add("dot", 1, 1, {1, 2, 3, 4});
    EXPECT_EQ(sprites.sprite("dot")->rgba, (std::vector<unsigned char>{1, 2, 3, 4}));
    // 2 × 2 pixels × 4 channels need 16 bytes, so these 4 are refused and "bad" stays out of the
    // names checked below.
    sprites.add("bad", 2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(loggedContaining("sprite 'bad': 2×2 pixels need 16 bytes, got 4"));
    EXPECT_FALSE(sprites.loadFolder(dir / "nowhere"));
    EXPECT_TRUE(loggedContaining("cannot read the sprite folder"));
    EXPECT_EQ(sprites.names(), std::vector<std::string>{"dot"});
}

TEST_F(SpriteLibraryTest, TheGameContentHasEverySpriteTheScreensName) {
    ASSERT_TRUE(sprites.loadFolder(fs::path(GameRuntime::defaultContentDir()) / "sprites"));
    struct Family { std::string stem; int count, width, height; };
    const Family families[] = {{"flag_", 12, 48, 32}, {"icon_", 8, 64, 64}};
    for (const Family& f : families)
        for (int i = 0; i < f.count; ++i) {
            SpriteRef s = sprites.sprite(f.stem + std::to_string(i));
            // The size check also catches a missing file, since a placeholder is 8×8.
            EXPECT_EQ(s->width, f.width) << s->name;
            EXPECT_EQ(s->height, f.height) << s->name;
        }
    for (const char* name : {"btn_normal", "btn_pressed", "btn_disabled", "coin", "ui_white", "lock", "star_full",
                             "star_empty", "crosshair"}) {
        SpriteRef s = sprites.sprite(name);
        EXPECT_FALSE(isPlaceholder(s)) << name;
    }
    SpriteRef white = sprites.sprite("ui_white");
    EXPECT_TRUE(std::all_of(white->rgba.begin(), white->rgba.end(), [](unsigned char b) { return b == 255; }));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(SpriteLibraryTest, ContentAssetsServesSpritesClipsAndTemplatesToScenes) {
    auto assets = ContentAssets::forContentDir(GameRuntime::defaultContentDir(), world.log(), world.scenes());
    world.setAssets(assets);
    // Added after the assets were built, so the lookup below shows that they see templates the
    // scene system gains later.
    world.scenes().addTemplateFromText("Row", R"json({ "object": { "name": "Row" } })json");
    EXPECT_EQ(assets->objectTemplate("Row")->name(), "Row");
    ASSERT_TRUE(assets->clips().has("music_menu"));
    EXPECT_EQ(assets->clip("music_menu")->name, "music_menu");
    ASSERT_TRUE(loadScene(R"json({ "objects": [ { "name": "Flag", "components": [
        { "class": "Image", "sprite": "flag_2" }, { "class": "RawImage", "texture": "nope" } ] } ] })json"));
    SceneObject* flag = world.findObject("/Flag");
    EXPECT_EQ(flag->getComponent<Image>()->sprite->width, 48);
    EXPECT_TRUE(isPlaceholder(flag->getComponent<RawImage>()->texture)) << "a missing sprite still draws";
    // The single error belongs to "nope"; flag_2, the clip and the template must have resolved
    // without one.
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(loggedContaining("no sprite 'nope'"));
}

}  // namespace
}  // namespace fps::test
