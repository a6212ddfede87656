// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "props/Registration.h"

#include "props/DanceFollowPlayers.h"
#include "props/Lightflicker.h"
#include "props/RotateCamera.h"
#include "props/ShootScript.h"
#include "props/ShootingBillBoardScript.h"
#include "props/SquadMemberSetter.h"
#include "props/TracerScript.h"
#include "props/TrafficVehicleRotatorScript.h"
#include "props/follow_player.h"
#include "props/weaponRotate.h"

namespace fps::props {

void registerComponents() {
    Lightflicker::staticClass();
    TrafficVehicleRotatorScript::staticClass();
    follow_player::staticClass();
    dance_mocap_01_follow_player::staticClass();
    dance_mocap_02_follow_player::staticClass();
    dance_mocap_03_follow_player::staticClass();
    dance_mocap_05_follow_player::staticClass();
    dance_mocap_06_follow_player::staticClass();
    RotateCamera::staticClass();
    weaponRotate::staticClass();
    ShootScript::staticClass();
    TracerScript::staticClass();
    ShootingBillBoardScript::staticClass();
    SquadMemberSetter::staticClass();
}

}  // namespace fps::props
