/*
 * Keeps the object tree of a scene: parent links, sibling order, active state, pose and attached
 * components. Just the local pose is stored; world values are computed through the chain of
 * parents on each call, and the world setters convert back to local ones. Pose changes end in
 * markPoseDirty, which bumps the version of the whole subtree. Changes of activity, parent or
 * components update this object first, then call the World to run hooks, provided the object is
 * awake.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Reflection.h"
#include "platform/World.h"

namespace fps {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

// Out-of-range layers are clamped: 40 becomes 31 and -1 becomes 0.
void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // The flag is already stored, so an object switched on below an inactive parent remembers it,
    // but no hooks run now.
    if (!awake_ || !parentActive || destroyPending_) return;
    if (active) world_->activateTree(this);
    else world_->deactivateTree(this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose and the old activity are read before relinking, because they depend on the
    // old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = activeInHierarchy_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        world_->unlinkRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        sceneId_ = parent_->sceneId_;
    } else {
        world_->linkRoot(this);
    }
    if (keepWorldPose) {
        // These setters convert through the new parent_, so they must follow the relinking.
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. Where the
        // parent scale is 0, the world value is stored undivided.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed even without keepWorldPose: the local pose is unchanged, but the new parent moves the
    // world pose.
    markPoseDirty();
    if (!awake_) return;
    // Hooks run only when the effective state changes, so a move between two active parents
    // triggers neither call.
    bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (nowActive && !wasActive) world_->activateTree(this);
    else if (!nowActive && wasActive) world_->deactivateTree(this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same object as "A/B", and an empty path
        // returns this object.
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        // Takes the first live child of that name and never goes back: if two children are called
        // A and just the second has a B, "A/B" gives null.
        for (SceneObject* c : cur->children_)
            if (!c->destroyPending_ && c->name_ == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) {
        world_->moveRoot(this, index);
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts places in the final list: with four siblings, 9
    // becomes 3, the last place.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return int(i);
    return -1;
}

void SceneObject::markPoseDirty() {
    ++poseVersion_;
    for (SceneObject* c : children_) c->markPoseDirty();
}

unsigned SceneObject::poseVersion() const { return poseVersion_; }

void SceneObject::setLocalPosition(const Vec3& p) { localPosition_ = p; markPoseDirty(); }
void SceneObject::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); markPoseDirty(); }
void SceneObject::setLocalScale(const Vec3& s) { localScale_ = s; markPoseDirty(); }
Vec3 SceneObject::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void SceneObject::setLocalEulerAngles(const Vec3& d) { setLocalRotation(quatFromEuler(d)); }

Mat4 SceneObject::worldMatrix() const {
    // Applies scale, then rotation, then translation: with scale 2, no rotation and position
    // (5,0,0), the point (1,0,0) lands on (7,0,0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1.0f));
}

Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::eulerAngles() const { return eulerFromQuat(rotation()); }

Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setPosition(const Vec3& p) {
    if (!parent_) { setLocalPosition(p); return; }
    setLocalPosition(Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(p, 1.0f)));
}

void SceneObject::setRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void SceneObject::setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }

void SceneObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // Closer than a millionth of a unit there is no usable direction to normalize, so the rotation
    // stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis or its opposite, the two directions no longer define
    // a sideways axis, so another up is used.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // glm::quatLookAtLH builds a rotation whose +Z looks along dir: our forward axis.
    setRotation(glm::quatLookAtLH(dir, up));
}

// Matches the exact class by the address of its ClassInfo, whereas the template version also
// accepts derived classes.
Component* SceneObject::getComponent(const ClassInfo& cls) const {
    for (auto& c : components_)
        if (!c->destroyed_ && &c->classInfo() == &cls) return c.get();
    return nullptr;
}

Component* SceneObject::getComponent(std::string_view className) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->classInfo().name == className) return c.get();
    return nullptr;
}

Component* SceneObject::addComponent(const ClassInfo& cls) {
    std::unique_ptr<Component> c = cls.factory();
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

Component* SceneObject::attachQuiet(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->world_ = world_;
    // The owner is set before the component enters the list. The list holds pointers, so its
    // growth does not move components already handed out.
    components_.push_back(std::move(c));
    return components_.back().get();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = attachQuiet(std::move(c));
    // During a quiet build awake_ is false, so the component is merely stored here.
    if (awake_ && activeInHierarchy_ && !destroyPending_) world_->componentCameToLife(raw);
}

}  // namespace fps

