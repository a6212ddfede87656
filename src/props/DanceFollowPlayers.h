#pragma once
// The dance rig's followers: one class per captured dance so each rig names its own, all with the
// fields, defaults and behaviour of follow_player.
#include "props/follow_player.h"

namespace fps {

#define FPS_FOLLOW_PLAYER_ALIAS(Name)  \
    class Name : public follow_player { \
        FPS_COMPONENT(Name)             \
    };

FPS_FOLLOW_PLAYER_ALIAS(dance_mocap_01_follow_player)
FPS_FOLLOW_PLAYER_ALIAS(dance_mocap_02_follow_player)
FPS_FOLLOW_PLAYER_ALIAS(dance_mocap_03_follow_player)
FPS_FOLLOW_PLAYER_ALIAS(dance_mocap_05_follow_player)
FPS_FOLLOW_PLAYER_ALIAS(dance_mocap_06_follow_player)

#undef FPS_FOLLOW_PLAYER_ALIAS

}  // namespace fps
