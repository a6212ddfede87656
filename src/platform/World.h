#pragma once
// The runtime: owns every object, runs the frame step, and reaches the services. One World is one
// running game (tests make their own).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/EngineService.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

class ProgressStore;
class SceneManager;
class RoutineScheduler;
class DelayedCallQueue;
struct ClassInfo;
class Application;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- services ----
    Time& time() { return time_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Random& random() { return random_; }
    ProgressStore& store();
    void setStore(std::shared_ptr<ProgressStore> store);
    AssetProvider& assets();
    void setAssets(std::shared_ptr<AssetProvider> assets);
    Application& app();
    void setApplication(std::shared_ptr<Application> app);
    SceneManager& scenes() { return *scenes_; }

    /// Adds a service; services are stepped in the order they were added.
    template <class T> T& addService(std::unique_ptr<T> s) {
        T& ref = *s;
        serviceIndex_[typeid(T)] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    /// Makes an added service reachable by one of its interfaces as well (the consent receiver).
    template <class T> void addServiceAlias(T* s) { serviceIndex_[typeid(T)] = s; }
    template <class T> T* service() const {
        auto it = serviceIndex_.find(typeid(T));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<EngineService>>& services() const { return services_; }

    // ---- objects ----
    /// A new active root (or child) object; components added to it come to life at once.
    SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
    /// Builds a template's tree; its hooks run inside this call (for active objects).
    SceneObject* instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& tmpl, SceneObject* parent = nullptr);
    /// Deferred to the end of the frame.
    void destroy(SceneObject* obj);
    void destroy(Component* c);
    /// Destroys after this many seconds of scaled time.
    void destroyAfter(SceneObject* obj, double seconds);
    /// Moves a root object (or the root of a child) to the survivors, which outlive scene loads.
    void markSurvive(SceneObject* obj);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    /// "/Root/Child" among the roots, survivors included.
    SceneObject* findObject(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

    /// The oldest live component of class T, or of a class derived from it, on an object active in
    /// the hierarchy (survivors count; enabled or not).
    template <class T> T* findLive() const { return static_cast<T*>(firstLiveOf(typeid(T), &isA<T>)); }
    /// Every such component, oldest first.
    template <class T> std::vector<T*> findAllLive() const {
        std::vector<Component*> found;
        allLiveOf(typeid(T), &isA<T>, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    /// The nth live component of exactly this class (scripts name classes).
    Component* findLive(const ClassInfo& cls, size_t nth = 0) const;

    // ---- messages and operations by name ----
    /// Calls every component of the object that has the operation, enabled or not, if the object is
    /// active in the hierarchy (an inactive one hears nothing); returns how many received it.
    int sendMessage(SceneObject& obj, const std::string& operation, const Value& arg = {});
    /// sendMessage to the object, then to each of its ancestors.
    int sendMessageUpwards(SceneObject& obj, const std::string& operation, const Value& arg = {});
    /// Calls a reflected operation; logs an error (and returns false) for a wrong name or argument.
    bool callOperation(Component& c, const std::string& operation, const Value& arg = {});

    // ---- the frame ----
    /// One frame: time, physics steps, first frames, frames, routines and delayed calls, after
    /// frames, end of frame (destroys, then a pending scene switch).
    void step(double realDt);
    /// Optional render callback run as the last step of each frame.
    void setRenderHook(std::function<void(World&)> hook) { renderHook_ = std::move(hook); }
    /// Routines still waiting to resume (tests and tools watch it for leaks).
    size_t pendingRoutineCount() const;

    /// Scene of the survivors (`markSurvive`), which outlive every load.
    static constexpr int kSurvivorScene = -1;
    /// Rounds of objects made during an unload that still get their hooks.
    static constexpr int kUnloadRounds = 8;
    /// Fixed steps one frame may run; the rest of a longer frame's time is dropped.
    static constexpr int kMaxPhysicsSteps = 8;

private:
    // The lifecycle's own levers, for the classes that run it and for nobody else.
    friend class SceneObject;       // activation, root order, components coming to life
    friend class Component;         // its routines and delayed calls
    friend class SceneManager;      // scene ids, unloads, awakening a built scene
    friend class TemplateOverrides; // overrides last for the scene that set them
    RoutineScheduler& routines() { return *routines_; }
    DelayedCallQueue& delayedCalls() { return *delayed_; }
    /// Makes a quietly built tree's hooks run: every object under root comes to life.
    void awaken(SceneObject* root);
    /// A scene's roots, in file order, as one activation.
    void awaken(const std::vector<SceneObject*>& roots);
    void activateTree(SceneObject* obj);
    void activateTrees(const std::vector<SceneObject*>& tops);
    void deactivateTree(SceneObject* obj);
    void componentCameToLife(Component* c);
    void componentDestroyedNow(Component* c);
    /// Root list upkeep for SceneObject::setParent and setSiblingIndex.
    void unlinkRoot(SceneObject* obj);
    void linkRoot(SceneObject* obj);
    void moveRoot(SceneObject* obj, int index);
    int nextSceneId() { return ++sceneCounter_; }
    int currentSceneId() const { return activeSceneId_; }
    void setCurrentSceneId(int id) { activeSceneId_ = id; }
    /// Frees every root of the given scene now (scene switch).
    void unloadScene(int sceneId);
    /// Frees everything (world teardown).
    void clear();

    using ClassTest = bool (*)(const Component*);
    template <class T> static bool isA(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    Component* firstLiveOf(std::type_index type, ClassTest test) const;
    void allLiveOf(std::type_index type, ClassTest test, std::vector<Component*>& out) const;
    /// For each class present in the world: does it derive from `type`? -1 while unknown.
    std::vector<signed char>& verdictsFor(std::type_index type) const;
    void listByClass(Component* c);
    void refuse(SceneObject* obj);
    void destroyRoots(int sceneId, const std::function<bool(const SceneObject&)>& doomed);
    void runPhysicsSteps();
    void runFirstFrames();
    void runFrames();
    void runAfterFrames();
    void endOfFrame();
    void destroyNow(SceneObject* obj);
    void destroyComponentNow(Component* c);
    /// Drops destroyed components from every list, then frees buried objects.
    void sweep();
    void sweepLists();

    Time time_;
    Log log_;
    Random random_;
    std::shared_ptr<ProgressStore> store_;
    std::shared_ptr<AssetProvider> assets_;
    std::shared_ptr<Application> app_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCallQueue> delayed_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::unordered_map<std::type_index, EngineService*> serviceIndex_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  ///< owning, unordered
    std::vector<SceneObject*> roots_;                    ///< in creation order
    // Came to life, in creation order, one list per per-frame hook the class overrides.
    std::vector<Component*> frameList_;
    std::vector<Component*> physicsList_;
    std::vector<Component*> afterFrameList_;
    std::vector<SceneObject*> graveyard_;  ///< destroyed this batch; freed by sweep()
    bool listsDirty_ = false;
    bool rootsDirty_ = false;
    std::vector<Component*> firstFramePending_;
    std::vector<Ref<Component>> firstFrameBatch_;  ///< taken at the start of a step
    // Components by exact class, one list per class that has appeared, in the order they were listed.
    std::vector<std::vector<Component*>> classLists_;
    std::unordered_map<std::type_index, size_t> classListOf_;
    mutable std::unordered_map<std::type_index, std::vector<signed char>> derivesFrom_;
    std::uint64_t listCounter_ = 0;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct TimedDestroy { Ref<SceneObject> obj; double due; };
    std::vector<TimedDestroy> timedDestroys_;
    std::function<void(World&)> renderHook_;
    double physicsAccumulator_ = 0.0;
    bool physicsDropLogged_ = false;
    int sceneCounter_ = 0;
    int activeSceneId_ = 0;
    bool unloading_ = false;
    int unloadingScene_ = 0;
    bool refuseNew_ = false;
    // Scratch lists for messages, one per nesting depth (a receiver may send a message of its own);
    // reused, so a message allocates nothing once the depths it reaches have been met. A deque, so
    // a deeper list never moves the ones in use.
    std::deque<std::vector<Ref<Component>>> messageTargets_;
    std::deque<std::vector<Ref<SceneObject>>> messageChains_;
    size_t messageDepth_ = 0;
    size_t chainDepth_ = 0;
};

}  // namespace fps
