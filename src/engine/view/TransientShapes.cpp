/*
 * Keeps short-lived shapes in fixed rings and works out which still show at a given time. Adding
 * overwrites the slot at the ring's cursor, and nothing is removed on expiry: shade() judges each
 * entry by its age whenever live() or forEachLive() asks, so the count and the drawn set agree.
 */
#include "engine/view/TransientShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/World.h"

namespace fps {

TransientShapes::TransientShapes() {
    for (size_t p = 0; p < kPools; ++p) pools_[p].entries.resize(kCapacity[p]);
}

TransientShapes& TransientShapes::of(World& world) {
    if (TransientShapes* s = world.service<TransientShapes>()) return *s;
    return world.addService(std::make_unique<TransientShapes>());
}

TransientShapes::Entry& TransientShapes::take(Pool pool) {
    Ring& r = pools_[size_t(pool)];
    Entry& e = r.entries[r.next];
    r.next = (r.next + 1) % r.entries.size();
    // Clears what the next writer leaves unset: a leftover streak length would make shade() treat
    // a still entry as a streak.
    e = Entry{};
    return e;
}

void TransientShapes::add(Pool pool, Shape::Kind kind, const Mat4& model, const Color& color, double now, float life,
                          float fade) {
    Entry& e = take(pool);
    e.kind = kind;
    e.model = model;
    e.color = color;
    e.born = now;
    e.life = life;
    e.fade = std::clamp(fade, 0.0f, life);
}

void TransientShapes::addStreak(Pool pool, const Vec3& from, const Vec3& to, float thickness, float streak,
                                const Color& color, double now, float life) {
    Entry& e = take(pool);
    e.from = from;
    e.to = to;
    e.thickness = thickness;
    // shade() knows a streak by this being above zero, so a zero length is raised.
    e.streak = std::max(streak, 0.01f);
    e.color = color;
    e.born = now;
    e.life = life;
}

size_t TransientShapes::live(Pool pool, double now) const {
    Mat4 m;
    Color c;
    return size_t(std::count_if(pools_[size_t(pool)].entries.begin(), pools_[size_t(pool)].entries.end(),
                                [&](const Entry& e) { return shade(e, now, m, c); }));
}

void TransientShapes::clear() {
    for (Ring& r : pools_) {
        std::fill(r.entries.begin(), r.entries.end(), Entry{});
        r.next = 0;
    }
}

bool TransientShapes::shade(const Entry& e, double now, Mat4& model, Color& color) {
    if (e.born < 0.0 || e.life <= 0.0f) return false;
    float age = float(now - e.born);
    if (age < 0.0f || age >= e.life) return false;
    color = e.color;
    float left = e.life - age;
    if (e.fade > 0.0f && left < e.fade) color.a *= left / e.fade;
    if (e.streak <= 0.0f) {
        model = e.model;
        return true;
    }
    // The streak's head runs from the start to the end; its tail trails `streak` metres behind.
    Vec3 path = e.to - e.from;
    float length = glm::length(path);
    if (length < 1e-3f) return false;
    Vec3 dir = path / length;
    // The head covers length plus streak over the life, so the tail arrives just as the entry
    // expires. For a 10 m path and a 2 m streak, half-way through the head is at 6 and the tail at
    // 4.
    float head = std::min(length, (length + e.streak) * age / e.life);
    float tail = std::max(0.0f, head - e.streak);
    if (head - tail < 1e-3f) return false;
    Vec3 centre = e.from + dir * ((head + tail) * 0.5f);
    // A near-vertical path takes another up vector, since one parallel to the direction leaves the
    // sideways axis undefined.
    Quat turn = lookRotation(dir, std::abs(dir.y) < 0.99f ? kUp : kRight);
    model = glm::translate(Mat4(1.0f), centre) * glm::mat4_cast(turn) *
            glm::scale(Mat4(1.0f), Vec3(e.thickness, e.thickness, head - tail));
    return true;
}

}  // namespace fps
