// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "engine/Registration.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/audio/SoundChannel.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/SceneLook.h"
#include "engine/view/Shape.h"

namespace fps::engine {

// A component class added to the engine needs its include and a call here. Without the call its
// name stays unknown until other code happens to use the class, and a scene read before that could
// not find it by name.
void registerComponents() {
    Camera::staticClass();
    Light::staticClass();
    SceneLook::staticClass();
    Shape::staticClass();
    SoundChannel::staticClass();
    // The colliders are registered one by one, as each shape is a component class of its own.
    BoxCollider::staticClass();
    SphereCollider::staticClass();
    CapsuleCollider::staticClass();
    MeshCollider::staticClass();
    RigidBody::staticClass();
    CharacterMover::staticClass();
    NavAgent::staticClass();
    // Clip events reach components by operation name, and this class offers SetTrigger,
    // ResetTrigger and Play in that way, so one animation can drive a controller's parameters.
    AnimationController::staticClass();
    ClipAnimation::staticClass();
    UiRect::staticClass();
    Canvas::staticClass();
    Label::staticClass();
    Image::staticClass();
    RawImage::staticClass();
    Button::staticClass();
    Slider::staticClass();
    InputField::staticClass();
    Dropdown::staticClass();
    ScrollView::staticClass();
}

}  // namespace fps::engine
