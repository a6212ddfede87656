// The mission HUD as the real reader builds it, laid out at 1280×720, as a solo mission and as a
// team match shows it (the match bar instead of the top bar, three feed lines and the points popup
// up): the texts on screen in play never cover each other, and each reads against what is behind it: its backing plate (blended
// over the world where the plate lets it through) or, without one, the darkest and the lightest sky
// and ground of every environment, with a contrast ratio of at least 4.5 (relative luminance).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include <fmt/format.h>
#include <imgui.h>

#include "app/GameRuntime.h"
#include "engine/render/TextPainter.h"
#include "engine/render/UiFonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

constexpr float kW = 1280, kH = 720;
constexpr double kLeastContrast = 4.5;

/// The window's fonts without a window: measuring needs only the atlas.
class HudFonts {
public:
    HudFonts() {
        context_ = ImGui::CreateContext();
        fonts_.load(*ImGui::GetIO().Fonts);
        ImGui::GetIO().Fonts->Build();
    }
    ~HudFonts() { ImGui::DestroyContext(context_); }
    const UiFonts& fonts() const { return fonts_; }

private:
    ImGuiContext* context_;
    UiFonts fonts_;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgb& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double contrast(const Rgb& a, const Rgb& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb over(const Rgb& top, double alpha, const Rgb& below) {
    return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha), top.b * alpha + below.b * (1 - alpha)};
}
std::string hex(const Rgb& c) {
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

/// The darkest and the lightest of the seven environments' sky and ground colours.
std::vector<Rgb> worldExtremes(const std::string& contentDir) {
    std::vector<Rgb> all;
    const std::regex key("\"(sky|ground)\"\\s*:\\s*\"#([0-9a-fA-F]{6})\"");
    for (int env = 1; env <= 7; ++env) {
        std::ifstream in(contentDir + "/levels/Env_" + std::to_string(env) + ".json");
        EXPECT_TRUE(in) << "Env_" << env;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        int found = 0;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), key); it != std::sregex_iterator(); ++it, ++found) {
            const unsigned v = unsigned(std::stoul((*it)[2].str(), nullptr, 16));
            all.push_back({((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0});
        }
        EXPECT_EQ(found, 2) << "Env_" << env << " names its sky and its ground";
    }
    if (all.empty()) return {};
    auto by = [](const Rgb& a, const Rgb& b) { return luminance(a) < luminance(b); };
    return {*std::min_element(all.begin(), all.end(), by), *std::max_element(all.begin(), all.end(), by)};
}

/// The average colour an image shows under `text`, tinted, and how much it covers there (mean alpha).
std::pair<Rgb, double> plateColour(const Image& image, const ScreenRect& at, const ScreenRect& text) {
    Rgb c{image.color.r, image.color.g, image.color.b};
    double alpha = image.color.a;
    SpriteRef s = image.activeSprite();
    if (s && s->width > 0 && s->height > 0 && size_t(s->width * s->height * 4) <= s->rgba.size()) {
        double r = 0, g = 0, b = 0, a = 0;
        int n = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                const float px = at.x + (x + 0.5f) * at.width / float(s->width);
                const float py = at.y + (y + 0.5f) * at.height / float(s->height);
                if (!text.contains(px, py)) continue;
                const unsigned char* q = &s->rgba[size_t(y * s->width + x) * 4];
                const double pa = q[3] / 255.0;
                r += q[0] / 255.0 * pa, g += q[1] / 255.0 * pa, b += q[2] / 255.0 * pa, a += pa;
                ++n;
            }
        if (a > 0) c = {c.r * r / a, c.g * g / a, c.b * b / a};
        if (n > 0) alpha *= a / n;
    }
    return {c, alpha};
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

enum class HudMode { Solo, Squad };

class HudReadability : public ::testing::TestWithParam<HudMode> {
protected:
    HudReadability() : game(RuntimeOptions::headlessThrowaway(7)) {
        EXPECT_FALSE(game.start().has_value());
        World& world = game.world();
        world.log().enableCapture(true);
        TemplateRef t = world.assets().objectTemplate("mission/HUD");
        hud = t ? t->build(world, nullptr) : nullptr;
        EXPECT_NE(hud, nullptr);
        if (!hud) return;
        // The badge shows in play now and then: it must read whenever it does.
        if (SceneObject* badge = hud->find("Play/Headshot")) badge->setActive(true);
        if (GetParam() == HudMode::Squad) showMatch();
        collect(*hud->find("Play"));
        extremes = worldExtremes(world.scenes().contentDir());
    }

    /// What a team match shows: its bar where the top bar was, every feed line with long names, the
    /// points popup.
    void showMatch() {
        hud->find("Play/TopBar")->setActive(false);
        SceneObject* squad = hud->find("Play/SquadHud");
        ASSERT_NE(squad, nullptr);
        squad->setActive(true);
        for (int i = 0; i < 3; ++i) {
            SceneObject* line = squad->find("KillFeed/Line_" + std::to_string(i));
            ASSERT_NE(line, nullptr) << i;
            line->setActive(true);
            line->find("Killer")->getComponent<Label>()->text = "Shadowfang";
            line->find("Victim")->getComponent<Label>()->text = "Nightshade";
        }
        SceneObject* points = squad->find("PointAdder/Points");
        ASSERT_NE(points, nullptr);
        points->setActive(true);
        squad->find("MatchBar/Clock")->getComponent<Label>()->text = "09:59";
    }

    struct Text {
        const Label* label;
        std::string path;
        ScreenRect drawn;  ///< where the glyphs are, not the label's whole box
    };

    /// Labels and images of the play group, in drawing order (a parent before its children).
    void collect(SceneObject& o) {
        if (!o.activeSelf()) return;
        // The touch-only controls show only under a touch screen; the popup is a message over play.
        if (o.name() == "Popup") return;
        if (const Image* image = o.getComponent<Image>()) images.push_back({image, UiLayout::screenRect(o, kW, kH)});
        if (const Label* label = o.getComponent<Label>(); label && !label->text.empty()) labels.push_back(label);
        for (SceneObject* c : o.children()) collect(*c);
    }

    Text measured(const TextPainter& painter, const Label& l) {
        const SceneObject& o = l.gameObject();
        const ScreenRect box = UiLayout::screenRect(o, kW, kH);
        const float scale = UiLayout::canvasScale(o, kW, kH) * std::abs(UiLayout::place(o, kW, kH).scale.y);
        TextPainter::Layout layout = painter.layout(l.runs(), box, l.alignX(), l.alignY(), scale, float(l.fontSize));
        ScreenRect r{box.x, box.y, 0, 0};
        if (!layout.pieces.empty()) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const TextPainter::Piece& p : layout.pieces) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x + p.width), y1 = std::max(y1, p.y + p.size);
            }
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        return {&l, o.path(), r};
    }

    GameRuntime game;
    SceneObject* hud = nullptr;
    std::vector<std::pair<const Image*, ScreenRect>> images;
    std::vector<const Label*> labels;
    std::vector<Rgb> extremes;
};

TEST_P(HudReadability, PlayTextsNeverCoverEachOther) {
    ASSERT_NE(hud, nullptr);
    HudFonts fonts;
    ASSERT_TRUE(fonts.fonts().usingDejaVu()) << UiFonts::kFontPath << " is missing: scripts/deps.sh installs it";
    TextPainter painter(fonts.fonts());
    std::vector<Text> texts;
    for (const Label* l : labels) texts.push_back(measured(painter, *l));
    // The texts a player reads in play are all among them.
    const std::vector<const char*> solo = {"Play/TopBar/Level", "Play/TopBar/EnemyCounter", "Play/TopBar/Clock",
                                           "Play/Controls/Hints", "Play/Headshot/Text", "Play/WeaponButtons/ShopBtn/Text"};
    const std::vector<const char*> squad = {"Play/SquadHud/MatchBar/TeamA/Kills", "Play/SquadHud/MatchBar/Clock",
                                            "Play/SquadHud/KillFeed/Line_2/Victim", "Play/SquadHud/PointAdder/Points/Text",
                                            "Play/Controls/Hints", "Play/WeaponButtons/ShopBtn/Text"};
    for (const char* want : GetParam() == HudMode::Solo ? solo : squad)
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.path == "/HUD/" + std::string(want); }))
            << want << " is not among the play texts";
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Text &a = texts[i], &b = texts[j];
            EXPECT_FALSE(overlap(a.drawn, b.drawn))
                << a.path << " \"" << a.label->text << "\" at " << fmt::format("{:.0f},{:.0f} {:.0f}×{:.0f}", a.drawn.x, a.drawn.y, a.drawn.width, a.drawn.height)
                << " covers " << b.path << " \"" << b.label->text << "\" at "
                << fmt::format("{:.0f},{:.0f} {:.0f}×{:.0f}", b.drawn.x, b.drawn.y, b.drawn.width, b.drawn.height);
        }
}

TEST_P(HudReadability, PlayTextsReadOnTheirPlateOrOnEveryEnvironment) {
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(extremes.size(), 2u);
    HudFonts fonts;
    TextPainter painter(fonts.fonts());
    for (const Label* l : labels) {
        const Text t = measured(painter, *l);
        // The plates: every image drawn before the text that holds all of it, each over the last.
        std::vector<std::pair<const Image*, ScreenRect>> plates;
        for (const auto& [image, rect] : images) {
            if (&image->gameObject() == &l->gameObject()) break;
            if (inside(t.drawn, rect)) plates.emplace_back(image, rect);
        }
        const Rgb ink{l->color.r, l->color.g, l->color.b};
        for (const Rgb& world : extremes) {
            Rgb behind = world;
            std::string against = "the world " + hex(world);
            for (const auto& [plate, rect] : plates) {
                auto [c, alpha] = plateColour(*plate, rect, t.drawn);
                behind = over(c, alpha, behind);
                against = fmt::format("{} {} ({:.0f}%) over {}", plate->gameObject().path(), hex(c), alpha * 100, against);
            }
            const Rgb seen = over(ink, l->color.a, behind);
            const double ratio = contrast(seen, behind);
            EXPECT_GE(ratio, kLeastContrast) << t.path << " \"" << l->text << "\" " << hex(ink) << " on " << against
                                             << ": contrast " << fmt::format("{:.2f}", ratio);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HudReadability, ::testing::Values(HudMode::Solo, HudMode::Squad),
                         [](const auto& info) { return info.param == HudMode::Solo ? "Solo" : "Squad"; });

}  // namespace
}  // namespace fps::test
