#pragma once
// Hands a squad of AI soldiers to their captain when the scene comes to life, before the captain's
// first frame. The captain is reached by its reflected "squadMembers" list, so this prop needs no
// more of the AI kit than the captain's class and field names.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class SquadMemberSetter : public Component {
    FPS_COMPONENT(SquadMemberSetter)
public:
    /// The squad's captain (a component with a reflected list field "squadMembers").
    Ref<Component> captain;
    /// The formation followers handed over.
    std::vector<Ref<Component>> squadMembers;

    void onCreated() override;

    /// The captain's field that receives the members.
    static constexpr const char* kCaptainListField = "squadMembers";
};

}  // namespace fps
