/*
 * Turns a label's text into styled runs or plain text and converts its alignment between names,
 * enum values and fractions. On activation, a label with a key is handed to the Strings service,
 * if the world has one.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Strings.h"
#include "engine/ui/WidgetErrors.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(Label)

namespace {
// Indexed by the Align value, so the order must match the enum; alignX() and alignY() also rely on
// rows of three.
const char* const kAlignNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

// Data keys: text (""), color ([0.2, 0.2, 0.2, 1]), fontSize (14), richText (true),
// alignment ("MiddleCenter"; Upper/Middle/Lower + Left/Center/Right), textKey ("": not translated).
void Label::reflect(ClassBuilder<Label>& c) {
    c.field("text", &Label::text)
        .field("color", &Label::color)
        .field("fontSize", &Label::fontSize)
        .field("richText", &Label::richText)
        .field("textKey", &Label::textKey)
        .property<std::string>("alignment", &Label::alignmentName, &Label::setAlignmentName);
}

void Label::onActivated() {
    if (textKey.empty()) return;
    if (Strings* strings = world().service<Strings>()) strings->localize(*this);
}

const char* Label::alignName(Align a) { return kAlignNames[int(a)]; }

bool Label::parseAlign(const std::string& name, Align& out) {
    // Names must match exactly, including case; on failure `out` is left untouched, so
    // setAlignmentName() keeps the previous alignment.
    for (int i = 0; i < 9; ++i)
        if (name == kAlignNames[i]) {
            out = Align(i);
            return true;
        }
    return false;
}

void Label::setAlignmentName(std::string name) {
    if (!parseAlign(name, align_))
        WidgetErrors::report(*this, "alignment",
                             "unknown alignment '" + name + "' (Upper, Middle or Lower, then Left, Center or Right)");
}

// MiddleRight is index 5: 5 % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5.
float Label::alignX() const { return float(int(align_) % 3) * 0.5f; }
float Label::alignY() const { return float(int(align_) / 3) * 0.5f; }

std::string Label::visibleText() const { return richText ? RichText::strip(text) : text; }

std::vector<TextRun> Label::runs() const {
    if (richText) return RichText::parse(text, color, float(fontSize));
    // Empty plain text yields no runs rather than one empty run.
    if (text.empty()) return {};
    return {TextRun{text, color, false, false, float(fontSize)}};
}

}  // namespace fps
