// Every component class of the first-person weapon kit.
#include "kits/fpweapons/Registration.h"

#include "kits/fpweapons/AmmoCounter.h"
#include "kits/fpweapons/CameraRotator.h"
#include "kits/fpweapons/DamageDirection.h"
#include "kits/fpweapons/GrenadeThrower.h"
#include "kits/fpweapons/HitMarker.h"
#include "kits/fpweapons/LadderZone.h"
#include "kits/fpweapons/LookRotator.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/ThrownGrenade.h"
#include "kits/fpweapons/WeaponInventory.h"

namespace fps::kits::fpweapons {

// Calls staticClass() once for each of the kit's eleven components, which is what enters them in
// the registry. A new component of this kit needs its header included above and its own line here;
// its FPS_DEFINE_COMPONENT alone does not add it to this list.
void registerComponents() {
    WeaponInventory::staticClass();
    ShotCaster::staticClass();
    LookRotator::staticClass();
    CameraRotator::staticClass();
    LadderZone::staticClass();
    RemoteBomb::staticClass();
    GrenadeThrower::staticClass();
    ThrownGrenade::staticClass();
    AmmoCounter::staticClass();
    HitMarker::staticClass();
    DamageDirection::staticClass();
}

}  // namespace fps::kits::fpweapons
