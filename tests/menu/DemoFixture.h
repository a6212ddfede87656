/*
 * Builds by hand the part of the menu that the demo fight needs, so tests can run it without
 * loading a scene. Services come first, then the clip library, then the objects that use them.
 * Objects whose components act on activation are created inactive, wired, and only then switched
 * on. The manager is the exception: it is left off, and a test activates it after setting its own
 * fields. The raw pointers are shortcuts to objects created in the fixture's world.
 */
#pragma once
// A world for the menu's demo skirmish: animation, audio (null device, journal), physics, a sound
// board with its death and headshot cues, and a soldier whose weapons play the demo's clip names.
#include <memory>
#include <string>

#include "audio/SoundHandlerScript.h"
#include "engine/animation/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/physics/PhysicsWorld.h"
#include "menu/MMActionManagerScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {

// Makes a short clip whose name is what the journal counts. 800 samples at 8000 per second last
// 0.1 s, and the constant 0.1 keeps it from being silent.
inline ClipRef demoClip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(800, 0.1f);
    return c;
}

class DemoFixture : public WorldFixture {
protected:
    DemoFixture() {
        animation = &world.addService(std::make_unique<AnimationService>(world, "/nonexistent"));
        audio = &world.addService(std::make_unique<AudioService>(world));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        std::string clips;
        for (const char* n : {"PDRfire", "PDRreload", "PDRhide", "smgfire_1", "smgreload_1", "smghide_1", "carbineFire",
                              "carbineReload", "carbineHide", "thumperfire_1", "thumperreload2", "thumperHide_1",
                              "SCrifleFire_1", "SCrifleReload_1"})
            clips += std::string(clips.empty() ? "" : ",") + "\"" + n + "\": {\"length\": 0.5}";
        animation->library().addFromText("DemoWeapons", "{\"clips\": {" + clips + "}}");

        SceneObject* b = world.createObject("Board");
        // Off until its channels and cues are in place, so that activation finds them set.
        b->setActive(false);
        board = b->addComponent<SoundHandlerScript>();
        board->otherSource = world.createObject("Effects", b)->addComponent<SoundChannel>();
        board->bgSource = world.createObject("Music", b)->addComponent<SoundChannel>();
        board->dieSFX = {demoClip("sfx_die")};
        board->headshotSFX = demoClip("sfx_headshot");
        b->setActive(true);
        world.store().setFloat("sound", 1.0f);

        soldier = world.createObject("Soldier");
        soldier->setTag("Player");
        aim = world.createObject("Aim", soldier);
        // The weapon handler sits on this object, which stays off until all five weapon slots and
        // the muzzle list are filled.
        aim->setActive(false);
        weapons = aim->addComponent<MMPlayerWeaponHandler>();
        const char* names[5] = {"PDR", "SMG", "Thumper", "Carbine", "Scrifle"};
        // Runs parallel to names: entry i of both must mean the same weapon. Pointers to the
        // handler's own references let the loop fill them in place.
        Ref<ClipAnimation>* slots[5] = {&weapons->pdrAnimation, &weapons->smgAnimator, &weapons->thumperAnim,
                                        &weapons->carbineAnimator, &weapons->scrifleAniamtor};
        for (int i = 0; i < 5; ++i) {
            SceneObject* w = world.createObject(names[i], aim);
            auto* clip = w->addComponent<ClipAnimation>();
            // Must match the library name registered above, or the weapon finds none of its clips.
            clip->clips = {"DemoWeapons"};
            // Nothing plays by itself, so a playing clip in a test was started by the call under
            // test.
            clip->playAutomatically = false;
            slots[i]->reset(clip);
        }
        aimMuzzle = world.createObject("AimMuzzle", aim);
        // The weapon handler and the manager have separate muzzles. Keeping them as different
        // objects lets a test tell which of the two lists a call switched off.
        weapons->weaponsMuzzle = {Ref<SceneObject>(aimMuzzle)};
        aim->setActive(true);

        SceneObject* m = world.createObject("Manager");
        m->setActive(false);
        manager = m->addComponent<MMActionManagerScript>();
        muzzle = world.createObject("Muzzle");
        manager->weaponsMuzzles = {Ref<SceneObject>(muzzle)};
        agent = soldier->addComponent<NavAgent>();
        manager->agent.reset(agent);
        // Sine goes to x and cosine to z, so a yaw of 0 looks along +z and point i lies at yaw 40
        // × i. Point 2 is at about (9.85, 0, 1.74), which is 80 degrees. The spacing makes each
        // index recognisable from the aim's yaw alone.
        for (int i = 0; i < 8; ++i) {
            SceneObject* p = world.createObject("Look" + std::to_string(i));
            // Look points round the soldier: point i at i × 40 degrees, 10 m away.
            float a = glm::radians(40.0f * float(i));
            p->setPosition(Vec3(std::sin(a) * 10.0f, 0.0f, std::cos(a) * 10.0f));
            manager->playerLookAtPoint.emplace_back(p);
        }
    }

    AnimationService* animation = nullptr;
    AudioService* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    SoundHandlerScript* board = nullptr;
    SceneObject* soldier = nullptr;
    SceneObject* aim = nullptr;
    SceneObject* aimMuzzle = nullptr;
    SceneObject* muzzle = nullptr;
    MMPlayerWeaponHandler* weapons = nullptr;
    MMActionManagerScript* manager = nullptr;  ///< its object is still inactive: set fields, then activate
    NavAgent* agent = nullptr;
};

}  // namespace fps::test
