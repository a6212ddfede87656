// The first screens of the real game, drawn as a player sees them and clicked through with the
// pointer: every opaque picture must show where its canvas puts it, in its sprite's colours.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include <fmt/format.h>

#include "app/GameRuntime.h"
#include "app/window/RenderSurface.h"
#include "engine/render/InterfaceInput.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/view/Camera.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

constexpr int kW = 1280, kH = 720;

class BootScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RenderSurface::get().ok()) << RenderSurface::get().error();
        RuntimeOptions o = RuntimeOptions::headlessThrowaway(7);
        game = std::make_unique<GameRuntime>(o);
        ASSERT_FALSE(game->start().has_value());
        renderer = RenderSurface::get().makeRenderer();
        pointer = std::make_unique<InterfaceInput>(renderer->interface());
        // Both sizes are the same, so the pixels of a layout rectangle can be used as mouse
        // positions as they are.
        pointer->setViewport(kW, kH, kW, kH);
        shots = std::filesystem::path(::testing::TempDir()) / "fps_boot_screens";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        // The pointer was built on the renderer's interface, so it goes first; both go before
        // `game`, which lives until the fixture itself is destroyed.
        pointer.reset();
        renderer.reset();
    }
    World& world() { return game->world(); }
    SceneObject* object(const char* path) { return world().findObject(path); }
    bool activeNow(const char* path) {
        SceneObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    /// Steps (at most `limit` frames) until the condition holds.
    template <class F> bool stepUntil(F done, int limit = 600) {
        // The condition is tested before each step and once more after the last, so one that
        // already holds costs no frame. 600 frames of 1/60 s are 10 s of game time.
        for (int i = 0; i < limit && !done(); ++i) world().step(1.0 / 60.0);
        return done();
    }
    ScreenImage shoot(const char* name) {
        // Drawing with the fixture's own renderer also renews the interface state that
        // checkPictures and the pointer work from, so a changed screen has to be drawn again
        // before either is used.
        ScreenImage img = RenderSurface::get().draw(world(), kW, kH, renderer.get());
        std::string why;
        EXPECT_TRUE(img.writePng((shots / (std::string(name) + ".png")).string(), why)) << why;
        return img;
    }
    /// Presses and releases the left button over the middle of the object's rectangle.
    void clickOn(const char* path) {
        SceneObject* o = object(path);
        ASSERT_TRUE(o) << path;
        ScreenRect r = UiLayout::screenRect(*o, kW, kH);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(r.x + r.width / 2);
            e.button.y = int(r.y + r.height / 2);
            EXPECT_TRUE(pointer->handle(world(), e)) << path << " did not take the click";
        }
    }

    /// Checks every opaque, unfilled picture on a canvas at a grid of points that nothing is drawn
    /// over; returns the paths of the pictures checked.
    std::vector<std::string> checkPictures(const ScreenImage& img) {
        std::vector<std::string> checked;
        const InterfaceState& state = renderer->interface().state();
        // Where text inks: each label's laid-out lines, a little grown.
        std::vector<ScreenRect> texts;
        for (Label* l : world().findAllLive<Label>()) {
            if (!l->enabled() || l->visibleText().empty()) continue;
            SceneObject& lo = l->gameObject();
            // The canvas scale times the object's own vertical scale gives the text its size on
            // the screen, so the boxes are laid out in the same pixels as the picture.
            float px = UiLayout::canvasScale(lo, kW, kH) * UiLayout::place(lo, kW, kH).scale.y;
            auto layout = renderer->interface().painter().layout(l->runs(), UiLayout::screenRect(lo, kW, kH), l->alignX(),
                                                                  l->alignY(), px, float(l->fontSize));
            // Grown by 4 pixels to the left and above, and by 8 in width and height; for a size of
            // 20 the height is 20 * 1.3 + 8 = 34.
            for (const auto& piece : layout.pieces)
                texts.push_back({piece.x - 4, piece.y - 4, piece.width + 8, piece.size * 1.3f + 8});
        }
        for (Image* image : world().findAllLive<Image>()) {
            // Left out are pictures whose pixels cannot be foretold from colour and sprite alone:
            // disabled, outside a canvas, see-through or only partly filled.
            Color c = image->drawColor();
            if (!image->enabled() || !Canvas::rootOf(image->gameObject()) || c.a < 0.999f ||
                (image->fillMethod() != Image::FillMethod::None && image->fillAmount() < 1.0f))
                continue;
            SceneObject& obj = image->gameObject();
            ScreenRect r = UiLayout::screenRect(obj, kW, kH);
            SpriteRef sprite = image->activeSprite();
            int points = 0;
            // Nine points, kept off the rim: on a picture 100 pixels wide the columns are 12, 50
            // and 88.
            for (float u : {0.12f, 0.5f, 0.88f})
                for (float v : {0.12f, 0.5f, 0.88f}) {
                    float x = r.x + u * r.width, y = r.y + v * r.height;
                    if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                    // If the pointer would meet another object here, or none, the pixel is not
                    // known to belong to this picture.
                    const InterfaceHit* top = state.topmostAt(Vec2(x, y));
                    if (!top || top->object.get() != &obj) continue;
                    if (std::any_of(texts.begin(), texts.end(), [&](const ScreenRect& t) { return t.contains(x, y); })) continue;
                    Color want = c;
                    if (sprite && sprite->width > 0) {
                        // The u and v that chose the screen point also choose the texel, as for a
                        // sprite stretched over its rectangle: with a width of 64, u = 0.5 gives
                        // column 32.
                        int tx = int(u * float(sprite->width)), ty = int(v * float(sprite->height));
                        const unsigned char* s = texel(*sprite, tx, ty);
                        // A texel that is not opaque lets what lies behind show through, so no
                        // colour can be expected.
                        if (s[3] < 255) continue;
                        // On an edge of the picture (a flag's stripes) the filtered pixel is a blend.
                        bool edge = false;
                        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                            const unsigned char* n = texel(*sprite, tx + dx, ty + dy);
                            // A step of more than 24 in one channel, the same margin the
                            // comparison below allows, counts as an edge: 200 beside 190 is flat,
                            // 200 beside 170 is not.
                            for (int k = 0; k < 3; ++k) edge = edge || std::abs(int(n[k]) - int(s[k])) > 24;
                        }
                        if (edge) continue;
                        // The drawing colour tints the sprite by multiplication: 0.5 with a texel
                        // of 128 gives about 0.25, or 64 of 255.
                        want = {c.r * float(s[0]) / 255.f, c.g * float(s[1]) / 255.f, c.b * float(s[2]) / 255.f, 1};
                    }
                    const auto* got = img.pixel(int(x), int(y));
                    EXPECT_TRUE(near(got, int(want.r * 255), int(want.g * 255), int(want.b * 255), 24))
                        << obj.path() << " at " << u << ", " << v << ": got " << describe(got);
                    // Counted even when the colour is wrong: that has already failed above, while
                    // the returned list says only that the picture could be seen.
                    ++points;
                }
            if (points > 0) checked.push_back(obj.path());
        }
        return checked;
    }
    /// The sprite's pixel at (x, y), clamped to its edges.
    template <class S> static const unsigned char* texel(const S& sprite, int x, int y) {
        // The edge test can ask for neighbours outside the sprite; clamped, column -1 becomes 0
        // and the texel is compared with itself.
        x = std::clamp(x, 0, int(sprite.width) - 1);
        y = std::clamp(y, 0, int(sprite.height) - 1);
        // Four bytes per pixel, row by row: at width 10, x = 3 and y = 2 start at byte (2 * 10 +
        // 3) * 4 = 92.
        return &sprite.rgba[(size_t(y) * size_t(sprite.width) + size_t(x)) * 4];
    }
    static bool contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    static int distinctColours(const ScreenImage& img) {
        std::set<std::uint32_t> seen;
        // Looks at one pixel in seven and stops at 1000 colours, so a blank frame gives 1 and a
        // busy one does not cost a full scan.
        for (size_t i = 0; i < img.rgba.size() && seen.size() < 1000; i += 4 * 7)
            seen.insert(std::uint32_t(img.rgba[i]) << 16 | std::uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
        return int(seen.size());
    }

    std::unique_ptr<GameRuntime> game;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<InterfaceInput> pointer;
    std::filesystem::path shots;
};

TEST_F(BootScreens, ConsentGateSplashAndMenuShowAndTakeClicks) {
    game->bootFirstScene();
    ASSERT_TRUE(stepUntil([&] { return activeNow("/Consent/Dialog"); })) << "no consent dialog on a fresh store";
    ScreenImage consent = shoot("consent");
    EXPECT_GT(distinctColours(consent), 20);
    auto checked = checkPictures(consent);
    for (const char* w : {"/Consent/Dialog/YesBtn", "/Consent/Dialog/NoBtn"})
        EXPECT_TRUE(contains(checked, w)) << w << " was not visible to check";

    clickOn("/Consent/Dialog/YesBtn");
    ASSERT_TRUE(stepUntil([&] { return world().scenes().activeSceneName() == "Gate" && activeNow("/PrivacyGate/Panel"); }));
    ScreenImage gate = shoot("privacy-gate");
    checked = checkPictures(gate);
    for (const char* w : {"/PrivacyGate/Panel", "/PrivacyGate/Panel/ContinueBtn", "/PrivacyGate/Panel/QuitBtn"})
        EXPECT_TRUE(contains(checked, w)) << w << " was not visible to check";

    clickOn("/PrivacyGate/Panel/ContinueBtn");
    ASSERT_TRUE(stepUntil([&] { return activeNow("/Splash") && !activeNow("/PrivacyGate/Panel"); }, 10));
    world().step(1.0 / 60.0);
    ScreenImage splash = shoot("splash");
    checked = checkPictures(splash);
    for (const char* w : {"/Splash/Backdrop", "/Splash/Band"}) EXPECT_TRUE(contains(checked, w)) << w;
    // The title is white on the orange band, centred.
    int white = 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 440; x < 840; ++x) white += near(splash.pixel(x, y), 255, 255, 255, 30);
    EXPECT_GT(white, 1000) << "no title on the splash";

    ASSERT_TRUE(stepUntil([&] { return world().scenes().activeSceneName() == "MM"; }, 60 * 8));
    world().step(1.0 / 60.0);
    // A first run opens on the country prompt, a modal: its shade, not a home button, is what the
    // pointer meets anywhere around the panel.
    ScreenImage prompt = shoot("menu-first-run");
    checked = checkPictures(prompt);
    for (const char* w : {"/Menu/CountryScreen/Panel", "/Menu/CountryScreen/Flag_0", "/Menu/CountryScreen/Flag_15"})
        EXPECT_TRUE(contains(checked, w)) << w << " was not visible to check";
    const InterfaceState& state = renderer->interface().state();
    for (const char* under : {"/Menu/Screens/Home/HomeMenu/LoadoutBtn", "/Menu/Screens/Home/HomeMenu/FreeCoinsBtn",
                              "/Menu/Screens/Home/HomeMenu/RankBtn", "/Menu/Screens/Home/HomeMenu/TutorialHint",
                              "/Menu/Screens/Home/HomeMenu/TutorialPlayBtn"}) {
        ScreenRect r = UiLayout::screenRect(*object(under), kW, kH);
        for (float u : {0.05f, 0.5f, 0.95f}) {
            const InterfaceHit* top = state.topmostAt(Vec2(r.x + u * r.width, r.y + r.height / 2));
            ASSERT_TRUE(top) << under;
            EXPECT_TRUE(top->object->path().rfind("/Menu/CountryScreen", 0) == 0)
                << under << " shows through the prompt: " << top->object->path();
        }
    }

    // Through the first-run chain to the home screen, which leaves the backdrop in view. The pointer
    // meets what was last drawn, so each screen is drawn before it is clicked.
    clickOn("/Menu/CountryScreen/Flag_11");
    ASSERT_TRUE(stepUntil([&] { return activeNow("/Menu/LanguageScreen"); }, 10));
    RenderSurface::get().draw(world(), kW, kH, renderer.get());
    clickOn("/Menu/LanguageScreen/Panel/LanguageContinueBtn");
    ASSERT_TRUE(stepUntil([&] { return activeNow("/Menu/Screens/Profile"); }, 10));
    RenderSurface::get().draw(world(), kW, kH, renderer.get());
    clickOn("/Menu/Screens/Profile/BackBtn");
    ASSERT_TRUE(stepUntil([&] { return activeNow("/Menu/Screens/Home"); }, 10));
    world().step(1.0 / 60.0);
    ScreenImage menu = shoot("menu");
    EXPECT_GT(distinctColours(menu), 20);
    // The 3D scene behind the menu, through the demo soldier's eyes: sky at the top, the olive
    // ground just ahead of his feet at the bottom (left of the ad banner at the bottom centre).
    EXPECT_TRUE(near(menu.pixel(640, 150), 0x2a, 0x3b, 0x52, 3)) << describe(menu.pixel(640, 150));
    ASSERT_TRUE(Camera::main(world()));
    EXPECT_TRUE(object("/DemoSoldier/Head/Camera")->getComponent<Camera>() == Camera::main(world()));
    const auto* ground = menu.pixel(200, 700);
    EXPECT_GT(ground[1], ground[2]) << "the ground is olive, got " << describe(ground);
    EXPECT_FALSE(near(ground, 0x2a, 0x3b, 0x52, 10));
}

}  // namespace
}  // namespace fps::test
