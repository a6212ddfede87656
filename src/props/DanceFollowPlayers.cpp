/*
 * Defines five component classes that differ only in name and hand their reflection to the same
 * helper, reflectFields.
 */
#include "props/DanceFollowPlayers.h"

namespace fps {

// Name must already be a class declaring reflect, since this defines that member out of class; a
// field added in reflectFields reaches every alias.
#define FPS_DEFINE_FOLLOW_PLAYER_ALIAS(Name) \
    FPS_DEFINE_COMPONENT(Name)               \
    void Name::reflect(ClassBuilder<Name>& c) { reflectFields(c); }

// Data keys as follow_player: player, cameraHeight (10), cameraDistance (5).
FPS_DEFINE_FOLLOW_PLAYER_ALIAS(dance_mocap_01_follow_player)
FPS_DEFINE_FOLLOW_PLAYER_ALIAS(dance_mocap_02_follow_player)
FPS_DEFINE_FOLLOW_PLAYER_ALIAS(dance_mocap_03_follow_player)
FPS_DEFINE_FOLLOW_PLAYER_ALIAS(dance_mocap_05_follow_player)
FPS_DEFINE_FOLLOW_PLAYER_ALIAS(dance_mocap_06_follow_player)

#undef FPS_DEFINE_FOLLOW_PLAYER_ALIAS

}  // namespace fps
