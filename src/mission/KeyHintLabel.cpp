#include "mission/KeyHintLabel.h"

#include "engine/ui/Label.h"
#include "engine/ui/Strings.h"
#include "platform/InputBindings.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(KeyHintLabel)

// Data keys: format (text with "{Action}" for each key shown). Needs a Label on the same object.
void KeyHintLabel::reflect(ClassBuilder<KeyHintLabel>& c) { c.field("format", &KeyHintLabel::format); }

void KeyHintLabel::onActivated() {
    shownRevision_ = -1;
    refresh();
}

void KeyHintLabel::onFrame() { refresh(); }

std::string KeyHintLabel::text() const {
    auto* bindings = world().service<InputBindings>();
    // The words around the keys are in the chosen language; the strings tables hold the format by
    // its English text.
    const std::string format = trText(world(), this->format);
    std::string out;
    size_t at = 0;
    while (at < format.size()) {
        const size_t open = format.find('{', at);
        const size_t close = open == std::string::npos ? open : format.find('}', open);
        if (close == std::string::npos) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, open - at);
        const std::string action = format.substr(open + 1, close - open - 1);
        if (!InputBindings::action(action)) {
            logged_.write(world().log(), LogLevel::Warning, describe() + ": format names no action '" + action + "'");
            out += format.substr(open, close - open + 1);
        } else {
            out += bindings ? bindings->key(action) : InputBindings::action(action)->defaultKey;
        }
        at = close + 1;
    }
    return out;
}

void KeyHintLabel::refresh() {
    auto* bindings = world().service<InputBindings>();
    const int revision = bindings ? bindings->revision() : 0;
    const Strings* strings = world().service<Strings>();
    const std::string_view language = strings ? std::string_view(strings->language()) : std::string_view();
    if (revision == shownRevision_ && language == shownLanguage_) return;
    shownRevision_ = revision;
    shownLanguage_ = language;
    if (Label* label = gameObject().getComponent<Label>()) label->text = text();
}

}  // namespace fps
