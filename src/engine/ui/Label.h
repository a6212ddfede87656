#pragma once
// A line or block of text. With richText set the text's markup (RichText) styles it and is not
// shown; without, every character shows as written. With a textKey the strings service writes the
// chosen language's text for that key (the text as written is the English one).
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class Label : public Component {
    FPS_COMPONENT(Label)
public:
    enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string text;
    Color color{0.2f, 0.2f, 0.2f, 1.0f};
    int fontSize = 14;
    bool richText = true;
    std::string textKey;

    void onActivated() override;

    Align alignment() const { return align_; }
    void setAlignment(Align a) { align_ = a; }
    /// Horizontal part of the alignment: 0 left, 0.5 centre, 1 right (and likewise top to bottom).
    float alignX() const;
    float alignY() const;

    /// What a reader sees (markup removed when rich).
    std::string visibleText() const;
    /// The styled stretches to draw.
    std::vector<TextRun> runs() const;

    static const char* alignName(Align a);
    static bool parseAlign(const std::string& name, Align& out);

private:
    std::string alignmentName() const { return alignName(align_); }
    void setAlignmentName(std::string name);
    Align align_ = Align::MiddleCenter;
};

}  // namespace fps
