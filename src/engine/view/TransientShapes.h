#pragma once
// Short-lived primitives that belong to no scene object: tracers, impact marks, sparks and flashes.
// Each pool is a ring of fixed size made once: a new entry takes the oldest slot when the pool is
// full, so shooting never allocates. An entry shows for `life` seconds of game time and fades out
// over its last `fade` seconds. A streak travels from its start to its end over its life, drawn
// `streak` metres long; otherwise the entry stands still. The render front end draws every live
// entry with the transparent shapes.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/view/Shape.h"
#include "platform/EngineService.h"
#include "platform/Math.h"

namespace fps {

class World;

class TransientShapes : public EngineService {
public:
    enum Pool { Tracers, Marks, Sparks, kPools };
    static constexpr std::array<size_t, kPools> kCapacity = {32, 64, 16};

    struct Entry {
        Shape::Kind kind = Shape::Kind::Box;
        /// Still entries: the unit primitive's world matrix.
        Mat4 model{1.0f};
        /// Streaks: the path and the drawn thickness and length.
        Vec3 from{0, 0, 0}, to{0, 0, 0};
        float thickness = 0.0f, streak = 0.0f;
        Color color{1, 1, 1, 1};
        double born = -1.0;
        float life = 0.0f, fade = 0.0f;
    };

    TransientShapes();
    /// The world's pools, installed on first use.
    static TransientShapes& of(World& world);

    /// A still entry; `now` is the world's game time.
    void add(Pool pool, Shape::Kind kind, const Mat4& model, const Color& color, double now, float life, float fade);
    /// A streak from `from` to `to`.
    void addStreak(Pool pool, const Vec3& from, const Vec3& to, float thickness, float streak, const Color& color,
                   double now, float life);
    /// Entries of `pool` still showing at `now`.
    size_t live(Pool pool, double now) const;
    /// Calls fn(kind, model, colour with its faded alpha) for every entry showing at `now`.
    template <class F>
    void forEachLive(double now, F&& fn) const {
        for (const auto& pool : pools_)
            for (const Entry& e : pool.entries) {
                Mat4 model;
                Color c;
                if (shade(e, now, model, c)) fn(e.kind, model, c);
            }
    }
    void clear();

private:
    struct Ring {
        std::vector<Entry> entries;
        size_t next = 0;
    };
    Entry& take(Pool pool);
    static bool shade(const Entry& e, double now, Mat4& model, Color& color);
    std::array<Ring, kPools> pools_;
};

}  // namespace fps
