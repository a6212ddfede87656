/*
 * Logs the name of the object that took part in each hit; a collision carrying no other object
 * logs nothing.
 */
#include "props/ShootingBillBoardScript.h"

#include "platform/Collision.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(ShootingBillBoardScript)

// No data keys.
void ShootingBillBoardScript::reflect(ClassBuilder<ShootingBillBoardScript>&) {}

void ShootingBillBoardScript::onHit(const Collision& collision) {
    if (collision.other) logInfo(collision.other->name());
}

}  // namespace fps
