#pragma once
// The base of every behaviour. Hooks are called by the world in the order of the frame step; see
// docs/engine.md for the lifecycle rules.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/TimedRoutine.h"
#include "platform/Value.h"

namespace fps {

class SceneObject;
class World;
struct ClassInfo;
template <class T> class ClassBuilder;
struct Collision;
class Log;
struct Time;
class Random;
class ProgressStore;

/// Declares a component class to the reflection registry. Put it first in the class body and
/// define `static void reflect(ClassBuilder<Name>&)` beside the class.
#define FPS_COMPONENT(Name)                                                   \
public:                                                                       \
    static const ::fps::ClassInfo& staticClass();                             \
    const ::fps::ClassInfo& classInfo() const override { return staticClass(); } \
    static void reflect(::fps::ClassBuilder<Name>& c);                        \
                                                                              \
private:

/// Defines staticClass() for a class; goes in the class's .cpp.
#define FPS_DEFINE_COMPONENT(Name)                                                   \
    const ::fps::ClassInfo& Name::staticClass() {                                    \
        static const ::fps::ClassInfo& info = ::fps::ClassRegistry::instance().add<Name>(#Name); \
        return info;                                                                 \
    }

class Component : public Handled {
public:
    Component() = default;
    ~Component() override = default;

    virtual const ClassInfo& classInfo() const = 0;

    // ---- hooks ----
    virtual void onCreated() {}
    virtual void onActivated() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onPhysicsTick() {}
    virtual void onAfterFrame() {}
    virtual void onDeactivated() {}
    virtual void onDestroyed() {}
    virtual void onZoneEnter(SceneObject& /*other*/) {}
    virtual void onZoneExit(SceneObject& /*other*/) {}
    virtual void onHit(const Collision& /*collision*/) {}

    /// The object this component is attached to.
    SceneObject& gameObject() const { return *object_; }
    /// False only for a component made by its factory and not yet put on an object.
    bool attached() const { return object_ != nullptr; }
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    /// Enabling runs onActivated, disabling onDeactivated (when the object is active).
    void setEnabled(bool enabled);
    /// Came to life (onCreated ran) and not destroyed.
    bool alive() const { return created_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // ---- routines ----
    /// Runs the routine at once up to its first wait; it ends with this component's object.
    RoutineHandle startRoutine(TimedRoutine routine);
    void stopAllRoutines();

    // ---- delayed calls (scaled time, by reflected operation name) ----
    void invoke(const std::string& operation, double delay);
    void invokeRepeating(const std::string& operation, double first, double interval);
    void cancelInvoke(const std::string& operation);
    void cancelInvoke();
    bool isInvoking(const std::string& operation) const;

    // ---- conveniences over the world ----
    Log& log() const;
    Time& time() const;
    Random& random() const;
    ProgressStore& store() const;
    void logInfo(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

    /// Name used in error messages: "Path/To/Object:Class".
    std::string describe() const;

private:
    friend class World;
    friend class SceneObject;
    void refreshTicking();
    // The flags first: they fill the base's tail padding, next to the vtable pointer the frame
    // loop loads anyway.
    bool ticking_ = false;            ///< gets per-frame hooks: alive, enabled, active, first frame done
    bool enabled_ = true;
    bool created_ = false;
    bool destroyed_ = false;
    bool firstFramePending_ = false;
    bool activatedNotified_ = false;  ///< onActivated ran without a matching onDeactivated
    bool listed_ = false;             ///< in the world's by-class lists (findLive)
    SceneObject* object_ = nullptr;
    World* world_ = nullptr;  ///< the object's, kept here: components reach it all the time
    std::uint64_t listOrder_ = 0;  ///< when it was listed: findLive returns the oldest
};

}  // namespace fps
