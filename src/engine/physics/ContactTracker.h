#pragma once
// Internal to the physics world: which collider pairs touch, step by step, and the hooks that the
// changes call. Zone pairs (one side a trigger) report enter and exit; solid pairs with a dynamic
// body report the start of a collision.
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Collision.h"
#include "platform/Handle.h"

class btDispatcher;

namespace fps {

class Collider;
class SceneObject;

class ContactTracker {
public:
    /// After a physics step: reads every contact manifold, then calls the hooks of what began and
    /// what ended.
    void update(btDispatcher& dispatcher);
    /// The collider left the simulation: its pairs end now (zone exits are delivered at once).
    void drop(Collider& c);
    size_t pairCount() const { return pairs_.size(); }

private:
    using Key = std::pair<const Collider*, const Collider*>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };
    struct Pair {
        Ref<Collider> a, b;
        bool zone = false;
        long serial = 0;
        long lastSeen = 0;
    };
    enum class EventKind { Enter, Exit, Hit };
    struct Event {
        EventKind kind;
        Key key;
        Ref<Collider> a, b;
        Collision forA, forB;
    };

    static Key keyOf(const Collider* x, const Collider* y);
    /// Calls the hooks; a beginning whose pair an earlier hook already ended is skipped.
    void dispatch(const std::vector<Event>& events);
    static void deliver(SceneObject& receiver, SceneObject& other, EventKind kind, const Collision* hit);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    long step_ = 0;
    long serial_ = 0;
};

}  // namespace fps
