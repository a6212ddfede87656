// The in-match shop's and inventory's buttons show their weapon's icon, found through the weapon
// table (shop page and place, inventory place → model → weapon_<model>), and the icon has pixels.
#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "engine/ui/Image.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"
#include "weapons/InGAmeWeaponSelectionHandler.h"
#include "weapons/WeaponTable.h"

namespace fps::test {
namespace {

// Builds the real HUD template in a headless game and loads the weapon table from the same content
// folder, so the tests compare shipped data with shipped data.
class WeaponPictures : public ::testing::Test {
protected:
    WeaponPictures() : game(RuntimeOptions::headlessThrowaway(7)) {
        EXPECT_FALSE(game.start().has_value());
        // Capture starts before the table and the template are loaded, so the check for errors
        // below covers both.
        world().log().enableCapture(true);
        table = WeaponTable::load(world().scenes().contentDir() + "/weapons/Weapons.json", world().log());
        TemplateRef t = world().assets().objectTemplate("mission/HUD");
        hud = t ? t->build(world(), nullptr) : nullptr;
        EXPECT_NE(hud, nullptr);
        EXPECT_TRUE(world().log().capturedTexts(LogLevel::Error).empty())
            << ::testing::PrintToString(world().log().capturedTexts(LogLevel::Error));
    }
    World& world() { return game.world(); }

    /// What the button's picture shows; a missing picture or sprite is a failure naming the button.
    void expectIcon(SceneObject& button, const WeaponEntry& weapon) {
        SceneObject* art = button.find("Art");
        ASSERT_NE(art, nullptr) << button.path();
        const Image* image = art->getComponent<Image>();
        ASSERT_NE(image, nullptr) << art->path();
        ASSERT_TRUE(image->sprite) << art->path();
        // A weapon whose model is "abc" must show the sprite "weapon_abc".
        EXPECT_EQ(image->sprite->name, "weapon_" + weapon.model) << art->path() << " (kit " << weapon.kit << ")";
        EXPECT_GT(image->sprite->width * image->sprite->height, 0) << image->sprite->name << " has no pixels";
        EXPECT_EQ(image->color.a, 1.0f) << art->path();
    }

    // Declared first, so it is built before the table and destroyed after it. The hud pointer
    // refers to an object in this game's world.
    GameRuntime game;
    WeaponTable table;
    SceneObject* hud = nullptr;
};

TEST_F(WeaponPictures, EveryShopButtonShowsItsWeapon) {
    ASSERT_NE(hud, nullptr);
    auto* shop = hud->find("Shop")->getComponent<InGAmeWeaponSelectionHandler>();
    ASSERT_NE(shop, nullptr);
    // Pages and categories are paired by index, so the loop below needs both lists to be equally
    // long.
    ASSERT_EQ(shop->weaponScreens.size(), table.shopCategories.size());
    int buttons = 0;
    for (size_t c = 0; c < table.shopCategories.size(); ++c) {
        SceneObject* page = shop->weaponScreens[c].get();
        ASSERT_NE(page, nullptr) << table.shopCategories[c];
        for (SceneObject* button : page->children()) {
            // The place is the number after the first character of the button's name: a name
            // ending in 12 after one letter gives 12. A name without a number there makes stoi
            // throw.
            const int place = std::stoi(button->name().substr(1));
            const WeaponEntry* weapon = nullptr;
            for (const WeaponEntry& e : table.weapons)
                if (e.shopCategory == table.shopCategories[c] && e.shopPosition == place) weapon = &e;
            ASSERT_NE(weapon, nullptr) << button->path() << " sells no weapon of the table";
            expectIcon(*button, *weapon);
            ++buttons;
        }
    }
    // Weapons with an empty shop category are not sold and do not count. The loop above catches a
    // button without a weapon; comparing the totals catches a weapon without a button.
    int sold = 0;
    for (const WeaponEntry& e : table.weapons) sold += !e.shopCategory.empty();
    EXPECT_EQ(buttons, sold) << "a weapon of the shop has no button";
}

TEST_F(WeaponPictures, EveryInventoryButtonShowsItsWeapon) {
    ASSERT_NE(hud, nullptr);
    SceneObject* grid = hud->find("Inventory/Grid");
    ASSERT_NE(grid, nullptr);
    for (const WeaponEntry& e : table.weapons) {
        // A negative place means the weapon has no inventory button. Place 3 is looked up as "W3".
        if (e.inventory < 0) continue;
        SceneObject* button = grid->find("W" + std::to_string(e.inventory));
        ASSERT_NE(button, nullptr) << "inventory place " << e.inventory << " (" << e.model << ") has no button";
        expectIcon(*button, e);
    }
}

}  // namespace
}  // namespace fps::test
