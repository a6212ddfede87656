/*
 * On creation, packs the member references into a value list and writes it into the captain by
 * field name. A missing captain or a refused write leaves the squad where it was and ends in a log
 * line.
 */
#include "props/SquadMemberSetter.h"

#include "platform/LiveInstance.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(SquadMemberSetter)

// Data keys: captain ("Path:Class" of the squad captain), squadMembers (list of "Path:Class" of its
// formation followers).
void SquadMemberSetter::reflect(ClassBuilder<SquadMemberSetter>& c) {
    c.field("captain", &SquadMemberSetter::captain).field("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::onCreated() {
    if (!captain) {
        logWarning(describe() + ": no captain; the squad is not handed over");
        return;
    }
    ValueList members;
    members.reserve(squadMembers.size());
    // Empty references are copied too, so size and order match squadMembers.
    for (const Ref<Component>& m : squadMembers) members.push_back(Value(m));
    if (!writeField(*captain, kCaptainListField, Value(std::move(members))))
        logError(describe() + ": captain " + captain->describe() + " takes no list of members in \"" +
                 kCaptainListField + "\"; the squad is not handed over");
}

}  // namespace fps
