/*
 * Turns the contact manifolds Bullet leaves after a step into begin and end hooks on components.
 * Each update marks the pairs still in contact with the current step number, adds new ones, and
 * removes those whose mark is old. Events are gathered first and dispatched after pairs_ is final,
 * because hooks run game code that can call drop and change the map. Pairs are keyed by collider
 * rather than by Bullet object, so a rebuilt proxy does not end a zone by itself.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"
#include "platform/SceneObject.h"

namespace fps {

namespace {
/// A new pair needs real overlap; an existing one lasts while Bullet keeps any contact point,
/// which spares resting contacts from flickering in and out.
constexpr float kTouchDistance = 1e-3f;
}  // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
    ++step_;
    std::vector<Event> events;
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        PhysicsProxy* pa = PhysicsProxy::of(man->getBody0());
        PhysicsProxy* pb = PhysicsProxy::of(man->getBody1());
        if (!pa || !pb) continue;
        for (int k = 0; k < man->getNumContacts(); ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            // The contact index picks the child of a compound; a proxy with one collider ignores
            // it, so a mesh's triangle number does no harm here.
            Collider* ca = pa->colliderAt(pt.m_index0);
            Collider* cb = pb->colliderAt(pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            bool zone = ca->isTrigger() || cb->isTrigger();
            // Two solids that are both static or kinematic never count as a hit.
            if (!zone && !pa->dynamic && !pb->dynamic) continue;
            Key key = keyOf(ca, cb);
            auto it = pairs_.find(key);
            if (it != pairs_.end()) {
                // Refreshed whatever the distance, so a known pair ends only when no contact point
                // is left.
                it->second.lastSeen = step_;
                continue;
            }
            if (pt.getDistance() > kTouchDistance) continue;
            Pair p;
            p.a = Ref<Collider>(ca);
            p.b = Ref<Collider>(cb);
            p.zone = zone;
            // The serial records the order in which pairs began. The hash map has no stable order,
            // so ends are sorted by it.
            p.serial = ++serial_;
            p.lastSeen = step_;
            pairs_.emplace(key, p);
            Event e{zone ? EventKind::Enter : EventKind::Hit, key, p.a, p.b, {}, {}};
            if (!zone) {
                // Bullet's normal points from B to A.
                Vec3 n = toVec3(pt.m_normalWorldOnB);
                Vec3 point = toVec3(pt.getPositionWorldOnB());
                // Velocity of the other side relative to the receiver: with A at 5 along x and B
                // at rest, A is told -5 and B is told 5.
                e.forA = Collision{Ref<SceneObject>(pb->object), Ref<Component>(cb), point, n,
                                   pb->velocityBefore - pa->velocityBefore};
                e.forB = Collision{Ref<SceneObject>(pa->object), Ref<Component>(ca), point, -n,
                                   pa->velocityBefore - pb->velocityBefore};
            }
            events.push_back(std::move(e));
        }
    }
    // Pairs not seen in this step's manifolds have separated.
    std::vector<std::pair<long, Event>> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.lastSeen == step_) {
            ++it;
            continue;
        }
        // Solid pairs end without an event; only zones have an exit.
        if (it->second.zone) ended.push_back({it->second.serial, Event{EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}}});
        it = pairs_.erase(it);
    }
    std::sort(ended.begin(), ended.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [serial, e] : ended) events.push_back(std::move(e));
    // Last, since a hook may call drop, which erases from pairs_ and would break the loops above.
    dispatch(events);
}

void ContactTracker::drop(Collider& c) {
    std::vector<std::pair<long, Event>> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != &c && it->first.second != &c) {
            ++it;
            continue;
        }
        if (it->second.zone) ended.push_back({it->second.serial, Event{EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}}});
        it = pairs_.erase(it);
    }
    std::sort(ended.begin(), ended.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<Event> events;
    for (auto& [serial, e] : ended) events.push_back(std::move(e));
    dispatch(events);
}

// std::less orders unrelated pointers too, which a plain < does not promise.
ContactTracker::Key ContactTracker::keyOf(const Collider* x, const Collider* y) {
    // One key per unordered pair.
    return std::less<const Collider*>()(x, y) ? Key(x, y) : Key(y, x);
}

void ContactTracker::dispatch(const std::vector<Event>& events) {
    for (const Event& e : events) {
        // Exits skip this test because their pair has already been erased.
        if (e.kind != EventKind::Exit && !pairs_.count(e.key)) continue;
        // Either side may have gone while earlier hooks ran.
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // Held as Refs because the first delivery may destroy either object before the second one
        // runs.
        Ref<SceneObject> oa(&a->gameObject()), ob(&b->gameObject());
        if (SceneObject* x = oa.get(); x && ob) deliver(*x, *ob.get(), e.kind, &e.forA);
        if (SceneObject* y = ob.get(); y && oa) deliver(*y, *oa.get(), e.kind, &e.forB);
    }
}

void ContactTracker::deliver(SceneObject& receiver, SceneObject& other, EventKind kind, const Collision* hit) {
    if (!receiver.activeInHierarchy()) return;
    // A copy of the component list, as a hook may add or remove components while it is walked.
    std::vector<Ref<Component>> targets;
    targets.reserve(receiver.components().size());
    for (auto& c : receiver.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter: c->onZoneEnter(other); break;
            case EventKind::Exit: c->onZoneExit(other); break;
            case EventKind::Hit: c->onHit(*hit); break;
        }
    }
}

}  // namespace fps
