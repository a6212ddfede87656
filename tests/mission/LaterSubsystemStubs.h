#pragma once
// Stand-ins, by class name, for the live instances of later subsystems that the mission calls (the
// team match's manager). Each records the operations it receives. A build that
// already has the real class keeps it: `available()` is false then and the test skips.
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps::test {

template <class Stub>
bool stubAvailable(const char* className) {
    const ClassInfo* known = ClassRegistry::instance().find(className);
    if (known && known->type != std::type_index(typeid(Stub))) return false;
    Stub::staticClass();
    return true;
}

class TeamManagerStub : public Component {
    FPS_COMPONENT(TeamManagerStub)
public:
    static bool available() { return stubAvailable<TeamManagerStub>("DTMManagerScript"); }
    std::vector<std::string> calls;
    void IncreamntInTeamAKillsCounter(int id) { calls.push_back("A" + std::to_string(id)); }
    void IncreamntInTeamBKillsCounter(int id) { calls.push_back("B" + std::to_string(id)); }
};

inline const ClassInfo& TeamManagerStub::staticClass() {
    static const ClassInfo& info = ClassRegistry::instance().add<TeamManagerStub>("DTMManagerScript");
    return info;
}
inline void TeamManagerStub::reflect(ClassBuilder<TeamManagerStub>& c) {
    c.op("IncreamntInTeamAKillsCounter", &TeamManagerStub::IncreamntInTeamAKillsCounter)
        .op("IncreamntInTeamBKillsCounter", &TeamManagerStub::IncreamntInTeamBKillsCounter);
}

}  // namespace fps::test
