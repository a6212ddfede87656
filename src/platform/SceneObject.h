#pragma once
// A live object of a scene: name, tag, layer, active flag, parent and ordered children, local pose,
// attached components. Owned by the World; game code holds Ref<SceneObject>.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class World;
struct ClassInfo;

class SceneObject : public Handled {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs activation or deactivation hooks synchronously for this object and its descendants.
    void setActive(bool active);
    bool destroyed() const { return destroyPending_; }

    // ---- hierarchy ----
    SceneObject* parent() const { return parent_; }
    /// This object is `root` or lies somewhere below it (false for a null root).
    bool isInSubtreeOf(const SceneObject* root) const {
        for (const SceneObject* o = this; o && root; o = o->parent_)
            if (o == root) return true;
        return false;
    }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// Reparents; with keepWorldPose the world pose stays and the local pose is recomputed.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject* root();
    /// Finds a descendant by a relative path of names ("Panel/Button").
    SceneObject* find(std::string_view path) const;
    /// "/Root/Child/Leaf".
    std::string path() const;
    int siblingIndex() const;
    /// Moves this object to a new position among its siblings (the draw and hook order).
    void setSiblingIndex(int index);
    int sceneId() const { return sceneId_; }

    // ---- pose ----
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Mat4 worldMatrix() const;
    void translate(const Vec3& delta) { setPosition(position() + delta); }
    /// Turns the object so its forward axis points at the target.
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);
    /// Bumped on every pose change of this object or an ancestor; services compare it.
    unsigned poseVersion() const;

    // ---- components ----
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first over this object and its descendants (inactive ones only when asked).
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (SceneObject* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            for (T* t : getComponents<T>()) out.push_back(t);
        for (SceneObject* c : children_) c->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponent(const ClassInfo& cls) const;
    Component* getComponent(std::string_view className) const;

    /// Adds a component; it comes to life now if the object is active (hooks run inside this call).
    template <class T> T* addComponent() {
        auto* t = new T();
        attach(std::unique_ptr<Component>(t));
        return t;
    }
    Component* addComponent(const ClassInfo& cls);
    /// Attaches without running hooks (scene building); World::awaken runs them later.
    Component* attachQuiet(std::unique_ptr<Component> c);

    /// Scene building only: the object exists but no hook may run until World::awaken.
    void beginQuietBuild() { awake_ = false; activeInHierarchy_ = false; }
    void setActiveSelfQuiet(bool active) { activeSelf_ = active; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void markPoseDirty();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool buried_ = false;  ///< hooks have run; freed at the end of the batch
    bool awake_ = false;  ///< hooks have been allowed to run (false while a scene is being built)
    int sceneId_ = 0;
    size_t ownerIndex_ = 0;  ///< position in the world's owning list

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    unsigned poseVersion_ = 0;
};

}  // namespace fps
