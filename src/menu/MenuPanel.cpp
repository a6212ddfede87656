#include "menu/MenuPanel.h"

#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(MenuPanel)

// Data keys: openWhileZero (a saved key; empty: the panel opens only when asked).
void MenuPanel::reflect(ClassBuilder<MenuPanel>& c) {
    c.field("openWhileZero", &MenuPanel::openWhileZero)
        .op("Show", &MenuPanel::Show)
        .op("Hide", &MenuPanel::Hide)
        .op("Toggle", &MenuPanel::Toggle);
}

void MenuPanel::onCreated() {
    if (!openWhileZero.empty() && store().getInt(openWhileZero) != 0) gameObject().setActive(false);
}

void MenuPanel::Show() { gameObject().setActive(true); }
void MenuPanel::Hide() { gameObject().setActive(false); }
void MenuPanel::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

}  // namespace fps
