/*
 * Checks how a button turns a list of binding strings into calls on other components. The fixture
 * puts a Button under /Canvas/Menu beside two probes whose calls land, prefixed with the probe's
 * label, in the list that calls() returns. Tests set onClick by reflection through bind() or build
 * a binding in code, then fire it with click() or with scriptClick(), which can refuse and give a
 * reason. The list grows until it is cleared, so a test that clicks again must clear it or count
 * the earlier entries.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fps::test {
namespace {

class ButtonTest : public UiFixture {
protected:
    // The binding paths in the tests depend on this tree. Handler, Sound and Play are siblings, so
    // "/Canvas/Menu/Handler" and, seen from the button, "../Handler" lead to the same object.
    ButtonTest() {
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        menu = world.createObject("Menu", canvas);
        probe("Handler", "menu", menu);
        probe("Sound", "sound", menu);
        button = world.createObject("Play", menu)->addComponent<Button>();
    }
    // A failed ASSERT returns from bind() only, and the calling test goes on. The set succeeds
    // even when an entry is rejected, so tests of bad bindings look at the size of onClick and at
    // the log.
    void bind(std::vector<std::string> specs) { ASSERT_TRUE(setField(*button, "onClick", strings(std::move(specs)))); }

    SceneObject* canvas;
    SceneObject* menu;
    Button* button;
};

TEST_F(ButtonTest, ClickRunsTheBindingsInOrderWithTheirArguments) {
    // The targets alternate, so running the bindings grouped by object would fail. After the C++
    // escapes the third argument reads "say \"hi\"", and the binding parser removes the second
    // level, so the probe gets say "hi".
    bind({"/Canvas/Menu/Handler:UiProbe.Hit", "/Canvas/Menu/Sound:UiProbe.TakeInt(0)",
          "/Canvas/Menu/Handler:UiProbe.TakeText(\"say \\\"hi\\\"\")", "/Canvas/Menu/Sound:UiProbe.TakeFloat(2.5)"});
    std::string why;
    ASSERT_TRUE(button->scriptClick(why)) << why;
    EXPECT_EQ(calls(), (std::vector<std::string>{"menu.Hit()", "sound.TakeInt(0)", "menu.TakeText(say \"hi\")",
                                                 "sound.TakeFloat(2.5)"}));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(ButtonTest, APlayerCannotClickAButtonThatIsNotUsable) {
    bind({"/Canvas/Menu/Handler:UiProbe.Hit"});
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        const char* reason;
    };
    // Each entry breaks one condition and then restores it, so a refusal can have only the reason
    // under test.
    const Case cases[] = {
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; },
         "/Canvas/Menu/Play:Button is not interactable"},
        {"parent inactive", [&] { menu->setActive(false); }, [&] { menu->setActive(true); }, "/Canvas/Menu/Play is not active"},
        {"component disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); },
         "/Canvas/Menu/Play:Button is disabled"},
    };
    for (const Case& c : cases) {
        c.spoil();
        std::string why;
        EXPECT_FALSE(button->scriptClick(why)) << c.what;
        EXPECT_EQ(why, c.reason) << c.what;
        EXPECT_TRUE(calls().empty()) << c.what;
        c.mend();
    }
    // This click succeeds only if the mends worked, and a single recorded call shows that the
    // refused clicks ran nothing, not even late.
    std::string why;
    EXPECT_TRUE(button->scriptClick(why));
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(ButtonTest, ABrokenBindingIsLoggedWithTheWidgetAndTheOthersStillRun) {
    // All five entries are accepted when set, because a missing object, a missing component and a
    // quoted argument of the wrong type come to light at the click. An unquoted word for an int is
    // already refused when set, as the next test shows.
    bind({"/Canvas/Menu/Handler:UiProbe.Hit", "/Canvas/Gone:UiProbe.Hit", "/Canvas/Menu:UiProbe.Hit",
          "/Canvas/Menu/Sound:UiProbe.TakeInt(\"seven\")", "/Canvas/Menu/Sound:UiProbe.TakeInt(7)"});
    ASSERT_EQ(button->onClick.size(), 5u);
    button->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"menu.Hit()", "sound.TakeInt(7)"}));
    EXPECT_TRUE(loggedContaining("/Canvas/Menu/Play:Button.onClick: binding '/Canvas/Gone:UiProbe.Hit': no object '/Canvas/Gone'"));
    EXPECT_TRUE(loggedContaining(
        "/Canvas/Menu/Play:Button.onClick: binding '/Canvas/Menu:UiProbe.Hit': /Canvas/Menu has no UiProbe"));
    EXPECT_TRUE(loggedContaining("binding '/Canvas/Menu/Sound:UiProbe.TakeInt(\"seven\")' did not run"));
}

TEST_F(ButtonTest, BindingsThatCannotWorkAreReportedWhenSetAndLeftOut) {
    struct Case { const char* spec; const char* reason; };
    const Case cases[] = {
        {"Canvas/Menu:UiProbe.Hit", "must start with '/' (from the root) or '.'"},
        {"/Canvas/Menu/Handler.Hit", "expected PATH:Class.Operation"},
        {"/Canvas/Menu/Handler:UiProbe", "expected PATH:Class.Operation"},
        {"/Canvas/Menu/Handler:UiProbe.TakeInt(3", "the argument's ')' is missing"},
        {"/Canvas/Menu/Handler:UiProbe.TakeInt(three)", "argument 'three' is not an int"},
        {"/Canvas/Menu/Handler:NoSuchClass.Hit", "no component class 'NoSuchClass'"},
        {"/Canvas/Menu/Handler:UiProbe.Jump", "UiProbe has no operation 'Jump'"},
        {"/Canvas/Menu/Handler:UiProbe.Hit(1)", "UiProbe.Hit takes no argument"},
        {"/Canvas/Menu/Handler:UiProbe.TakeInt", "UiProbe.TakeInt needs an argument (int) and onClick passes no value"},
    };
    for (const Case& c : cases) {
        // Two cases share the reason "expected PATH:Class.Operation", so a line left from an
        // earlier round could satisfy a later one.
        world.log().clearCaptured();
        // The good binding comes first, so the bad one is reported as onClick[1]. A size of 1 then
        // shows that only the bad entry was dropped and that setting the field replaces the
        // previous list.
        bind({"/Canvas/Menu/Handler:UiProbe.Hit", c.spec});
        EXPECT_EQ(button->onClick.size(), 1u) << c.spec;
        EXPECT_TRUE(loggedContaining(std::string("/Canvas/Menu/Play:Button.onClick[1]: '") + c.spec + "'")) << c.spec;
        EXPECT_TRUE(loggedContaining(c.reason)) << c.spec;
    }
}

TEST_F(ButtonTest, BindingsReadBackAsTheirStrings) {
    // These spellings would suffer if the text were rebuilt carelessly: a trailing ".0", a colon
    // inside quotes, a space and parentheses in an object name, and relative paths. "Button (1)"
    // is never created, so reading back must not need the target to exist.
    std::vector<std::string> specs{"/Canvas/Menu/Handler:UiProbe.Hit", "./..:UiProbe.TakeFloat(3.0)",
                                   "/Canvas/Menu/Button (1):UiProbe.TakeText(\"a:b\")", "..:UiProbe.TakeInt(-4)"};
    bind(specs);
    Value read = getField(*button, "onClick");
    const ValueList* back = read.list();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), specs.size());
    for (size_t i = 0; i < specs.size(); ++i) {
        const std::string* text = (*back)[i].as<std::string>();
        ASSERT_NE(text, nullptr) << (*back)[i].describe();
        EXPECT_EQ(*text, specs[i]);
    }
}

TEST_F(ButtonTest, RelativePathsStartAtTheWidgetAndTargetsAreFoundAgainWhenReplaced) {
    probe("Icon", "icon", &button->gameObject());
    // "./" starts at the button's own object and "../" at its parent. Late does not exist yet, so
    // the first click skips it while the other two run.
    bind({"./Icon:UiProbe.Hit", "../Handler:UiProbe.Hit", "/Canvas/Menu/Late:UiProbe.Hit"});
    button->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"icon.Hit()", "menu.Hit()"}));
    // A target that appears later (or is replaced) is found by its path at the next click.
    UiProbe* late = probe("Late", "late", menu);
    calls().clear();
    button->click();
    EXPECT_EQ(calls().back(), "late.Hit()");
    world.destroy(&late->gameObject());
    step();
    // The new probe has the old path but another label, so "late2" proves that the click did not
    // go to the destroyed one.
    probe("Late", "late2", menu);
    calls().clear();
    button->click();
    EXPECT_EQ(calls().back(), "late2.Hit()");
}

TEST_F(ButtonTest, ABindingThatHidesTheButtonDoesNotStopTheRest) {
    // The probe sits on the button's own object, which the path "." names. Its HideSelf
    // deactivates the button in the middle of the list, and the next binding must still run; only
    // the following scripted click is refused.
    auto* self = button->gameObject().addComponent<UiProbe>();
    self->label = "self";
    bind({".:UiProbe.HideSelf", "/Canvas/Menu/Handler:UiProbe.Hit"});
    std::string why;
    ASSERT_TRUE(button->scriptClick(why));
    EXPECT_EQ(calls(), (std::vector<std::string>{"self.HideSelf()", "menu.Hit()"}));
    EXPECT_FALSE(button->scriptClick(why)) << "now inactive";
}

TEST_F(ButtonTest, BindingsMadeInCodeAndTheLookOfTheButton) {
    UiProbe* target = menu->find("Handler")->getComponent<UiProbe>();
    button->onClick.add(UiBinding::to(*target, "TakeInt", Value(9)));
    button->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"menu.TakeInt(9)"}));
    EXPECT_EQ(button->tint(), button->normalColor);
    // pressed stays true while interactable is turned off below, so the last check also shows that
    // the disabled colour wins over the pressed one.
    button->pressed = true;
    EXPECT_EQ(button->tint(), button->pressedColor);
    button->interactable = false;
    EXPECT_EQ(button->tint(), button->disabledColor);
}

}  // namespace
}  // namespace fps::test
