/*
 * Checks which clip, wrap mode, log line and muzzle change each weapon call produces, and then how
 * a weapon model handles its own sounds. The first part is a table: each row is one call on the
 * weapon handler, and all five weapons are inspected afterwards, so a clip started on the wrong
 * weapon fails too. The second part runs one model twice, audible and muted, and counts the
 * journal. Both parts clear the captured log after set-up, so only the calls themselves are
 * judged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "menu/DemoFixture.h"
#include "menu/MMWeaponsSoundHandler.h"

namespace fps::test {
namespace {

using Wrap = ClipAnimation::WrapMode;

enum class Weapon { PDR, SMG, Thumper, Carbine, Scrifle };

struct ClipCase {
    const char* name;
    // The weapon whose operation is called. It can differ from playsOn: hiding the Scrifle plays
    // carbineHide on the carbine.
    Weapon op;
    // In the table 0 fires once, 1 fires in a loop, 2 reloads and 3 hides. The PDR row with 4
    // shows that an id outside these does nothing.
    int animID;
    Weapon playsOn;
    const char* clip;  ///< "" plays nothing
    Wrap wrap;         ///< Default: the wrap mode is left as it was (it starts Loop here)
    const char* log;   ///< "" logs nothing
    bool muzzlesOff;   ///< the weapon or manager muzzles go out first
};

// Translates the table's weapon into the handler's player and operation. Both switches must gain a
// case when a weapon is added.
class ClipTable : public DemoFixture, public ::testing::WithParamInterface<ClipCase> {
protected:
    ClipAnimation* anim(Weapon w) {
        switch (w) {
        case Weapon::PDR: return weapons->pdrAnimation.get();
        case Weapon::SMG: return weapons->smgAnimator.get();
        case Weapon::Thumper: return weapons->thumperAnim.get();
        case Weapon::Carbine: return weapons->carbineAnimator.get();
        case Weapon::Scrifle: return weapons->scrifleAniamtor.get();
        }
        // Reached only by a value outside the enumeration; it keeps the function from ending
        // without a result.
        return nullptr;
    }
    void call(Weapon w, int id) {
        switch (w) {
        case Weapon::PDR: weapons->TrigerPDRAnim(id); break;
        case Weapon::SMG: weapons->TrigerSMGAnim(id); break;
        case Weapon::Thumper: weapons->TrigerThumperAnim(id); break;
        case Weapon::Carbine: weapons->TrigerCarbineAnim(id); break;
        case Weapon::Scrifle: weapons->TrigerScrifleAnim(id); break;
        }
    }
};

TEST_P(ClipTable, EachOperationAndIdPlaysItsClipWithItsWrapModeLogAndMuzzle) {
    const ClipCase& p = GetParam();
    manager->gameObject().setActive(true);
    // Starting all weapons in Loop makes both outcomes visible: a Once row must change the mode,
    // and a Default row must leave Loop in place. ThumperLoopKeepsItsWrap is the row that relies
    // on this.
    for (Weapon w : {Weapon::PDR, Weapon::SMG, Weapon::Thumper, Weapon::Carbine, Weapon::Scrifle})
        anim(w)->setWrapMode(Wrap::Loop);
    // Both muzzles start lit, otherwise a call that puts one out could not be told from a call
    // that does nothing.
    aimMuzzle->setActive(true);
    muzzle->setActive(true);
    // Activating the manager may log, and rows with an empty log text demand that nothing at all
    // was captured.
    world.log().clearCaptured();
    call(p.op, p.animID);
    for (Weapon w : {Weapon::PDR, Weapon::SMG, Weapon::Thumper, Weapon::Carbine, Weapon::Scrifle}) {
        ClipAnimation* a = anim(w);
        // The first character of the clip name is tested, so an empty name gives no target and all
        // five weapons must be still.
        bool target = *p.clip && w == p.playsOn;
        EXPECT_EQ(a->isPlaying(), target) << "weapon " << int(w);
        if (target) {
            EXPECT_EQ(a->playingClip(), p.clip);
            EXPECT_EQ(a->wrapMode(), p.wrap == Wrap::Default ? Wrap::Loop : p.wrap);
        }
    }
    if (*p.log) EXPECT_TRUE(logged(p.log));
    else EXPECT_TRUE(world.log().captured().empty());
    // A single SMG shot puts out the weapon handler's muzzle, a single Scrifle shot the manager's.
    // Each row checks both, so SmgFire also proves that the manager's muzzle stays lit.
    bool weaponMuzzleOff = p.muzzlesOff && p.op == Weapon::SMG;
    bool managerMuzzleOff = p.muzzlesOff && p.op == Weapon::Scrifle;
    EXPECT_EQ(aimMuzzle->activeSelf(), !weaponMuzzleOff);
    EXPECT_EQ(muzzle->activeSelf(), !managerMuzzleOff);
}

INSTANTIATE_TEST_SUITE_P(Menu, ClipTable, ::testing::Values(
    ClipCase{"PdrFire", Weapon::PDR, 0, Weapon::PDR, "PDRfire", Wrap::Once, "", false},
    ClipCase{"PdrLoop", Weapon::PDR, 1, Weapon::PDR, "PDRfire", Wrap::Loop, "", false},
    ClipCase{"PdrReload", Weapon::PDR, 2, Weapon::PDR, "PDRreload", Wrap::Once, "", false},
    ClipCase{"PdrHide", Weapon::PDR, 3, Weapon::PDR, "PDRhide", Wrap::Once, "PDR Hide!", false},
    ClipCase{"PdrOther", Weapon::PDR, 4, Weapon::PDR, "", Wrap::Default, "", false},
    ClipCase{"SmgFire", Weapon::SMG, 0, Weapon::SMG, "smgfire_1", Wrap::Once, "", true},
    ClipCase{"SmgLoop", Weapon::SMG, 1, Weapon::SMG, "smgfire_1", Wrap::Loop, "", false},
    ClipCase{"SmgReload", Weapon::SMG, 2, Weapon::SMG, "smgreload_1", Wrap::Once, "", false},
    ClipCase{"SmgHide", Weapon::SMG, 3, Weapon::SMG, "smghide_1", Wrap::Once, "PDR Hide!", false},
    ClipCase{"CarbineFire", Weapon::Carbine, 0, Weapon::Carbine, "carbineFire", Wrap::Once, "", false},
    ClipCase{"CarbineLoop", Weapon::Carbine, 1, Weapon::Carbine, "carbineFire", Wrap::Loop, "", false},
    ClipCase{"CarbineReload", Weapon::Carbine, 2, Weapon::Carbine, "carbineReload", Wrap::Once, "", false},
    ClipCase{"CarbineHide", Weapon::Carbine, 3, Weapon::Carbine, "carbineHide", Wrap::Once, "PDR Hide!", false},
    ClipCase{"ThumperFire", Weapon::Thumper, 0, Weapon::Thumper, "thumperfire_1", Wrap::Once, "", false},
    ClipCase{"ThumperLoopKeepsItsWrap", Weapon::Thumper, 1, Weapon::Thumper, "thumperfire_1", Wrap::Default, "", false},
    ClipCase{"ThumperReload", Weapon::Thumper, 2, Weapon::Thumper, "thumperreload2", Wrap::Once, "", false},
    ClipCase{"ThumperHide", Weapon::Thumper, 3, Weapon::Thumper, "thumperHide_1", Wrap::Once, "PDR Hide!", false},
    ClipCase{"ScrifleFire", Weapon::Scrifle, 0, Weapon::Scrifle, "SCrifleFire_1", Wrap::Once, "", true},
    ClipCase{"ScrifleLoop", Weapon::Scrifle, 1, Weapon::Scrifle, "SCrifleFire_1", Wrap::Loop, "", false},
    ClipCase{"ScrifleReload", Weapon::Scrifle, 2, Weapon::Scrifle, "SCrifleReload_1", Wrap::Once, "", false},
    ClipCase{"ScrifleHidesWithTheCarbine", Weapon::Scrifle, 3, Weapon::Carbine, "carbineHide", Wrap::Once,
             "Scarifle Hide!", false}),
    [](const auto& info) { return std::string(info.param.name); });

class WeaponSounds : public DemoFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Builds a weapon model and the model that follows it, handing the second back through next.
    // The world creates both objects. The model is inactive until its clips and references are
    // set, and the next one stays inactive so that the hand-over can be seen.
    MMWeaponsSoundHandler* model(SceneObject*& next) {
        SceneObject* o = world.createObject("Model", aim);
        o->setActive(false);
        o->addComponent<SoundChannel>();
        auto* h = o->addComponent<MMWeaponsSoundHandler>();
        h->fireSfx = demoClip("demo_fire");
        h->reloadSFX = demoClip("demo_reload");
        h->readySFX = demoClip("demo_ready");
        h->muzzle.reset(world.createObject("Flash", o));
        next = world.createObject("NextModel", aim);
        next->setActive(false);
        h->nextWeaponModel.reset(next);
        h->mPlayerWeaponHandler.reset(weapons);
        o->setActive(true);
        return h;
    }
};

// Goes through fire, reload and ready in that order, with the muzzle lit by the shot and put out
// by the other two. The flag may change only the three sound counts; muzzle and hand-over must
// come out the same in both runs.
TEST_P(WeaponSounds, TheMuteFlagSilencesTheModelButNotItsMuzzleOrHandOver) {
    bool mute = GetParam();
    weapons->isMuteSFX = mute;
    SceneObject* next = nullptr;
    MMWeaponsSoundHandler* h = model(next);
    world.log().clearCaptured();
    size_t mark = audio->journalMark();
    h->TriggerFireSFX();
    EXPECT_TRUE(h->muzzle->activeSelf());
    h->TriggerReloadSFX();
    EXPECT_FALSE(h->muzzle->activeSelf());
    // Reloading has just put the muzzle out, so it is lit again to give the ready call something
    // to switch off.
    h->muzzle->setActive(true);
    h->TriggerReadySFX();
    EXPECT_FALSE(h->muzzle->activeSelf());
    EXPECT_EQ(audio->count("demo_fire", mark), mute ? 0 : 1);
    EXPECT_EQ(audio->count("demo_reload", mark), mute ? 0 : 1);
    EXPECT_EQ(audio->count("demo_ready", mark), mute ? 0 : 1);
    if (!mute) {
        // The shot was triggered first after the mark, so it is the first entry.
        auto entries = audio->entriesSince(mark);
        ASSERT_FALSE(entries.empty());
        EXPECT_NEAR(entries.front().volume, 0.2f, 1e-4f) << "the shot plays at a fifth";
    }
    h->SetNextWeapon();
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(h->gameObject().activeSelf());
    // Comparing the whole list demands exactly one error line, the one the hand-over writes, and
    // so rules out errors from the sound calls as well.
    EXPECT_EQ(world.log().capturedTexts(LogLevel::Error), std::vector<std::string>{"HERE"});
}

INSTANTIATE_TEST_SUITE_P(Menu, WeaponSounds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Muted" : "Audible"; });

}  // namespace
}  // namespace fps::test
