/*
 * Checks the choice of a dropdown option by index and by text, and the report of each change. The
 * fixture's binding names TakeInt without an argument, so the recorded calls show the index that
 * the dropdown passes. setValue() clamps an index out of range, while scriptSlide() and
 * scriptType() refuse a choice that is not there and leave the value alone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fps::test {
namespace {

class DropdownTest : public UiFixture {
protected:
    DropdownTest() {
        probe("Settings", "s");
        dropdown = world.createObject("Quality")->addComponent<Dropdown>();
        dropdown->options = {"Low", "Medium", "High"};
        setField(*dropdown, "onValueChanged", strings({"/Settings:UiProbe.TakeInt"}));
    }
    Dropdown* dropdown;
};

TEST_F(DropdownTest, TheIndexIsClampedToTheOptionsAndAChangeIsReported) {
    dropdown->setValue(2);
    EXPECT_EQ(dropdown->captionText(), "High");
    dropdown->setValue(9);   // clamps to 2: no change
    dropdown->setValue(-1);  // clamps to 0
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"s.TakeInt(2)", "s.TakeInt(0)"}));
    // The caption is looked up in the current options, so replacing the list changes the text
    // while the index stays 0.
    dropdown->options = {"Only"};
    EXPECT_EQ(dropdown->captionText(), "Only");
    dropdown->options.clear();
    dropdown->setValue(1);
    EXPECT_EQ(dropdown->value(), 0) << "no options: nothing to choose";
    EXPECT_EQ(dropdown->captionText(), "");
}

TEST_F(DropdownTest, AScriptChoosesByIndexOrByTextAndCannotChooseWhatIsNotThere) {
    std::string why;
    EXPECT_TRUE(dropdown->scriptSlide(1, why)) << why;
    EXPECT_TRUE(dropdown->scriptType("High", why)) << why;
    EXPECT_EQ(calls(), (std::vector<std::string>{"s.TakeInt(1)", "s.TakeInt(2)"}));
    struct Case { float index; const char* reason; };
    // A fractional index such as 1.5 is refused, not rounded to a neighbour.
    for (Case c : {Case{3, "has 3 options; there is no option 3"}, Case{1.5f, "there is no option 1.5"},
                   Case{-1, "there is no option -1"}}) {
        EXPECT_FALSE(dropdown->scriptSlide(c.index, why)) << c.index;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    EXPECT_FALSE(dropdown->scriptType("Ultra", why));
    EXPECT_EQ(why, "/Quality:Dropdown has no option \"Ultra\"");
    EXPECT_FALSE(dropdown->scriptClick(why));
    EXPECT_NE(why.find("slide INDEX"), std::string::npos);
    // The value is still the 2 chosen through "High", so none of the refusals moved it.
    EXPECT_EQ(dropdown->value(), 2);
}

}  // namespace
}  // namespace fps::test
