#pragma once
// A one-line text field. Its text is cut to characterLimit characters (UTF-8 code points; 0 means
// no limit). Every change reports the new text to onValueChanged; finishing an edit reports it to
// onEndEdit. As with sliders, text written as data before the field comes to life reports nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiBindingList.h"

namespace fps {

class InputField : public Selectable {
    FPS_COMPONENT(InputField)
public:
    UiBindingList onValueChanged{"onValueChanged", FieldKind::String};
    UiBindingList onEndEdit{"onEndEdit", FieldKind::String};
    std::string placeholder;

    const std::string& text() const { return text_; }
    /// Cuts to the limit; reports a change.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    int characterLimit() const { return limit_; }
    /// Cuts the text to the new limit (reporting the change).
    void setCharacterLimit(int limit);

    /// Keystrokes at the end of the text: one change report per character; characters past the
    /// limit are ignored. Returns how many went in.
    int insertText(std::string_view typed);
    /// Backspace: removes the last character (one change report).
    void deleteBackward();
    /// The player leaves the field: reports the text to onEndEdit.
    void endEdit();

    /// A player selects the field's text and types this over it, then leaves the field: change
    /// reports per character (an empty text clears the field), then the end-edit report.
    bool scriptType(const std::string& text, std::string& why) override;
    void onCreated() override;

    /// The first `limit` code points of a UTF-8 text (all of it for a limit of 0 or less).
    static std::string truncate(std::string_view text, int limit);
    static std::vector<std::string> characters(std::string_view text);

private:
    std::vector<std::string> changedSpecs() const { return onValueChanged.specs(); }
    void setChangedSpecs(std::vector<std::string> specs) { onValueChanged.setSpecs(*this, specs); }
    std::vector<std::string> endEditSpecs() const { return onEndEdit.specs(); }
    void setEndEditSpecs(std::vector<std::string> specs) { onEndEdit.setSpecs(*this, specs); }
    std::string textForData() const { return text_; }
    void setTextFromData(std::string text);
    void setLimitFromData(int limit);
    void changeTo(std::string text, bool notify);

    std::string text_;
    int limit_ = 0;
};

}  // namespace fps
