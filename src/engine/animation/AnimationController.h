#pragma once
// A state machine of clips driven by named parameters (bool, int, float, trigger), as a character's
// or a screen's animation controller. Each frame the animation service takes at most one transition
// whose conditions hold (triggers it used are reset), then plays the state's clip on, firing its
// events. Disabled, it freezes where it is and fires nothing. Without a controller file it still
// keeps parameters (made on first use), for code that only reads them back.
#include <map>
#include <set>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/ClipCursor.h"
#include "engine/animation/ClipPose.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class AnimationController : public Component, public AnimationPlayer {
    FPS_COMPONENT(AnimationController)
public:
    /// Playback rate; 0 holds the pose.
    float speed = 1.0f;
    /// Runs on real time, so it plays on while the game is paused.
    bool unscaledTime = false;

    /// The controller file (content/animation/NAME.json).
    const std::string& controller() const { return controllerName_; }
    void setController(const std::string& name);

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    /// Moves the parameter towards value, damped over about dampTime seconds, by a step of dt.
    void setFloat(const std::string& name, float value, float dampTime, float dt);
    float getFloat(const std::string& name) const;
    /// Set until a transition uses it (or resetTrigger).
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    /// Jumps to a state now, from its start.
    void play(const std::string& state);
    /// The current state's name ("" without a controller).
    std::string currentState() const;
    bool isInState(const std::string& state) const { return currentState() == state; }
    /// Clip lengths played in the current state.
    double normalizedTime() const { return cursor_.normalizedTime(); }

    void advanceAnimation(float scaledDt, float realDt) override;
    /// One step: a transition if one is due, then the clip plays on by dt.
    void advance(float dt);

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    struct Param {
        ParameterType type = ParameterType::Bool;
        double value = 0.0;
        float dampVelocity = 0.0f;
    };
    // Reflected forms, for messages, bindings and animation events.
    void SetTrigger(std::string name) { setTrigger(name); }
    void ResetTrigger(std::string name) { resetTrigger(name); }
    void Play(std::string state) { play(state); }

    void load();
    Param* param(const std::string& name, ParameterType type);
    const Param* find(const std::string& name) const;
    void warnOnce(const std::string& key, const std::string& text);
    bool holds(const TransitionDef& t) const;
    void enter(int state);

    std::string controllerName_;
    AnimatorPtr def_;
    std::map<std::string, Param> params_;
    int state_ = -1;
    ClipCursor cursor_;
    long entered_ = 0;  ///< counts state entries
    std::vector<ClipPose::Start> poseStart_;  ///< where relative curves' objects stood at the state's start
    bool posedAtEnd_ = false;  ///< a finished clip's last pose is set: the objects are free again
    bool registered_ = false;
    std::set<std::string> warned_;
};

}  // namespace fps
