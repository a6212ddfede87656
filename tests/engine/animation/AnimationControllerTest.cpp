/*
 * Checks AnimationController: playing clips and firing their events, moving between states by
 * parameters, posing objects by curves, and reporting faulty definitions. A test hands a JSON
 * definition to controlled(), which gives back a running controller and sets probe to the object
 * that records the events' calls. It then sets parameters and steps the world. Parameters take
 * effect in the next step and not in the call itself, so a state is read after stepping. Time runs
 * in steps of 1/60 s, which is why times are compared with a tolerance or tested a little before
 * and after the moment that matters.
 */
#include <gtest/gtest.h>

#include "AnimationTestWorld.h"

namespace fps::test {
namespace {

// The clip does not loop and no default state is named, so the controller starts in the one state
// there is and the event comes once.
const char* kOneShot = R"({
    "states": [{"name": "Idle", "clip": {"length": 3, "events": [{"time": 1.5, "operation": "Shout"}]}}]
})";

class Controllers : public AnimationFixture {};

TEST_F(Controllers, AnEventAtOneAndAHalfSecondsCallsItsOperationOnce) {
    AnimationController* c = controlled(kOneShot);
    stepSeconds(1.4);
    EXPECT_EQ(probe->shouts, 0);
    stepSeconds(0.2);
    EXPECT_EQ(probe->shouts, 1);
    ASSERT_EQ(probe->shoutTimes.size(), 1u);
    // The event fires in the step that passes 1.5 s, so the recorded time may be off by up to one
    // step.
    EXPECT_NEAR(probe->shoutTimes[0], 1.5, 1.0 / 60 + 1e-6);
    // This takes the run to 4.6 s; a looping clip would have shouted again at 3 + 1.5 = 4.5 s.
    stepSeconds(3);
    EXPECT_EQ(probe->shouts, 1) << "the clip does not loop";
    EXPECT_EQ(c->currentState(), "Idle");
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(Controllers, ADisabledControllerFreezesAndFiresNothing) {
    AnimationController* c = controlled(kOneShot);
    stepSeconds(1.0);
    c->setEnabled(false);
    stepSeconds(2.0);
    EXPECT_EQ(probe->shouts, 0);
    c->setEnabled(true);
    // The clip stands at 1.0 + 0.4 = 1.4 s here, still short of the event at 1.5. Had its clock
    // run on while disabled, it would be past 3 s.
    stepSeconds(0.4);
    EXPECT_EQ(probe->shouts, 0) << "it goes on from where it froze (1.0 s)";
    stepSeconds(0.2);
    EXPECT_EQ(probe->shouts, 1);
}

TEST_F(Controllers, AnEventThatDisablesTheControllerStopsTheRestOfTheStep) {
    // Both events fall at 0.1 s and so come due in the same step. SwitchOff is listed first, and
    // the controller has to notice that it was disabled before it goes on to Shout.
    controlled(R"({"states": [{"name": "A", "clip": {"length": 1, "events": [
        {"time": 0.1, "operation": "SwitchOff"}, {"time": 0.1, "operation": "Shout"}]}}]})");
    stepSeconds(0.5);
    EXPECT_EQ(probe->shouts, 0);
}

TEST_F(Controllers, LoopingClipsFireTheirEventsEveryRound) {
    // Events sit on both borders of the round. In 3.25 s the one at 0 comes at 0, 1, 2 and 3, the
    // one in the middle at 0.5, 1.5 and 2.5, and the one at the very end at 1, 2 and 3, so neither
    // border may swallow or repeat a call.
    controlled(R"({"states": [{"name": "Walk", "clip": {"length": 1, "loop": true, "events": [
        {"time": 0, "operation": "Count", "argument": 1},
        {"time": 0.5, "operation": "Shout"},
        {"time": 1, "operation": "Say", "argument": "step"}]}}]})");
    stepSeconds(3.25);
    EXPECT_EQ(probe->shouts, 3);
    EXPECT_EQ(probe->counted, 4) << "rounds beginning at 0, 1, 2 and 3 s";
    EXPECT_EQ(probe->said, (std::vector<std::string>{"step", "step", "step"}));
}

// Shows the forms a definition may take: a clip written inside its state or named from "clips",
// and conditions as a bare name, a negated name or a comparison. "*" stands for leaving from
// whichever state is current, and "exitTime": 1 without conditions leaves Reload once its clip has
// played through.
const char* kSoldier = R"({
    // fire while "isFire" holds, die on the trigger from wherever the soldier is
    "parameters": {"isFire": "bool", "isDie": "trigger", "reload": "trigger", "speed": "float", "ammo": "int"},
    "clips": {"Die": {"length": 2, "events": [{"time": 0, "operation": "Shout"}]}},
    "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true}},
        {"name": "Fire", "clip": {"length": 0.5, "loop": true}},
        {"name": "Reload", "clip": {"length": 0.5}},
        {"name": "Run", "clip": {"length": 1, "loop": true}},
        {"name": "Die", "clip": "Die"}
    ],
    "default": "Idle",
    "transitions": [
        {"from": "*", "to": "Die", "when": ["isDie"]},
        {"from": "Idle", "to": "Fire", "when": ["isFire"]},
        {"from": "Idle", "to": "Run", "when": ["speed > 3"]},
        {"from": "Fire", "to": "Idle", "when": ["!isFire"]},
        {"from": "Fire", "to": "Reload", "when": ["reload", "ammo == 0"]},
        {"from": "Reload", "to": "Fire", "exitTime": 1}
    ]
})";

TEST_F(Controllers, TransitionsFollowTheParameters) {
    AnimationController* c = controlled(kSoldier);
    EXPECT_EQ(c->currentState(), "Idle");
    c->setBool("isFire", true);
    step();
    EXPECT_EQ(c->currentState(), "Fire");
    c->setBool("isFire", false);
    step();
    EXPECT_EQ(c->currentState(), "Idle");
    // 2.5 lies below the limit of "speed > 3", so the controller must stay in Idle; 3.5 then takes
    // it to Run.
    c->setFloat("speed", 2.5f);
    step();
    EXPECT_EQ(c->currentState(), "Idle");
    c->setFloat("speed", 3.5f);
    step();
    EXPECT_EQ(c->currentState(), "Run");
}

TEST_F(Controllers, ATriggerIsResetOnceATransitionUsesIt) {
    AnimationController* c = controlled(kSoldier);
    c->setTrigger("isDie");
    // A trigger can be read like a bool, which shows whether it is still waiting to be used.
    EXPECT_TRUE(c->getBool("isDie"));
    step();
    EXPECT_EQ(c->currentState(), "Die");
    EXPECT_FALSE(c->getBool("isDie"));
    // One second stays inside Die's 2 s clip, whose event at time 0 fires on entry; a second shout
    // would mean the state was entered again.
    stepSeconds(1);
    EXPECT_EQ(probe->shouts, 1) << "entered once: the any-state transition does not restart Die";
}

TEST_F(Controllers, ATriggerWaitsUntilATransitionCanUseIt) {
    AnimationController* c = controlled(kSoldier);
    c->setInteger("ammo", 0);
    c->setTrigger("reload");
    step(3);
    EXPECT_TRUE(c->getBool("reload")) << "Idle has no transition on it";
    c->setBool("isFire", true);
    // One step makes one transition: although the reload trigger is already waiting, the
    // controller stops in Fire first and moves on to Reload in the following step.
    step();
    EXPECT_EQ(c->currentState(), "Fire");
    step();
    EXPECT_EQ(c->currentState(), "Reload");
    EXPECT_FALSE(c->getBool("reload"));
    // The reload clip lasts 0.5 s, and the rest leaves room for step rounding. The trigger has
    // been used up, so Fire does not lead straight back to Reload.
    stepSeconds(0.55);
    EXPECT_EQ(c->currentState(), "Fire") << "back after the reload clip's length";
}

TEST_F(Controllers, DampedFloatsApproachTheirTargetWithoutOvershoot) {
    AnimationController* c = controlled(kSoldier);
    std::vector<float> values;
    for (int i = 0; i < 30; ++i) {
        // The last two arguments are the damping time and the time that passed. The value moves
        // within the call, so no world step is needed: 30 calls of 0.1 s make 3 s, or six damping
        // times, enough to come within 0.05 of the target.
        c->setFloat("speed", 10.0f, 0.5f, 0.1f);
        values.push_back(c->getFloat("speed"));
    }
    EXPECT_GT(values[0], 0.0f);
    EXPECT_LT(values[0], 5.0f) << "damped, not set";
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
        EXPECT_LE(values[i], 10.0f);
    }
    EXPECT_NEAR(values.back(), 10.0f, 0.05f);
    c->setFloat("speed", 2.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(c->getFloat("speed"), 2.0f) << "no damping time: at once";
}

TEST_F(Controllers, UndeclaredOrMistypedParametersWarnOnceAndChangeNothing) {
    AnimationController* c = controlled(kSoldier);
    // Setting the same misspelt name twice must warn once. The third call uses a declared name
    // with the wrong type, which gives the second warning and must leave the bool as it was.
    c->setBool("isFier", true);
    c->setBool("isFier", true);
    c->setFloat("isFire", 1.0f);
    int warnings = 0;
    for (auto& l : world.log().captured()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(loggedContaining("no parameter 'isFier'"));
    EXPECT_TRUE(loggedContaining("parameter 'isFire' is a bool, not a float"));
    EXPECT_FALSE(c->getBool("isFire"));
}

TEST_F(Controllers, WithoutAControllerFileParametersAreMadeOnFirstUse) {
    SceneObject* o = world.createObject("Crosshair");
    // No definition is assigned, so there is no list of declared parameters to check against:
    // setting one creates it, there is no state to report, and nothing is logged.
    auto* c = o->addComponent<AnimationController>();
    c->setBool("isWalk", true);
    EXPECT_TRUE(c->getBool("isWalk"));
    EXPECT_EQ(c->currentState(), "");
    step(3);
    EXPECT_TRUE(world.log().captured().empty());
}

TEST_F(Controllers, UnscaledControllersPlayOnWhileTimeIsStopped) {
    AnimationController* scaled = controlled(kOneShot, "A");
    // The next controlled() call replaces probe, so the first one is kept aside here.
    EventProbe* scaledProbe = probe;
    AnimationController* real = controlled(kOneShot, "B");
    real->unscaledTime = true;
    // With a scale of 0 the world still steps but scaled time stands still; only the controller on
    // unscaled time gets past the event at 1.5 s.
    world.time().timeScale = 0.0f;
    stepSeconds(2);
    EXPECT_EQ(scaledProbe->shouts, 0);
    EXPECT_EQ(probe->shouts, 1);
    EXPECT_NEAR(scaled->normalizedTime(), 0.0, 1e-9);
}

TEST_F(Controllers, AnEventWithoutReceiverIsAWarningNamingIt) {
    controlled(R"({"states": [{"name": "A", "clip": {"length": 1, "loop": true,
                 "events": [{"time": 0.2, "operation": "Nobody"}]}}]})");
    // The event comes due three times, at 0.2, 1.2 and 2.2 s, but is reported for the first alone.
    // The message must give the operation, its time and the clip, so that the entry can be found
    // in the definition.
    stepSeconds(2.5);
    int warnings = 0;
    for (auto& l : world.log().captured())
        warnings += l.level == LogLevel::Warning && l.text.find("'Nobody' at 0.2 s of clip 'Ctl.A'") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "once, not every round";
}

TEST_F(Controllers, LoadsFromASceneFile) {
    // The library must know "Door" before the scene loads, since the component refers to it by
    // name. Its states have no clips, which is allowed, and as no default is given the first one
    // is the start.
    animation->library().addFromText("Door", R"({"states": [{"name": "Shut"}, {"name": "Open"}],
        "parameters": {"open": "bool"}, "transitions": [{"from": "Shut", "to": "Open", "when": ["open"]}]})");
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Door",
        "components": [{"class": "AnimationController", "controller": "Door"}]}]})"));
    auto* c = world.findObject("/Door")->getComponent<AnimationController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->currentState(), "Shut");
    c->setBool("open", true);
    step();
    EXPECT_EQ(c->currentState(), "Open");
}

// A child swung a quarter turn over a second by absolute keys, the object itself moved by relative ones.
const char* kCurves = R"({
    "parameters": {"go": "trigger"},
    "states": [{"name": "Still"}, {"name": "Swing", "clip": {"length": 1, "curves": [
        {"path": "Arm", "rotation": [[0, 0, 0, 0], [1, -90, 0, 0]], "position": [[0, 0, 1, 0], [0.5, 0, 2, 0]]},
        {"path": ".", "relative": true, "position": [[0, 0, 0, 0], [1, 0, 0, 3]]},
        {"path": "Missing", "position": [[0, 1, 1, 1]]}]}}],
    "transitions": [{"from": "Still", "to": "Swing", "when": ["go"]}]
})";

TEST_F(Controllers, CurvesPoseTheirObjectsAndHoldTheLastKey) {
    AnimationController* c = controlled(kCurves);
    SceneObject& self = c->gameObject();
    // The arm is created after the controller, so the path "Arm" has to be looked up later than
    // the controller's own creation.
    SceneObject* arm = world.createObject("Arm", &self);
    arm->setLocalPosition(Vec3(5, 5, 5));
    self.setPosition(Vec3(10, 0, 0));
    self.setRotation(quatFromEuler(Vec3(0, 90, 0)));
    stepSeconds(0.5);
    EXPECT_NEAR(arm->localPosition().y, 5.0f, 1e-5f) << "a state without curves leaves the pose alone";
    c->setTrigger("go");
    // The extra step is for the transition into Swing. A quarter second into the clip the arm is
    // halfway between the keys at 0 and 0.5 s, so y = 1 + 0.5 × (2 - 1) = 1.5; the tolerance
    // covers a step's movement of 2/60 ≈ 0.033.
    stepSeconds(0.25 + 1.0 / 60);
    EXPECT_NEAR(arm->localPosition().y, 1.5f, 0.05f);
    // The clip is over well before this ends, so the values below are those of the last keys: -90°
    // from the key at 1 s and a height of 2 from the key at 0.5 s.
    stepSeconds(2.0);
    EXPECT_NEAR(angleBetween(arm->localRotation(), quatFromEuler(Vec3(-90, 0, 0))), 0.0f, 0.01f);
    EXPECT_NEAR(arm->localPosition().y, 2.0f, 1e-5f) << "after its last key a curve holds";
    // Relative keys move along the object's own forward, which faces +X here.
    EXPECT_NEAR(self.position().x, 13.0f, 1e-4f);
    // Had the offset been applied along the world's axes, z would be 3 and x still 10.
    EXPECT_NEAR(self.position().z, 0.0f, 1e-4f);
    // Moves the arm by hand after the clip's end; a controller that went on writing the last key
    // would pull it back to 2.
    arm->setLocalPosition(Vec3(0, 7, 0));
    step();
    EXPECT_NEAR(arm->localPosition().y, 7.0f, 1e-5f) << "a finished clip lets go of its objects";
    EXPECT_EQ(errorCount(), 0) << "a curve naming no object is skipped";
}

// A faulty definition and the start of the message that follows the file and line. It may be cut
// short, because the log is searched for a piece of text.
struct BadDefinition {
    const char* text;
    const char* expected;
};

class BadDefinitions : public AnimationFixture, public ::testing::WithParamInterface<BadDefinition> {};

TEST_P(BadDefinitions, NameTheFileAndTheEntry) {
    animation->library().addFromText("Broken", GetParam().text);
    // Asked for only so that the definition's errors reach the log; the result itself is not used.
    animation->library().controller("Broken");
    // The line of the value at fault comes between the file and the entry (every case fits in 3 lines).
    bool found = false;
    for (int line = 1; line <= 3; ++line)
        found = found || loggedContaining("Broken.json:" + std::to_string(line) + ": " + GetParam().expected);
    EXPECT_TRUE(found) << GetParam().text;
}

// Entries are named by their path with indexes from 0, so transitions[0].when[0] is the first
// condition of the first transition. The cases cover names that lead nowhere, values of the wrong
// form, and times outside the clip or out of order, such as an event at 2 s in a clip of 1 s. The
// last text is not JSON at all, so its message has no path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDefinitions,
    ::testing::Values(
        BadDefinition{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
                      "transitions[0].to: must name a state"},
        BadDefinition{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": ["go"]}]})",
                      "transitions[0].when[0]: unknown parameter 'go'"},
        BadDefinition{R"({"parameters": {"s": "float"}, "states": [{"name": "A"}],
                         "transitions": [{"from": "A", "to": "A", "when": ["s >> 2"]}]})",
                      "transitions[0].when[0]: unknown comparison '>>'"},
        BadDefinition{R"({"parameters": {"s": "double"}, "states": [{"name": "A"}]})", "parameters.s: type must be"},
        BadDefinition{R"({"states": [{"name": "A", "clip": "Missing/Clip"}]})", "states[0].clip: no clip 'Missing/Clip'"},
        BadDefinition{R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "operation": "X"}]}}]})",
                      "states[0].clip.events[0].time: 2 is past the clip's end (1)"},
        BadDefinition{R"({"states": [{"name": "A", "clip": {"length": 1, "curves": [{"path": "X", "rotation": [[2, 0, 0, 0]]}]}}]})",
                      "states[0].clip.curves[0].rotation[0]: time 2 is outside the clip (0 to 1)"},
        BadDefinition{R"({"states": [{"name": "A", "clip": {"length": 1, "curves": [{"path": "X", "position": [[0.5, 0, 0, 0], [0.2, 1, 0, 0]]}]}}]})",
                      "states[0].clip.curves[0].position[1]: keys must come in time order"},
        BadDefinition{R"({"states": [{"name": "A", "clip": {"length": 1, "curves": [{"path": "X", "position": [[0, 1, 2]]}]}}]})",
                      "states[0].clip.curves[0].position[0]: must be [time, x, y, z] in numbers"},
        BadDefinition{R"({"states": [{"name": "A", "clip": {"length": 1, "curves": [{"rotation": [[0, 0, 0, 0]]}]}}]})",
                      "states[0].clip.curves[0]: a curve needs a \"path\""},
        BadDefinition{R"({"states": [{"name": "A"}], "default": "B"})", "default: must name one of the states"},
        BadDefinition{R"({"states": []})", "states: must be a list of at least one state"},
        BadDefinition{R"({"states": [{"name": "A"}], "stats": 1})", "stats: unknown key"},
        BadDefinition{R"({"states": [)", "invalid JSON"}));

}  // namespace
}  // namespace fps::test
