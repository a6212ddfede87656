#pragma once
// A squad's leader, on a soldier with an AiBrain: its members (AiFormationFollower) take slots in
// a wedge behind it, two metres apart. The member list is shared: whoever hands it over
// (setSquadMembers) keeps the same list object, and changes to it reach the captain at its next
// look (twice a second). When the captain dies every member goes back to searching.
#include <memory>
#include <vector>

#include "kits/ai/AiDeathListener.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Reflection.h"

namespace fps {

class AiFormationFollower;

class AiSquadCaptain : public Component, public AiDeathListener {
    FPS_COMPONENT(AiSquadCaptain)
public:
    using MemberList = std::vector<Ref<AiFormationFollower>>;

    /// Metres between slots.
    float spacing = 2.0f;

    /// The same list object from now on (not a copy).
    void setSquadMembers(std::shared_ptr<MemberList> members);
    const std::shared_ptr<MemberList>& sharedMembers() const { return members_; }
    /// Scene data and scripts: a copy of the members in, or out.
    MemberList squadMembers() const { return members_ ? *members_ : MemberList{}; }
    void setSquadMembersCopy(MemberList members);

    /// Slot of the i-th member: a wedge behind the captain.
    Vec3 slotFor(int index) const;
    /// Hands out the slots now (also done twice a second).
    void assignSlots();

    /// The way the formation faces: where the captain walks, turning at most 90 degrees a second
    /// (so a captain who turns on the spot does not swing the whole wedge round).
    const Vec3& heading() const { return heading_; }

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onSoldierDied(class AiHealth& health) override;

private:
    std::shared_ptr<MemberList> members_ = std::make_shared<MemberList>();
    float clock_ = 0.0f;
    Vec3 heading_{0, 0, 1};
    class NavAgent* agent_ = nullptr;
    bool dead_ = false;
};

}  // namespace fps
