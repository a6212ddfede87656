#pragma once
// Where shots went, shared by the player's guns and the soldiers without either knowing the other:
// a shooter reports each ray's start and end, and this draws what a player sees of it (a tracer
// streak when asked, a spark where it struck, and a mark that fades on a wall or floor; a fighter's
// body takes no mark) and keeps the latest reports for listeners such as the damage-direction edge.
// Everything goes into fixed rings: a shot never allocates.
#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/EngineService.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class World;
class SceneObject;

struct ShotReport {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    /// The ray met something at `to` (false: it ran out of range there).
    bool struck = false;
    Vec3 normal{0, 1, 0};
    /// What it met (may be empty); a fighter's part counts as a body, anything else takes a mark.
    Ref<SceneObject> target;
    bool targetIsFighter = false;
    /// Who fired (the shooter's body).
    Ref<SceneObject> shooter;
    bool tracer = false;
    double time = 0.0;
    long serial = 0;
};

class ShotTracers : public EngineService {
public:
    static constexpr size_t kKept = 32;
    static constexpr float kTracerLife = 0.12f;
    static constexpr float kTracerLength = 4.0f;
    static constexpr float kMarkLife = 8.0f;
    static constexpr float kMarkFade = 3.0f;
    static constexpr float kSparkLife = 0.08f;

    /// The world's service, installed on first use.
    static ShotTracers& of(World& world);

    /// Draws the shot's tracer, spark and mark and keeps the report (its time and serial are set here).
    void report(World& world, ShotReport shot);
    /// The newest report's serial (0 before the first).
    long lastSerial() const { return serial_; }
    /// Calls fn(report) for the kept reports newer than `serial`, oldest first.
    template <class F>
    void since(long serial, F&& fn) const {
        long first = std::max({serial + 1, serial_ - long(kKept) + 1, 1L});
        for (long s = first; s <= serial_; ++s) fn(kept_[size_t(s) % kKept]);
    }

private:
    std::array<ShotReport, kKept> kept_{};
    long serial_ = 0;
};

}  // namespace fps
