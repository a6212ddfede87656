/*
 * Turns a world position into a fading label on a canvas. The static show finds or builds an
 * overlay and hands over to Show, which fills a pool entry from take() and places it at once;
 * onFrame then places each showing entry again until its age reaches lifetime. The sign of born
 * carries the state between them: zero or more means showing, negative means free for reuse.
 */
#include "kits/combattext/CombatTextOverlay.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiService.h"
#include "engine/view/Camera.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(CombatTextOverlay)

// Data keys: poolSize (8), lifetime (1 real second), riseSpeed (1.2), heightOffset (2.1), hitColor
// (yellow), criticalColor (red), hitFontSize (26), criticalFontSize (38). activeCount is read-only.
void CombatTextOverlay::reflect(ClassBuilder<CombatTextOverlay>& c) {
    c.field("poolSize", &CombatTextOverlay::poolSize)
        .field("lifetime", &CombatTextOverlay::lifetime)
        .field("riseSpeed", &CombatTextOverlay::riseSpeed)
        .field("heightOffset", &CombatTextOverlay::heightOffset)
        .field("hitColor", &CombatTextOverlay::hitColor)
        .field("criticalColor", &CombatTextOverlay::criticalColor)
        .field("hitFontSize", &CombatTextOverlay::hitFontSize)
        .field("criticalFontSize", &CombatTextOverlay::criticalFontSize)
        .readOnly<int>("activeCount", &CombatTextOverlay::activeCount);
}

CombatTextOverlay* CombatTextOverlay::show(World& world, SceneObject& target, int value, CombatTextKind kind,
                                           SceneObject* parent) {
    CombatTextOverlay* overlay = nullptr;
    if (parent) {
        overlay = parent->getComponent<CombatTextOverlay>();
        if (!overlay) overlay = parent->addComponent<CombatTextOverlay>();
    } else {
        // An overlay counts here when its own object carries a Canvas, even if it was first added
        // through a parent. With several, the last in the list wins.
        for (CombatTextOverlay* o : world.findAllLive<CombatTextOverlay>())
            if (o->gameObject().getComponent<Canvas>()) overlay = o;
        if (!overlay) {
            SceneObject* root = world.createObject("CombatTextCanvas");
            root->addComponent<Canvas>()->sortOrder = 50;
            overlay = root->addComponent<CombatTextOverlay>();
        }
    }
    overlay->Show(target, value, kind);
    return overlay;
}

int CombatTextOverlay::activeCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.born >= 0.0; }));
}

Label* CombatTextOverlay::entryLabel(int i) const {
    return i >= 0 && i < int(entries_.size()) ? entries_[size_t(i)].label.get() : nullptr;
}

CombatTextOverlay::Entry& CombatTextOverlay::take() {
    // Entries whose object or label has been destroyed go first, so the slot handed back has both.
    // Erasing or appending can move entries, so an Entry reference must not be kept across a call
    // to take().
    std::erase_if(entries_, [](const Entry& e) { return !e.object || !e.label; });
    for (Entry& e : entries_)
        if (e.born < 0.0) return e;
    // A poolSize below 1 counts as 1, so the search for the oldest entry further down has at least
    // one to look at. Lowering poolSize later stops growth but removes no entries.
    if (int(entries_.size()) < std::max(1, poolSize)) {
        Entry e;
        SceneObject* obj = world().createObject("CombatNumber", &gameObject());
        obj->setLayer(gameObject().layer());
        UiRect* rect = obj->addComponent<UiRect>();
        rect->size = Vec2(200.0f, 60.0f);
        Label* label = obj->addComponent<Label>();
        label->richText = false;
        label->setAlignment(Label::Align::MiddleCenter);
        e.object = obj;
        e.label = label;
        entries_.push_back(e);
        return entries_.back();
    }
    // Full: the oldest number makes room.
    return *std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.born < b.born; });
}

void CombatTextOverlay::Show(SceneObject& target, int value, CombatTextKind kind) {
    Entry& e = take();
    double now = time().realtimeSinceStartup;
    e.born = now;
    e.kind = kind;
    e.target = &target;
    e.lastAnchor = target.position();
    bool critical = kind == CombatTextKind::Critical;
    e.label->text = std::to_string(value);
    e.label->color = critical ? criticalColor : hitColor;
    e.label->fontSize = critical ? criticalFontSize : hitFontSize;
    e.object->setActive(true);
    place(e, now);
}

void CombatTextOverlay::place(Entry& e, double now) {
    float age = float(now - e.born);
    // Expiry hides the object and frees the slot instead of destroying it, ready for the next
    // take(). With a lifetime of 0 the number expires inside the Show call that started it.
    if (age >= lifetime || !e.object || !e.label) {
        if (e.object) e.object->setActive(false);
        e.born = -1.0;
        return;
    }
    if (e.target) e.lastAnchor = e.target->position();
    Vec3 at = e.lastAnchor + kUp * (heightOffset + riseSpeed * age);

    Color base = e.kind == CombatTextKind::Critical ? criticalColor : hitColor;
    // Full strength for the first 60% of its life, then fading out.
    float fadeFrom = lifetime * 0.6f;
    // With lifetime 1 the fade starts at 0.6, so at age 0.8 alpha is 1 - 0.2 / 0.4 = 0.5. The
    // floor on the divisor keeps a tiny lifetime from dividing by almost zero.
    float alpha = age <= fadeFrom ? 1.0f : 1.0f - (age - fadeFrom) / std::max(1e-4f, lifetime - fadeFrom);

    Vec2 anchor{0.5f, 0.5f};
    Camera* cam = Camera::main(world());
    if (cam) {
        float w, h;
        UiService::screenSizeOf(world(), w, h);
        Vec4 clip = cam->projectionMatrix(w / h) * cam->viewMatrix() * Vec4(at, 1.0f);
        // Dividing by w gives -1..1 across the view, and the half scale and shift turn that into
        // an anchor of 0..1: -0.5 becomes 0.25. The test on w comes first because a point behind
        // the camera would come out mirrored.
        if (clip.w > 1e-4f) anchor = Vec2(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f);
        else alpha = 0.0f;  // behind the camera
    } else {
        alpha = 0.0f;
    }
    if (UiRect* rect = e.object->getComponent<UiRect>()) {
        rect->anchorMin = anchor;
        rect->anchorMax = anchor;
        rect->setAnchoredPosition(Vec2(0.0f, 0.0f));
    }
    // A critical number pops in a little larger, then settles.
    float pop = e.kind == CombatTextKind::Critical ? 1.0f + 0.35f * std::max(0.0f, 1.0f - age / 0.15f) : 1.0f;
    // At age 0 a critical number has scale 1.35, at 0.075 s it has 1.175, and from 0.15 s on it
    // stays at 1.
    e.object->setLocalScale(Vec3(pop, pop, 1.0f));
    // Built from the base colour on every call; scaling the label's current alpha would compound
    // the fade from frame to frame.
    e.label->color = Color{base.r, base.g, base.b, base.a * clamp01(alpha)};
}

void CombatTextOverlay::onFrame() {
    double now = time().realtimeSinceStartup;
    for (Entry& e : entries_)
        if (e.born >= 0.0) place(e, now);
}

void CombatTextOverlay::onDeactivated() {
    for (Entry& e : entries_) {
        if (e.object) e.object->setActive(false);
        e.born = -1.0;
    }
}

}  // namespace fps
