/*
 * Registers the autoplay command and the script roots that scenarios use to play a mission and
 * check it. The command steps the scenario with a MissionPilot at the controls until a comparison
 * holds or time runs out, then records the result as an expectation. The roots look up soldiers,
 * spawners and saved counts in the world each time they are read, so a script can use them as the
 * command's target.
 */
#include "app/MissionScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/MissionPilot.h"
#include "app/script/ScenarioCommands.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptComparison.h"
#include "kits/ai/AiHealth.h"
#include "mission/EnemySpawner.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/ScriptRoots.h"
#include "platform/World.h"

namespace fps {

namespace {

void autoplayUntil(ScenarioRunner& r, const ScriptLine& line) {
    const ScriptArg& target = line.args[0];
    const std::string& op = line.args[1].text();
    const Value& want = line.args[2].value;
    // The fourth argument may be absent; has(3) must be asked before it is read.
    const double limit = line.has(3) ? line.args[3].number() : ScriptLimits::kDefaultWaitUntil;
    MissionPilot pilot(r.world(), &r.out());
    std::string lastWhy;
    bool ok = r.stepUntil(
        [&] {
            ScriptNode n;
            std::string why;
            if (r.resolve(target.target, n, why)) {
                // Cleared first so that a timeout reports the latest failure and not one from an
                // earlier frame.
                lastWhy.clear();
                if (ScriptComparison::holds(n.read(), op, want, lastWhy)) return true;
            } else {
                // A target that cannot be resolved yet is not an error: it may appear later, so
                // the reason is only kept for the timeout message.
                lastWhy = why;
            }
            // Runs after the comparison, so a condition that already holds ends the command before
            // the pilot touches a control. Its result is ignored: with a screen up or the level
            // cleared, waiting goes on until the limit.
            pilot.think();
            return false;
        },
        limit);
    // Releases the controls before the result is recorded, on success and timeout alike.
    pilot.letGo();
    r.expect(line, ok,
             "autoplay-until " + target.raw() + " " + op + " " + line.args[2].raw() + " timed out after " +
                 formatNumber(limit) + " s" + (lastWhy.empty() ? "" : " (" + lastWhy + ")"));
}

int soldiers(World& w, bool dead) {
    int n = 0;
    // The comparison adds 1 or 0: with three soldiers, one of them dead, asking for dead gives 1
    // and for alive gives 2.
    for (AiHealth* h : w.findAllLive<AiHealth>()) n += h->isDead() == dead;
    return n;
}

/// The spawners of the level in play: under its enemy container, switched on or not yet.
std::vector<EnemySpawner*> levelSpawners(World& w) {
    std::vector<EnemySpawner*> out;
    for (SceneObject* container : w.findAllWithTag("EnemyContainer"))
        if (container->activeInHierarchy()) container->getComponentsInChildren(out, true);
    return out;
}

void addSoldiersRoot(ScriptRoots& roots) {
    roots.add("Soldiers", {"alive", [](World& w) { return Value(soldiers(w, false)); }, {}});
    roots.add("Soldiers", {"dead", [](World& w) { return Value(soldiers(w, true)); }, {}});
    roots.add("Soldiers", {"count", [](World& w) { return Value(int(w.findAllLive<AiHealth>().size())); }, {}});
    roots.add("Soldiers", {"firstAlive",
                           [](World& w) {
                               for (AiHealth* h : w.findAllLive<AiHealth>())
                                   if (!h->isDead()) return Value(Ref<Component>(h));
                               return Value(Ref<Component>());
                           },
                           {}});
    roots.add("Soldiers", {"spawnTime",
                           [](World& w) {
                               // Starting at zero means a level without spawners reads as 0.
                               float longest = 0.0f;
                               for (EnemySpawner* s : levelSpawners(w)) longest = std::max(longest, s->spawnTime);
                               return Value(longest);
                           },
                           [](World& w, const Value& v) {
                               double d;
                               // NaN would pass both range comparisons, so isfinite is needed to
                               // stop it. A refused value leaves every spawner as it was, because
                               // the checks come before the loop.
                               if (v.is<bool>() || !v.toDouble(d) || !std::isfinite(d) || d < 0.0 || d > 1e6) return false;
                               for (EnemySpawner* s : levelSpawners(w)) s->spawnTime = float(d);
                               return true;
                           }});
}

/// The saved career counts, for comparisons `expect-store` cannot make (`@Career.headshots > 0`).
void addCareerRoot(ScriptRoots& roots) {
    roots.add("Career", {"kills", [](World& w) { return Value(int(w.store().getInt("PlayerKills"))); }, {}});
    roots.add("Career", {"headshots", [](World& w) { return Value(int(w.store().getInt("PlayerHeadshots"))); }, {}});
}

}  // namespace

void addMissionScriptCommands() {
    using Spec = ScriptArgSpec;
    using Kind = ScriptArgKind;
    // The argument order must match the indexes autoplayUntil reads: target 0, comparison 1, value
    // 2, seconds 3.
    ScenarioCommands::instance().add(
        {"autoplay-until", "autoplay-until TARGET OP VALUE [S]",
         {Spec::of(Kind::Target), Spec::of(Kind::Comparison), Spec::of(Kind::Value), Spec::seconds()}, 1, {},
         autoplayUntil});
    addSoldiersRoot(ScriptRoots::instance());
    addCareerRoot(ScriptRoots::instance());
}

}  // namespace fps
