/*
 * Checks how a slider clamps, rounds and reports its value, and when it stays silent. The fixture
 * binds onValueChanged to TakeFloat without an argument, so the probe records the value the slider
 * passes. Changes made on a live slider are reported, while data written before it comes to life
 * or loaded from a scene is not, and its clamping must not depend on the order of the fields.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fps::test {
namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        probe("Handler", "h");
        slider = world.createObject("Music")->addComponent<Slider>();
        setField(*slider, "onValueChanged", strings({"/Handler:UiProbe.TakeFloat"}));
    }
    Slider* slider;
};

TEST_F(SliderTest, SettingTheValueClampsItAndReportsOnlyAChange) {
    struct Case { float set, value; const char* reported; };
    // The rows build on each other: every one starts from the value the row before left, so their
    // order matters. 1.5 moves the value to 1 and is reported, and 7 then clamps to the same 1 and
    // is not.
    const Case cases[] = {
        {0.25f, 0.25f, "h.TakeFloat(0.25)"},
        {0.25f, 0.25f, nullptr},  // same value: nothing to report
        {1.5f, 1.0f, "h.TakeFloat(1)"},
        {7.0f, 1.0f, nullptr},    // clamps to the same end
        {-3.0f, 0.0f, "h.TakeFloat(0)"},
    };
    for (const Case& c : cases) {
        calls().clear();
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        // A null report leaves this list empty, so the comparison then demands that nothing was
        // called.
        std::vector<std::string> expected;
        if (c.reported) expected.push_back(c.reported);
        EXPECT_EQ(calls(), expected) << c.set;
    }
    calls().clear();
    slider->setValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SliderTest, WholeNumbersAndANarrowedRangeMoveTheValue) {
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    // 3.6 is rounded to 4, which is 0.4 of the range from 0 to 10.
    slider->setValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    calls().clear();
    // Narrowing the range to 0 to 2 pushes the value from 4 down to 2, and that counts as a change
    // to report. Half of the new range is then 1.
    slider->setMaxValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(calls(), std::vector<std::string>{"h.TakeFloat(2)"});
    slider->setNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, ScriptSlideIsAPlayersDragAndIsRefusedWhenNotInteractable) {
    std::string why;
    ASSERT_TRUE(slider->scriptSlide(0.8f, why)) << why;
    EXPECT_EQ(calls(), std::vector<std::string>{"h.TakeFloat(0.8)"});
    slider->interactable = false;
    EXPECT_FALSE(slider->scriptSlide(0.1f, why));
    EXPECT_EQ(why, "/Music:Slider is not interactable");
    // The refused slide to 0.1 leaves the value of the earlier one.
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}

TEST_F(SliderTest, AnOperationTakingASliderIsGivenTheSliderItself) {
    // This replaces the fixture's binding. TakeSlider has no written argument and gets the slider,
    // shown by its object's name, while TakeFloat(0.5) keeps its written 0.5 although the value is
    // 0.3.
    setField(*slider, "onValueChanged", strings({"/Handler:UiProbe.TakeSlider", "/Handler:UiProbe.TakeFloat(0.5)"}));
    slider->setValue(0.3f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"h.TakeSlider(Music)", "h.TakeFloat(0.5)"}));
}

TEST_F(SliderTest, ABindingThatCannotTakeTheValueIsReportedWhenSet) {
    // The rejected binding still replaces the old list, so onValueChanged ends up empty and the
    // fixture's TakeFloat is gone.
    setField(*slider, "onValueChanged", strings({"/Handler:UiProbe.TakeText"}));
    EXPECT_TRUE(slider->onValueChanged.empty());
    EXPECT_TRUE(loggedContaining("UiProbe.TakeText takes a string, but onValueChanged passes a float"));
}

TEST_F(SliderTest, DataWrittenBeforeTheSliderComesToLifeIsClampedLaterInAnyOrder) {
    SceneObject* panel = world.createObject("Panel");
    // Under an inactive parent the slider does not come to life, so the writes below are stored as
    // they are. Clamping 3.5 at once to the default upper end of 1 would lose it before maxValue
    // becomes 10.
    panel->setActive(false);
    auto* s = world.createObject("Sens", panel)->addComponent<Slider>();
    setField(*s, "onValueChanged", strings({"/Handler:UiProbe.TakeFloat"}));
    ASSERT_TRUE(setField(*s, "value", Value(3.5)));
    ASSERT_TRUE(setField(*s, "maxValue", Value(10)));
    panel->setActive(true);
    EXPECT_FLOAT_EQ(s->value(), 3.5f) << "not clamped to the default range before maxValue arrived";
    EXPECT_TRUE(calls().empty());
    ASSERT_TRUE(setField(*s, "value", Value(4))) << "once alive, a written value is a change like any other";
    EXPECT_EQ(calls(), std::vector<std::string>{"h.TakeFloat(4)"});
}

TEST_F(SliderTest, SceneDataLoadsWithoutReporting) {
    // In Sens the value and the binding stand before the range, so clamping or reporting too early
    // would show. Hidden is inactive and its 42 lies above its maximum of 5, which tests the
    // clamping done on reading.
    ASSERT_TRUE(loadScene(R"json({ "objects": [
        { "name": "Handler", "components": [ { "class": "UiProbe", "label": "h" } ] },
        { "name": "Sens", "components": [ { "class": "Slider", "value": 3.5, "onValueChanged": ["/Handler:UiProbe.TakeFloat"],
                                            "minValue": 0.5, "maxValue": 10 } ] },
        { "name": "Hidden", "active": false,
          "components": [ { "class": "Slider", "value": 42, "maxValue": 5 } ] } ] })json"));
    auto* sens = world.findObject("/Sens")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(sens->value(), 3.5f);
    EXPECT_TRUE(calls().empty()) << "loading reports nothing";
    auto* hidden = world.findObject("/Hidden")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(hidden->value(), 5.0f) << "read clamped even before it comes to life";
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace fps::test
