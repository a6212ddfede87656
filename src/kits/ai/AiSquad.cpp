// The squad: captain and formation followers.
#include <algorithm>
#include <cmath>

#include "engine/navigation/NavAgent.h"
#include "kits/ai/AiBrain.h"
#include "kits/ai/AiFormationFollower.h"
#include "kits/ai/AiSquadCaptain.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

// Keeps a squad in a wedge behind its captain. The captain numbers its live members, hands each a
// slot offset through joinCaptain, and repeats this twice a second so that changes to the list or
// spacing take hold. Followers turn that offset into a world position using the captain's smoothed
// heading. On the captain's death its followers are released to search alone.
FPS_DEFINE_COMPONENT(AiFormationFollower)
FPS_DEFINE_COMPONENT(AiSquadCaptain)

// Data keys: slot ((0, 0, -2)).
void AiFormationFollower::reflect(ClassBuilder<AiFormationFollower>& c) { c.field("slot", &AiFormationFollower::slot); }

AiSquadCaptain* AiFormationFollower::captain() const { return captain_.get(); }
// A disabled captain counts as none here, although captain() still returns it.
bool AiFormationFollower::hasCaptain() const {
    AiSquadCaptain* c = captain_.get();
    return c && c->isActiveAndEnabled();
}

Vec3 AiFormationFollower::slotPosition() const {
    AiSquadCaptain* c = captain_.get();
    if (!c) return gameObject().position();
    const SceneObject& lead = c->gameObject();
    Vec3 flat = c->heading();
    // The heading turned a quarter to the right: facing (0, 0, 1) gives (1, 0, 0). Slot (-2, 0,
    // -2) of a captain at (10, 0, 10) is then (8, 0, 8).
    Vec3 right(flat.z, 0, -flat.x);
    return lead.position() + right * slot.x + flat * slot.z + kUp * slot.y;
}

void AiFormationFollower::joinCaptain(AiSquadCaptain* captain, const Vec3& slotOffset) {
    captain_ = captain;
    slot = slotOffset;
    if (AiBrain* brain = gameObject().getComponent<AiBrain>()) brain->setFollower(captain ? this : nullptr);
}

void AiFormationFollower::captainLost() {
    captain_.reset();
    if (AiBrain* brain = gameObject().getComponent<AiBrain>()) brain->dropToSearch();
}

// Data keys: spacing (2), squadMembers (none).
void AiSquadCaptain::reflect(ClassBuilder<AiSquadCaptain>& c) {
    c.field("spacing", &AiSquadCaptain::spacing)
        .property<MemberList>("squadMembers", &AiSquadCaptain::squadMembers, &AiSquadCaptain::setSquadMembersCopy);
}

void AiSquadCaptain::setSquadMembers(std::shared_ptr<MemberList> members) {
    // Null becomes an empty list because the loops dereference members_ unchecked. The list is
    // shared with the caller, so later edits to it are seen by the next assignSlots.
    members_ = members ? std::move(members) : std::make_shared<MemberList>();
    assignSlots();
}

void AiSquadCaptain::setSquadMembersCopy(MemberList members) { setSquadMembers(std::make_shared<MemberList>(std::move(members))); }

Vec3 AiSquadCaptain::slotFor(int index) const {
    // 0 left behind, 1 right behind, 2 further left, ...
    int rank = index / 2 + 1;
    // With spacing 2, indexes 0, 1 and 2 give (-2, 0, -2), (2, 0, -2) and (-4, 0, -4).
    float side = index % 2 == 0 ? -1.0f : 1.0f;
    return Vec3(side * spacing * float(rank), 0, -spacing * float(rank));
}

void AiSquadCaptain::assignSlots() {
    if (dead_ || !attached()) return;
    int i = 0;
    for (auto& m : *members_)
        if (AiFormationFollower* f = m.get()) {
            // Joins again only when the captain or slot differs, so settled members are left
            // alone. Empty handles take no index, so those behind move up.
            if (f->captain() != this || glm::length(f->slot - slotFor(i)) > 1e-3f) f->joinCaptain(this, slotFor(i));
            ++i;
        }
}

void AiSquadCaptain::onCreated() {
    agent_ = gameObject().getComponent<NavAgent>();
    Vec3 f = gameObject().forward();
    if (glm::length(Vec3(f.x, 0, f.z)) > 1e-4f) heading_ = glm::normalize(Vec3(f.x, 0, f.z));
}

void AiSquadCaptain::onFirstFrame() { assignSlots(); }

void AiSquadCaptain::onFrame() {
    const float dt = time().deltaTime;
    if (agent_ && dt > 0.0f) {
        Vec3 v = agent_->velocity();
        v.y = 0.0f;
        float speed = glm::length(v);
        // At a crawl the velocity's direction is unsteady and would swing the whole formation, so
        // the old heading stays.
        if (speed > 0.3f) {
            Vec3 want = v / speed;
            // Rounding can push the dot product just past 1, where acos returns NaN.
            float angle = std::acos(std::clamp(glm::dot(heading_, want), -1.0f, 1.0f));
            // Turns at most 90 degrees a second, 1.8 degrees in a 0.02 s frame, so slots sweep
            // round instead of jumping.
            float step = glm::radians(90.0f) * dt;
            if (angle <= step) heading_ = want;
            else {
                float side = heading_.x * want.z - heading_.z * want.x;  // which way round is shorter
                heading_ = glm::normalize(glm::angleAxis(side > 0.0f ? -step : step, kUp) * heading_);
            }
        }
    }
    if ((clock_ -= dt) > 0.0f) return;
    clock_ = 0.5f;
    assignSlots();
}

void AiSquadCaptain::onSoldierDied(AiHealth&) {
    // Set first, so no later assignSlots takes the members back. Followers that have since joined
    // another captain are left with it.
    dead_ = true;
    for (auto& m : *members_)
        if (AiFormationFollower* f = m.get())
            if (f->captain() == this) f->captainLost();
}

}  // namespace fps
