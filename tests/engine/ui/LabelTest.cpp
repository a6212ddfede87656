/*
 * Checks how rich text markup is split into styled runs, which tags and colours are recognised,
 * and how a label uses the result. RichText is tested directly without a world, and the Label
 * tests then show its text with the markup applied or left as written. Names set by reflection,
 * such as an alignment, are checked for the unknown case too.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fps::test {
namespace {

TEST(RichTextMarkup, TagsStyleTheirRunsAndAreNotShown) {
    const Color base{0.1f, 0.1f, 0.1f, 1};
    // A new run starts where the style changes, which gives six here. The two closing tags in a
    // row leave no empty run between them, and 20 is the size given to text without a size tag.
    auto runs = RichText::parse("Kills: <color=#ff0000>12</color> <b>new <i>best</i></b>!", base, 20);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0], (TextRun{"Kills: ", base, false, false, 20}));
    EXPECT_EQ(runs[1], (TextRun{"12", Color{1, 0, 0, 1}, false, false, 20}));
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3], (TextRun{"new ", base, true, false, 20}));
    EXPECT_EQ(runs[4], (TextRun{"best", base, true, true, 20}));
    EXPECT_EQ(runs[5], (TextRun{"!", base, false, false, 20}));
}

TEST(RichTextMarkup, WhatStaysAsText) {
    struct Case { const char* in; const char* shown; };
    // A tag that is never closed is still hidden, and a "<" directly before a real tag is shown
    // without spoiling that tag.
    const Case cases[] = {
        {"<b>bold</b> plain", "bold plain"},
        {"a < b and c > d", "a < b and c > d"},          // not tags
        {"<u>under</u>", "<u>under</u>"},                // unknown tag: shown as written
        {"<color=#zzz>x</color>", "<color=#zzz>x"},      // a bad colour is not a tag; the stray close is
        {"<color=red><size=30>big</size></color>", "big"},
        {"unclosed <b>bold", "unclosed bold"},
        {"<<b>x</b>", "<x"},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::strip(c.in), c.shown) << c.in;
}

TEST(RichTextMarkup, ColoursByHexAndName) {
    struct Case { const char* text; bool ok; Color c; };
    // Three, six and eight hex digits are accepted and five are not. In the eight-digit form the
    // last pair is the alpha: 80 in hex is 128, so 128 / 255, about 0.5.
    const Case cases[] = {
        {"#00ff00", true, {0, 1, 0, 1}}, {"#FFFFFF80", true, {1, 1, 1, 128 / 255.0f}}, {"#f00", true, {1, 0, 0, 1}},
        {"white", true, {1, 1, 1, 1}},   {"#12345", false, {}},                        {"purple", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(RichText::parseColor(c.text, out), c.ok) << c.text;
        // The output colour is compared only on success; after a refusal its content is not part
        // of the check.
        if (c.ok) {
            EXPECT_EQ(out, c.c) << c.text;
        }
    }
}

class LabelTest : public UiFixture {};

TEST_F(LabelTest, RichTextFlagDecidesWhetherMarkupShows) {
    auto* label = world.createObject("Coins")->addComponent<Label>();
    label->text = "<color=#ffd700>500</color> coins";
    EXPECT_EQ(label->visibleText(), "500 coins");
    EXPECT_EQ(label->runs().size(), 2u);
    // The flag is changed after the text was set and shows in the next read, so the runs must not
    // be left over from the earlier setting.
    label->richText = false;
    EXPECT_EQ(label->visibleText(), "<color=#ffd700>500</color> coins");
    EXPECT_EQ(label->runs().size(), 1u);
}

TEST_F(LabelTest, AlignmentByName) {
    auto* label = world.createObject("Title")->addComponent<Label>();
    ASSERT_TRUE(setField(*label, "alignment", Value("LowerRight")));
    EXPECT_FLOAT_EQ(label->alignX(), 1.0f);
    EXPECT_FLOAT_EQ(label->alignY(), 1.0f);
    // The unknown name is logged and the earlier LowerRight stays, with no fall back to a default.
    setField(*label, "alignment", Value("Centre"));
    EXPECT_EQ(label->alignment(), Label::Align::LowerRight);
    EXPECT_TRUE(loggedContaining("/Title:Label.alignment: unknown alignment 'Centre'"));
}

}  // namespace
}  // namespace fps::test
