/*
 * Owns the scene objects, runs the lifecycle hooks of their components and advances everything one
 * frame at a time. An instantiated template is built, placed and then awakened, which sets the
 * active flags of the whole tree before the first hook runs. Roots, children and the per-class and
 * per-frame lists are raw pointers into objects_, so destruction has two stages: destroyNow runs
 * the hooks and buries the objects, and sweep clears the lists before it frees them. Destroys
 * asked for during a frame wait in queues until the end of step, where a pending scene switch
 * follows them.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/DelayedCallQueue.h"
#include "platform/MemoryProgressStore.h"
#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"

namespace fps {

namespace {

// Serves a world that was given no provider: a sprite or clip request gets a new object that
// carries just the name, so two requests for one name share nothing. Templates still come from the
// scene manager.
class NoAssets : public AssetProvider {
public:
    explicit NoAssets(World& w) : world_(w) {}
    SpriteRef sprite(const std::string& name) override {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    }
    ClipRef clip(const std::string& name) override {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        return c;
    }
    TemplateRef objectTemplate(const std::string& name) override { return world_.scenes().templateByName(name); }

private:
    World& world_;
};
}  // namespace

World::World()
    : scenes_(std::make_unique<SceneManager>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      delayed_(std::make_unique<DelayedCallQueue>(*this)) {}

// The objects go first because destroyNow reports each of them to the services, which must still
// exist then.
World::~World() {
    clear();
    services_.clear();
}

// The memory store is made on first use, unless one was set before. The returned reference does
// not keep the store alive: after setStore, ask again.
ProgressStore& World::store() {
    if (!store_) store_ = std::make_shared<MemoryProgressStore>();
    return *store_;
}
void World::setStore(std::shared_ptr<ProgressStore> s) { store_ = std::move(s); }

AssetProvider& World::assets() {
    if (!assets_) assets_ = std::make_shared<NoAssets>(*this);
    return *assets_;
}
void World::setAssets(std::shared_ptr<AssetProvider> a) { assets_ = std::move(a); }

Application& World::app() {
    if (!app_) {
        app_ = std::make_shared<Application>(log_);
        app_->launchBrowser = false;
    }
    return *app_;
}
void World::setApplication(std::shared_ptr<Application> a) { app_ = std::move(a); }

// ---------------------------------------------------------------- objects

SceneObject* World::createObject(const std::string& name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, name);
    SceneObject* raw = obj.get();
    // The index is the slot the next push_back fills. sweep() uses it to find the object without a
    // search, so it must change whenever the object moves within objects_.
    raw->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    // Made while a scene unloads, it belongs to that scene and goes with it.
    raw->sceneId_ = parent ? parent->sceneId_ : (unloading_ ? unloadingScene_ : activeSceneId_);
    raw->awake_ = true;
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        // A child put under a parent that is already queued for destruction starts inactive, even
        // while the parent itself is still active.
        raw->activeInHierarchy_ = parent->activeInHierarchy_ && !parent->destroyPending_;
    } else {
        roots_.push_back(raw);
        raw->activeInHierarchy_ = true;
    }
    if (refuseNew_) refuse(raw);
    return raw;
}

void World::refuse(SceneObject* obj) {
    // Past the last round of an unload nothing new may run a hook, or the unload would never end.
    obj->awake_ = false;
    obj->activeInHierarchy_ = false;
    log_.warning(fmt::format("{}: made while its scene unloads, after {} rounds of such objects; it goes with the "
                             "scene without running a hook",
                             obj->path(), kUnloadRounds));
}

SceneObject* World::instantiate(const TemplateRef& tmpl, SceneObject* parent) {
    if (!tmpl) {
        log_.error("instantiate: no template given");
        return nullptr;
    }
    return instantiate(tmpl, tmpl->rootPosition(), tmpl->rootRotation(), parent);
}

SceneObject* World::instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    if (!tmpl) {
        log_.error("instantiate: no template given");
        return nullptr;
    }
    SceneObject* obj = tmpl->build(*this, parent);
    if (obj) {
        // Placement comes between build and awaken so that onCreated and onActivated already see
        // the final position and rotation.
        obj->setPosition(position);
        obj->setRotation(rotation);
        awaken(obj);
    }
    return obj;
}

void World::awaken(SceneObject* root) { awaken(std::vector<SceneObject*>{root}); }

void World::awaken(const std::vector<SceneObject*>& roots) {
    if (refuseNew_) return;  // each object was refused, and named, as it was made
    // Everything under the roots was built quietly; switch hooks on, then run them as one activation.
    std::vector<SceneObject*> tops;
    std::vector<SceneObject*> stack;
    for (SceneObject* root : roots) {
        stack.push_back(root);
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->awake_ = true;
            // activateTrees skips objects that are already active, so the flag is cleared here to
            // make the whole tree count as newly woken.
            o->activeInHierarchy_ = false;
            for (SceneObject* c : o->children_) stack.push_back(c);
        }
        bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
        // A root that is switched off, or sits under an inactive parent, is awake from now on but
        // runs no hooks yet; they come when it is activated later.
        if (parentActive && root->activeSelf_) tops.push_back(root);
    }
    activateTrees(tops);
}

void World::activateTree(SceneObject* top) { activateTrees({top}); }

void World::activateTrees(const std::vector<SceneObject*>& tops) {
    // Flags first for every subtree, so a hook sees its active children (and a scene's later roots)
    // as active, and finds their components by class.
    std::vector<SceneObject*> woke;
    std::vector<SceneObject*> stack;
    for (SceneObject* top : tops) {
        if (top->destroyPending_) continue;
        stack.push_back(top);
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            // An inactive object ends the walk down its branch, so its children stay inactive
            // whatever their own switch says. An object already active is skipped too, which keeps
            // its hooks from running twice.
            if (!o->activeSelf_ || o->activeInHierarchy_ || o->destroyPending_) continue;
            o->activeInHierarchy_ = true;
            woke.push_back(o);
            for (auto& c : o->components_)
                if (!c->created_ && !c->destroyed_) listByClass(c.get());
            // Children are pushed last to first so that they are popped first to last: with
            // children A and B, the order is parent, A, everything under A, then B.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
        }
    }
    for (SceneObject* o : woke) {
        // The size is read again on each pass and the component fetched by index, because a hook
        // may add components and move the vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;  // a hook deactivated it again
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (!c->created_) {
                componentCameToLife(c);
            } else {
                c->refreshTicking();
                // activatedNotified_ pairs the two hooks: onActivated runs when it is off and
                // onDeactivated when it is on, so neither comes twice in a row.
                if (c->enabled_ && !c->activatedNotified_) {
                    c->activatedNotified_ = true;
                    c->onActivated();
                }
            }
        }
    }
}

// Mirrors activateTrees: all flags in the subtree go down before the first onDeactivated, so a
// hook sees its children as inactive. Branches that were inactive already are left out and get no
// second call.
void World::deactivateTree(SceneObject* top) {
    std::vector<SceneObject*> slept;
    std::vector<SceneObject*> stack{top};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        slept.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (SceneObject* o : slept) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->created_) continue;
            c->refreshTicking();
            // Deactivation ends the component's routines for good, and reactivation does not
            // restart them. Its delayed calls are not cancelled here; that happens on destruction.
            routines_->stopOwnedBy(*c);
            if (c->activatedNotified_) {
                c->activatedNotified_ = false;
                c->onDeactivated();
            }
        }
    }
}

// Runs once per component. created_ is set before any hook, so an activation started from inside
// onCreated does not create the component a second time.
void World::componentCameToLife(Component* c) {
    c->created_ = true;
    const ClassInfo& cls = c->classInfo();
    // Only components that override a per-frame hook join its list: the frame step never calls
    // an empty hook.
    if (cls.hooks.frame) frameList_.push_back(c);
    if (cls.hooks.physicsTick) physicsList_.push_back(c);
    if (cls.hooks.afterFrame) afterFrameList_.push_back(c);
    listByClass(c);
    c->firstFramePending_ = true;
    firstFramePending_.push_back(c);
    c->onCreated();
    // onCreated may have destroyed, disabled or deactivated the component, or activated it already
    // through a nested call, so each condition is tested again after it.
    if (!c->destroyed_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->activatedNotified_) {
        c->activatedNotified_ = true;
        c->onActivated();
    }
    c->refreshTicking();
}

// Both activateTrees and componentCameToLife call this, and listed_ makes the second call do
// nothing. Rising order numbers keep each class list sorted by age, which firstLiveOf relies on.
void World::listByClass(Component* c) {
    if (c->listed_) return;
    c->listed_ = true;
    c->listOrder_ = ++listCounter_;
    // A class seen for the first time gets the next free index: with two lists present it is given
    // 2, and the list added below lands there.
    auto [it, added] = classListOf_.try_emplace(c->classInfo().type, classLists_.size());
    if (added) classLists_.emplace_back();
    classLists_[it->second].push_back(c);
}

void World::componentDestroyedNow(Component* c) {
    // The lists still point at it; sweep() drops destroyed entries before anything is freed.
    c->ticking_ = false;
    if (c->created_ || c->listed_) listsDirty_ = true;
    routines_->stopOwnedBy(*c);
    delayed_->cancelAll(*c);
}

void World::destroy(SceneObject* obj) {
    if (!obj || obj->destroyPending_) return;
    // The mark keeps a second request out of the queue and hides the object from searches, while
    // its hooks and memory wait for endOfFrame.
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
}

void World::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    componentDestroyQueue_.emplace_back(c);
}

void World::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->created_ && c->activatedNotified_) {
        c->activatedNotified_ = false;
        c->onDeactivated();
    }
    c->destroyed_ = true;
    if (c->created_) c->onDestroyed();
    componentDestroyedNow(c);
    // The lists must let go of the component before the erase below frees it, since they hold
    // plain pointers.
    sweepLists();
    auto& cs = c->object_->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
             cs.end());
}

void World::destroyAfter(SceneObject* obj, double seconds) {
    if (!obj) return;
    // The due time is on the scaled clock: asked for 2 seconds at time 10, the object goes at the
    // end of the first frame that reaches 12, and a time scale of 0 holds it back. An object
    // destroyed earlier leaves an empty handle, which endOfFrame drops.
    timedDestroys_.push_back({Ref<SceneObject>(obj), time_.time + seconds});
}

void World::unlinkRoot(SceneObject* obj) { roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end()); }

void World::linkRoot(SceneObject* obj) { roots_.push_back(obj); }

void World::moveRoot(SceneObject* obj, int index) {
    auto it = std::find(roots_.begin(), roots_.end(), obj);
    if (it == roots_.end()) return;
    roots_.erase(it);
    // The index counts positions after the object was taken out: moving A to 1 in A, B, C gives B,
    // A, C. Values out of range end up at the nearer end.
    index = std::clamp(index, 0, int(roots_.size()));
    roots_.insert(roots_.begin() + index, obj);
}

void World::markSurvive(SceneObject* obj) {
    if (!obj) return;
    // The mark goes on the whole tree from its root down, because unloading picks roots by scene
    // id. Objects created under it later inherit the id from their parent.
    SceneObject* r = obj->root();
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->sceneId_ = kSurvivorScene;
        for (SceneObject* c : o->children_) stack.push_back(c);
    }
}

void World::destroyNow(SceneObject* obj) {
    // Children first: anything processed before might still expect its parent to exist.
    if (obj->activeInHierarchy_) deactivateTree(obj);
    // Collected with parents ahead of their children, so the reverse walk below reaches every
    // child before its parent. Working from this copy also means a hook that changes children_
    // does not disturb the walk.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (SceneObject* c : o->children_) stack.push_back(c);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            // Set before the hook so that a destroy of the same component from inside onDestroyed
            // is ignored.
            c->destroyed_ = true;
            if (c->created_) c->onDestroyed();
            componentDestroyedNow(c.get());
        }
        for (auto& s : services_) s->onObjectDestroyed(*o);
    }
    // A hook may have put a new child under a dying object (debris, a sound): it goes with it.
    std::vector<SceneObject*> late;
    // The late children are gathered before any is destroyed, because destroyNow takes each one
    // out of the children_ list being read here.
    for (SceneObject* o : order)
        for (SceneObject* c : o->children_)
            if (!c->destroyPending_) late.push_back(c);
    for (SceneObject* c : late) destroyNow(c);
    // Unlink the top from its parent now; roots and memory go in sweep(), once per batch.
    if (obj->parent_) {
        // Just the top needs unlinking: everything below it is buried with it, and their links to
        // each other no longer matter.
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    } else {
        rootsDirty_ = true;
    }
    for (SceneObject* o : order) {
        // The object stays in memory until sweep(), so pointers held further up the call stack
        // remain valid until then. Loops over roots_ and over handles use buried_ to pass it by.
        o->buried_ = true;
        graveyard_.push_back(o);
    }
}

void World::sweepLists() {
    if (!listsDirty_) return;
    auto gone = [](Component* c) { return c->destroyed_; };
    for (auto* list : {&frameList_, &physicsList_, &afterFrameList_, &firstFramePending_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    // Erasing keeps the age order within each list. An emptied list stays in place, since
    // classListOf_ and the verdict tables refer to lists by index.
    for (auto& list : classLists_) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    listsDirty_ = false;
}

void World::sweep() {
    // Lists and roots are cleaned first, as they would otherwise point at the memory freed below.
    sweepLists();
    if (rootsDirty_) {
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](SceneObject* o) { return o->buried_; }),
                     roots_.end());
        rootsDirty_ = false;
    }
    for (SceneObject* o : graveyard_) {
        size_t idx = o->ownerIndex_;
        if (idx < objects_.size() && objects_[idx].get() == o) {
            // Removal swaps with the last entry instead of shifting the rest: to remove slot 1 of
            // 5, the object in slot 4 moves to 1 and has its index updated. The order of objects_
            // therefore means nothing.
            if (idx != objects_.size() - 1) {
                std::swap(objects_[idx], objects_.back());
                objects_[idx]->ownerIndex_ = idx;
            }
            objects_.pop_back();
        }
    }
    graveyard_.clear();
}

SceneObject* World::findObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Ship/Deck/Gun" splits into the root name "Ship" and the rest "Deck/Gun". If several roots
    // share the name, each is tried until one contains the rest. Inactive objects are not ruled
    // out here, unlike in the tag searches.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* r : roots_)
        if (!r->destroyPending_ && r->name_ == first)
            if (SceneObject* found = rest.empty() ? r : r->find(rest)) return found;
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    // Roots go in reversed so that the first root is popped first; the result is the first match
    // in hierarchy order, with inactive branches skipped whole.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        if (o->tag_ == tag) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        if (o->tag_ == tag) out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

namespace {
// The enabled switch is not tested, so searches also find disabled components on active objects.
bool isLive(const Component* c) { return !c->destroyed() && c->gameObject().activeInHierarchy(); }
}  // namespace

// Looks at exactly this class, not at classes derived from it. nth counts from 0 among the live
// ones, oldest first, and null means there are not that many.
Component* World::findLive(const ClassInfo& cls, size_t nth) const {
    auto it = classListOf_.find(cls.type);
    if (it == classListOf_.end()) return nullptr;
    for (Component* c : classLists_[it->second])
        if (isLive(c)) {
            if (nth == 0) return c;
            --nth;
        }
    return nullptr;
}

// One entry per class list: -1 not tested yet, 0 no, 1 yes. If 3 lists were known at the last
// query and there are 5 now, the resize adds two untested entries and keeps the old answers.
std::vector<signed char>& World::verdictsFor(std::type_index type) const {
    std::vector<signed char>& v = derivesFrom_[type];
    v.resize(classLists_.size(), -1);
    return v;
}

namespace {
/// Calls f on each class list whose class derives from the one asked for. Every component of a
/// list has the same class, so one cast decides for the whole list, once.
template <class F>
void forEachDerivedList(const std::vector<std::vector<Component*>>& lists, std::vector<signed char>& derives,
                        bool (*test)(const Component*), F f) {
    for (size_t i = 0; i < lists.size(); ++i) {
        // An empty list has no component to run the cast on, so its verdict stays open until it
        // has one.
        if (lists[i].empty()) continue;
        if (derives[i] < 0) derives[i] = test(lists[i].front()) ? 1 : 0;
        if (derives[i]) f(lists[i]);
    }
}
}  // namespace

// Each list is sorted by age, so its first live component is its oldest and the rest can be
// skipped. With order numbers 3 and 9 in one list and 5 in another, 3 wins; if 3 is not live, 5
// does.
Component* World::firstLiveOf(std::type_index type, ClassTest test) const {
    Component* oldest = nullptr;
    forEachDerivedList(classLists_, verdictsFor(type), test, [&](const std::vector<Component*>& list) {
        for (Component* c : list)
            if (isLive(c)) {
                if (!oldest || c->listOrder_ < oldest->listOrder_) oldest = c;
                break;
            }
    });
    return oldest;
}

void World::allLiveOf(std::type_index type, ClassTest test, std::vector<Component*>& out) const {
    int lists = 0;
    forEachDerivedList(classLists_, verdictsFor(type), test, [&](const std::vector<Component*>& list) {
        ++lists;
        for (Component* c : list)
            if (isLive(c)) out.push_back(c);
    });
    // One list is in age order already; results from several lists need merging by order number.
    if (lists > 1)
        std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->listOrder_ < b->listOrder_; });
}

// ---------------------------------------------------------------- messages

bool World::callOperation(Component& c, const std::string& operation, const Value& arg) {
    // Both failures are logged and return false, and sendMessage counts just the calls that return
    // true.
    const OperationInfo* op = c.classInfo().operation(operation);
    if (!op) {
        log_.error(fmt::format("{} has no operation '{}'", c.describe(), operation));
        return false;
    }
    if (!op->call(c, arg)) {
        log_.error(fmt::format("{}.{}: argument {} does not fit {}", c.describe(), operation, arg.describe(),
                               op->argType.describe()));
        return false;
    }
    return true;
}

namespace {

/// The scratch list of one message at its nesting depth: cleared on the way in and out, its
/// capacity kept for the next message at that depth.
template <class T>
struct ScratchList {
    ScratchList(std::deque<std::vector<T>>& pool, size_t& depth) : depth_(depth), list(take(pool, depth)) {}
    ~ScratchList() {
        list.clear();
        --depth_;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    size_t& depth_;
    std::vector<T>& list;

private:
    static std::vector<T>& take(std::deque<std::vector<T>>& pool, size_t& depth) {
        // The pool is a deque because adding at its end leaves references to existing lists valid:
        // an outer message is still walking list 0 when a nested one adds list 1.
        if (depth == pool.size()) pool.emplace_back();
        std::vector<T>& l = pool[depth++];
        l.clear();
        return l;
    }
};

}  // namespace

int World::sendMessage(SceneObject& obj, const std::string& operation, const Value& arg) {
    // An inactive object hears nothing; the components of an active one do, enabled or not.
    if (!obj.activeInHierarchy_) return 0;
    int received = 0;
    // By handle: a receiver may destroy components of this object while we go.
    ScratchList<Ref<Component>> targets(messageTargets_, messageDepth_);
    for (auto& c : obj.components_)
        if (!c->destroyed_ && c->classInfo().operation(operation)) targets.list.emplace_back(c.get());
    for (auto& r : targets.list)
        if (Component* c = r.get()) {
            if (callOperation(*c, operation, arg)) ++received;
        }
    return received;
}

int World::sendMessageUpwards(SceneObject& obj, const std::string& operation, const Value& arg) {
    int received = 0;
    // The chain is fixed before the first call: a receiver that moves an object to another parent
    // does not change who hears the message, and an ancestor destroyed meanwhile drops out.
    // Inactive ancestors add 0.
    ScratchList<Ref<SceneObject>> chain(messageChains_, chainDepth_);
    for (SceneObject* o = &obj; o; o = o->parent_) chain.list.emplace_back(o);
    for (auto& r : chain.list)
        if (SceneObject* o = r.get()) received += sendMessage(*o, operation, arg);
    return received;
}

// ---------------------------------------------------------------- the frame

void World::step(double realDt) {
    // 1. time
    realDt = std::clamp(realDt, 0.0, double(Time::kMaxRealDelta));
    // The count rises before any hook runs, because input set between frames is stamped with
    // frameCount + 1 and must match now.
    time_.frameCount += 1;
    log_.setFrame(time_.frameCount);
    time_.unscaledDeltaTime = float(realDt);
    // A negative time scale acts as 0. A real frame of 0.5 s is first cut to 1/3 s, and at scale 2
    // gives a scaled frame of about 0.67 s.
    time_.deltaTime = float(realDt * std::max(0.0f, time_.timeScale));
    time_.time += double(time_.deltaTime);
    time_.realtimeSinceStartup += realDt;
    // Those born from here on (physics, zone and hit hooks included) start next frame.
    firstFrameBatch_.assign(firstFramePending_.begin(), firstFramePending_.end());
    firstFramePending_.clear();
    // 2. physics
    runPhysicsSteps();
    // 3. first frames
    runFirstFrames();
    // 4. frames (then the services that move things every frame)
    runFrames();
    // Services come after the components' onFrame: touch input clears movement and carries out
    // postponed releases here, once they have been seen.
    for (auto& s : services_) s->onFrame(*this, time_.deltaTime);
    // 5. routines, then delayed calls
    routines_->resumeDue();
    delayed_->fireDue();
    // 6. after frames
    runAfterFrames();
    // 7. end of frame: destroys, then a pending scene switch
    endOfFrame();
    // 8. render
    if (renderHook_) renderHook_(*this);
}

void World::runPhysicsSteps() {
    // Unused time carries over. With 1/60 s frames and a 0.02 s step, the first frame reaches
    // 0.0167 and runs none; the second reaches 0.0333, runs one step and keeps 0.0133. The 1e-9 in
    // the test stops rounding from delaying a step by a frame.
    physicsAccumulator_ += double(time_.deltaTime);
    int steps = 0;
    while (time_.fixedDeltaTime > 0 && physicsAccumulator_ + 1e-9 >= double(time_.fixedDeltaTime)) {
        physicsAccumulator_ -= double(time_.fixedDeltaTime);
        // Cap the catch-up so a long frame cannot spiral.
        if (++steps > kMaxPhysicsSteps) {
            physicsAccumulator_ = 0.0;
            if (!physicsDropLogged_)
                log_.warning(fmt::format("physics: a frame needed more than {} fixed steps; the rest of its time is "
                                         "dropped (said once)",
                                         kMaxPhysicsSteps));
            physicsDropLogged_ = true;
            break;
        }
        // The length is fixed for this step and entries are read by index, since a hook may append
        // to the list and move its storage.
        const size_t n = physicsList_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = physicsList_[i];
            if (c->ticking_) c->onPhysicsTick();
        }
        for (auto& s : services_) s->onFixedStep(*this, time_.fixedDeltaTime);
    }
}

void World::runFirstFrames() {
    for (auto& r : firstFrameBatch_) {
        Component* c = r.get();
        if (!c) continue;
        if (c->destroyed_) continue;
        if (!(c->enabled_ && c->object_->activeInHierarchy_)) {
            // Deferred until it is active and enabled, as a first frame should be.
            firstFramePending_.push_back(c);
            continue;
        }
        // Cleared before refreshTicking so the component can start ticking now: its onFrame then
        // follows in this same frame, after onFirstFrame.
        c->firstFramePending_ = false;
        c->refreshTicking();
        c->onFirstFrame();
    }
    firstFrameBatch_.clear();
}

void World::runFrames() {
    // New components wait their turn: only those alive when the step began.
    // ticking_ folds enabled, active, alive and first-frame-done into one flag kept up to date by
    // the lifecycle, so this loop is a test and a virtual call per component.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        if (c->ticking_) c->onFrame();
    }
}

void World::runAfterFrames() {
    const size_t n = afterFrameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = afterFrameList_[i];
        if (c->ticking_) c->onAfterFrame();
    }
}

void World::endOfFrame() {
    // Timed destroys whose time has come join the queue.
    if (!timedDestroys_.empty()) {
        // Compacts the list in place: entries not yet due move forward over those that are done or
        // whose object is gone.
        size_t kept = 0;
        for (auto& td : timedDestroys_) {
            if (!td.obj) continue;
            if (time_.time + Time::kEpsilon >= td.due) destroy(td.obj.get());
            else timedDestroys_[kept++] = td;
        }
        timedDestroys_.resize(kept);
    }
    // Destroys may queue more destroys (a hook destroying another object): drain with a cap.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        // The swap leaves an empty queue for hooks to fill while this batch runs; the next round
        // takes those. Whatever is left after 16 rounds waits for the next frame.
        std::vector<Ref<SceneObject>> batch;
        batch.swap(destroyQueue_);
        for (auto& r : batch)
            if (SceneObject* o = r.get(); o && !o->buried_) destroyNow(o);
    }
    sweep();
    if (!componentDestroyQueue_.empty()) {
        // Taken after the sweep, so components whose object has just been freed are gone from the
        // batch. There is one round here: component destroys requested by these hooks wait for the
        // next frame.
        std::vector<Ref<Component>> batch;
        batch.swap(componentDestroyQueue_);
        for (auto& r : batch)
            if (Component* c = r.get()) destroyComponentNow(c);
    }
    scenes_->applyPending();
}

void World::unloadScene(int sceneId) {
    // Survivors carry another scene id and are passed over. The test looks at roots alone, and
    // children go with their root.
    destroyRoots(sceneId, [sceneId](const SceneObject& r) { return r.sceneId_ == sceneId; });
}

void World::destroyRoots(int sceneId, const std::function<bool(const SceneObject&)>& doomed) {
    // Hooks that run here may make new objects; those belong to the dying scene, so go round again
    // until nothing of it is left. After the last round new objects are built without hooks.
    unloading_ = true;
    // While these two are set, createObject gives new roots the dying scene's id, so the next
    // round finds them.
    unloadingScene_ = sceneId;
    std::vector<Ref<SceneObject>> batch;
    for (int round = 0;; ++round) {
        batch.clear();
        for (SceneObject* r : roots_)
            if (!r->buried_ && doomed(*r)) batch.emplace_back(r);
        if (batch.empty()) break;
        // Set before the last batch is destroyed: objects its hooks create are refused, run no
        // hooks and so cannot create more, which lets the loop end.
        if (round == kUnloadRounds) refuseNew_ = true;
        for (auto& r : batch)
            if (SceneObject* o = r.get(); o && !o->buried_) destroyNow(o);
    }
    sweep();
    unloading_ = false;
    refuseNew_ = false;
}

void World::clear() {
    // Accepts every root, survivors included. The queues are emptied afterwards because hooks run
    // by this call may still add to them.
    destroyRoots(activeSceneId_, [](const SceneObject&) { return true; });
    destroyQueue_.clear();
    timedDestroys_.clear();
    routines_->clear();
    delayed_->clear();
}

size_t World::pendingRoutineCount() const { return routines_->pending(); }

}  // namespace fps
