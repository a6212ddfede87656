#pragma once
// A stored object tree (a template file, or a "template" entry of a scene) that instantiate builds.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/TemplateOverrides.h"

namespace fps {

class World;
class SceneObject;
struct SceneDocument;

class ObjectTemplate {
public:
    ObjectTemplate(std::string name, std::shared_ptr<const SceneDocument> doc);
    const std::string& name() const { return name_; }
    /// Builds the tree quietly (no hooks yet): World::instantiate awakens it. The tree comes filled:
    /// its own values, its "set" blocks, then the open scene's values; an instancing file writes its
    /// "set" after that. Counts toward the object limit of the build it is part of.
    SceneObject* build(World& world, SceneObject* parent) const;
    Vec3 rootPosition() const;
    Quat rootRotation() const;
    /// Field values the open scene gives every copy built from now on; never written to the file.
    TemplateOverrides& sceneOverrides() const { return overrides_; }

private:
    std::string name_;
    std::shared_ptr<const SceneDocument> doc_;
    // Runtime state of the open scene, not part of the stored description (hence mutable).
    mutable TemplateOverrides overrides_;
};

}  // namespace fps
