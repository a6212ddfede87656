/*
 * Checks typing, deleting and the character limit of a text field, with lengths counted in code
 * points and not in bytes. Both events of the field go to one probe: TakeText records the text
 * after a change and Hit marks the end of an edit, so the call list shows their order.
 * setTextWithoutNotify() prepares a text without adding to that list.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fps::test {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        probe("Profile", "p");
        field = world.createObject("Name")->addComponent<InputField>();
        setField(*field, "onValueChanged", strings({"/Profile:UiProbe.TakeText"}));
        // onEndEdit can pass the text to an operation, but Hit takes no argument and serves as a
        // plain marker.
        setField(*field, "onEndEdit", strings({"/Profile:UiProbe.Hit"}));
    }
    InputField* field;
};

TEST_F(InputFieldTest, TypingReportsEachCharacterThenTheEndOfTheEdit) {
    // The first report is "A", so the old text disappears with the first character and its removal
    // is not reported on its own.
    field->setTextWithoutNotify("Old");
    std::string why;
    ASSERT_TRUE(field->scriptType("Ann", why)) << why;
    EXPECT_EQ(field->text(), "Ann") << "typing replaces the selected text";
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.TakeText(A)", "p.TakeText(An)", "p.TakeText(Ann)", "p.Hit()"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCutsTypingAndSetTextInCodePoints) {
    ASSERT_TRUE(setField(*field, "characterLimit", Value(3)));
    std::string why;
    // The limit of 3 is used up by "Zoë", which is four bytes in UTF-8. The "!" and "x" are
    // dropped without a report, yet the typing succeeds and the edit still ends.
    ASSERT_TRUE(field->scriptType("Zoë!x", why));
    EXPECT_EQ(field->text(), "Zoë") << "ë is one character";
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.TakeText(Z)", "p.TakeText(Zo)", "p.TakeText(Zoë)", "p.Hit()"}));
    calls().clear();
    EXPECT_EQ(field->insertText("more"), 0);
    EXPECT_TRUE(calls().empty());
    field->setText("Maximilian");
    EXPECT_EQ(field->text(), "Max");
    // Lowering the limit cuts the existing text at once and reports it, unlike a limit read from a
    // scene file.
    field->setCharacterLimit(2);
    EXPECT_EQ(field->text(), "Ma");
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.TakeText(Max)", "p.TakeText(Ma)"}));
}

TEST_F(InputFieldTest, BackspaceAndClearingReportTheNewText) {
    field->setTextWithoutNotify("Bé");
    // "é" takes two bytes, and both must go in one step or half a character would remain.
    field->deleteBackward();
    EXPECT_EQ(field->text(), "B");
    std::string why;
    ASSERT_TRUE(field->scriptType("", why));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.TakeText(B)", "p.TakeText()", "p.Hit()"}));
}

TEST_F(InputFieldTest, ABrokenByteSequenceCountsByteByByte) {
    // 0xC3 opens a two-byte sequence that never continues, so it counts as one character of its
    // own, next to the "a".
    EXPECT_EQ(InputField::characters("a\xC3").size(), 2u);
    EXPECT_EQ(InputField::characters("\xE2\x82\xAC\xF0\x9F\x98\x80").size(), 2u) << "euro sign and an emoji";
    // The first two characters take 3 + 4 = 7 bytes, so the cut falls just before the "z".
    EXPECT_EQ(InputField::truncate("\xE2\x82\xAC\xF0\x9F\x98\x80z", 2), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST_F(InputFieldTest, APlayerCannotTypeIntoAnInactiveField) {
    field->gameObject().setActive(false);
    std::string why;
    EXPECT_FALSE(field->scriptType("x", why));
    EXPECT_EQ(why, "/Name is not active");
    EXPECT_TRUE(calls().empty());
}

TEST_F(InputFieldTest, SceneTextIsCutToTheLimitWithoutReporting) {
    // The text stands before characterLimit in the file, so it has to be cut even though the limit
    // follows it. Of 26 letters 20 remain, up to "T".
    ASSERT_TRUE(loadScene(R"json({ "objects": [
        { "name": "Profile", "components": [ { "class": "UiProbe", "label": "p" } ] },
        { "name": "Field", "components": [ { "class": "InputField", "text": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
            "characterLimit": 20, "onValueChanged": ["/Profile:UiProbe.TakeText"] } ] } ] })json"));
    EXPECT_EQ(world.findObject("/Field")->getComponent<InputField>()->text(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace fps::test
