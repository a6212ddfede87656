#pragma once
// The team match's kill feed: up to three lines of killer, gun icon and victim. Each kill takes the
// first free line (a line is in use while its object is active) or, with all three shown, the first
// line again. The lines hide themselves (an AutoDisabler on each); this only fills and shows them.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/SavedSetting.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class KillGuiHandler : public Component {
    FPS_COMPONENT(KillGuiHandler)
public:
    static constexpr size_t kLines = 3;

    std::vector<Ref<SceneObject>> killHolder;
    std::vector<Ref<Label>> killBy;
    std::vector<Ref<Label>> killPerson;
    std::vector<Ref<Image>> gunsVectorImage;
    /// The icon pool: every kill shows one of these, drawn at random.
    std::vector<SpriteRef> gunsVector;
    /// Name colours of team A and team B, so a line tells at a glance which side scored.
    Color teamAColor{0.61f, 0.78f, 1.0f, 1.0f};
    Color teamBColor{1.0f, 0.61f, 0.58f, 1.0f};

    /// Shows one kill. `gunID` is passed by the kill credit and not used: the icon is drawn.
    void ShowKIllSlide(const std::string& killBy, const std::string& killPerson, int gunID);
    /// The same for scripts and bindings: [killer, victim] or [killer, victim, gun id].
    void ShowKIllSlideFromList(std::vector<std::string> killByPersonGun);

    /// ShowKIllSlide with the killer's team (0 team A, 1 team B): the killer's name takes his
    /// team's colour and the victim's the other.
    void ShowKill(const std::string& killBy, const std::string& killPerson, int killerTeam);

    /// The line the next kill goes to.
    size_t nextLine() const;

private:
    LogOnce errors_;
};

}  // namespace fps
