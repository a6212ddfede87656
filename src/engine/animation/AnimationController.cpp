/*
 * Plays a state machine of clips, using a definition that load() takes from the animation
 * service's library. Setters write params_ by name; advanceAnimation() picks the clock and calls
 * advance(), which tests transitions against those values through holds(), enters a new state if
 * one is due, then moves cursor_ on, sending events and applying curves. enter() is the one way
 * into a state: it resets the cursor and pose data and raises entered_, by which advance() notices
 * that an event changed the state under it. The component is on the service's list between
 * onActivated() and onDeactivated().
 */
#include "engine/animation/AnimationController.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/ClipPose.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(AnimationController)

// Data keys: controller (file name under content/animation, "" = parameters only), speed (1),
// unscaledTime (false). Operations: SetTrigger(name), ResetTrigger(name), Play(state).
void AnimationController::reflect(ClassBuilder<AnimationController>& c) {
    // The controller name needs a setter because a new name has to load its definition. The two
    // plain fields are read afresh on each step, so writing them directly is enough.
    c.property<std::string>("controller", &AnimationController::controller, &AnimationController::setController)
        .field("speed", &AnimationController::speed)
        .field("unscaledTime", &AnimationController::unscaledTime)
        .op("SetTrigger", &AnimationController::SetTrigger)
        .op("ResetTrigger", &AnimationController::ResetTrigger)
        .op("Play", &AnimationController::Play);
}

namespace {
const char* typeName(ParameterType t) {
    switch (t) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Int: return "int";
        case ParameterType::Float: return "float";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

void AnimationController::setController(const std::string& name) {
    // Setting the same name again does nothing once its definition is loaded, so the running state
    // is not restarted. After a failed load def_ is null and the same name tries again. While
    // alive() is false only the name is stored, and onCreated() loads it.
    if (name == controllerName_ && (def_ || name.empty())) return;
    controllerName_ = name;
    if (alive()) load();
}

void AnimationController::warnOnce(const std::string& key, const std::string& text) {
    // Keys carry a prefix such as "missing:" or "type:", so one parameter name can be warned about
    // once for each kind of mistake. The set also holds the keys of sendAnimationEvent().
    if (warned_.insert(key).second) logWarning(describe() + ": " + text);
}

void AnimationController::load() {
    def_ = nullptr;
    state_ = -1;
    cursor_ = ClipCursor();
    if (controllerName_.empty()) return;
    AnimationService* svc = world().service<AnimationService>();
    if (!svc) {
        warnOnce("service", "no animation service: controller '" + controllerName_ + "' not loaded");
        return;
    }
    def_ = svc->library().controller(controllerName_);
    if (!def_) {
        logError(describe() + ": no animation controller '" + controllerName_ + "'");
        return;
    }
    // Values set before the definition arrived, or under the previous controller, survive if the
    // type matches; others start from the declared initial value. A bool set to true before
    // loading stays true, while an int entry declared here as a float is replaced.
    for (const ParameterDef& p : def_->parameters) {
        auto it = params_.find(p.name);
        if (it == params_.end() || it->second.type != p.type) params_[p.name] = Param{p.type, p.initial, 0.0f};
    }
    enter(def_->defaultState);
}

const AnimationController::Param* AnimationController::find(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

// With a definition loaded, an unknown name is a mistake: it warns and gives null, which makes the
// setters do nothing. Without one, the parameter is created with the type of the setter that first
// used it, and a later setter of another type is refused.
AnimationController::Param* AnimationController::param(const std::string& name, ParameterType type) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        if (def_) {
            warnOnce("missing:" + name, "no parameter '" + name + "' in controller '" + controllerName_ + "'");
            return nullptr;
        }
        return &(params_[name] = Param{type, 0.0, 0.0f});
    }
    if (it->second.type != type) {
        warnOnce("type:" + name, fmt::format("parameter '{}' is a {}, not a {}", name, typeName(it->second.type),
                                             typeName(type)));
        return nullptr;
    }
    return &it->second;
}

void AnimationController::setBool(const std::string& name, bool value) {
    if (Param* p = param(name, ParameterType::Bool)) p->value = value ? 1.0 : 0.0;
}
// The getters use find(), so they neither create a parameter nor warn, and they convert whatever
// type is stored: a float of 2.7 reads as 2 through getInteger() and as true here.
bool AnimationController::getBool(const std::string& name) const {
    const Param* p = find(name);
    return p && p->value != 0.0;
}
void AnimationController::setInteger(const std::string& name, int value) {
    if (Param* p = param(name, ParameterType::Int)) p->value = value;
}
int AnimationController::getInteger(const std::string& name) const {
    const Param* p = find(name);
    return p ? int(p->value) : 0;
}
void AnimationController::setFloat(const std::string& name, float value) {
    if (Param* p = param(name, ParameterType::Float)) {
        p->value = value;
        // A direct set is a jump, so the speed left by earlier damped calls is cleared; otherwise
        // the next damped call would start with it.
        p->dampVelocity = 0.0f;
    }
}
void AnimationController::setFloat(const std::string& name, float value, float dampTime, float dt) {
    Param* p = param(name, ParameterType::Float);
    if (!p) return;
    if (dampTime <= 0.0f) {
        p->value = value;
        p->dampVelocity = 0.0f;
        return;
    }
    p->value = smoothDamp(float(p->value), value, p->dampVelocity, dampTime, dt);
}
float AnimationController::getFloat(const std::string& name) const {
    const Param* p = find(name);
    return p ? float(p->value) : 0.0f;
}
void AnimationController::setTrigger(const std::string& name) {
    if (Param* p = param(name, ParameterType::Trigger)) p->value = 1.0;
}
void AnimationController::resetTrigger(const std::string& name) {
    if (Param* p = param(name, ParameterType::Trigger)) p->value = 0.0;
}
bool AnimationController::hasParameter(const std::string& name) const { return find(name) != nullptr; }

void AnimationController::play(const std::string& state) {
    int i = def_ ? def_->stateIndex(state) : -1;
    if (i < 0) {
        warnOnce("state:" + state, "no state '" + state + "'");
        return;
    }
    enter(i);
}

std::string AnimationController::currentState() const {
    return def_ && state_ >= 0 ? def_->states[size_t(state_)].name : std::string();
}

// Needs a loaded definition and a valid index, as neither is checked here. entered_ goes up even
// when the state is entered again from itself, a change that comparing state_ would miss. Clearing
// poseStart_ makes relative curves measure from where the objects stand now.
void AnimationController::enter(int state) {
    state_ = state;
    ++entered_;
    const ClipPtr& clip = def_->states[size_t(state)].clip;
    cursor_ = ClipCursor(clip, clip && clip->loop);
    posedAtEnd_ = false;
    poseStart_.clear();
}

// Exit time counts clip lengths played: 0.8 on a 2 s clip is due from 1.6 s. The small margin
// keeps rounding in the summed steps from delaying it by another step.
bool AnimationController::holds(const TransitionDef& t) const {
    // A state without a clip has nothing to wait for.
    if (t.hasExitTime && cursor_.clip() && cursor_.normalizedTime() + 1e-6 < t.exitTime) return false;
    for (const ConditionDef& c : t.conditions) {
        const Param* p = find(def_->parameters[size_t(c.parameter)].name);
        double v = p ? p->value : 0.0;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0.0; break;
            case ConditionMode::IfNot: ok = v == 0.0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimationController::advance(float dt) {
    if (!def_ || state_ < 0 || !isActiveAndEnabled()) return;
    // Any-state transitions first, then the current state's, in file order; one per step.
    const TransitionDef* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const TransitionDef& t : def_->transitions) {
            // Pass 0 looks only at any-state transitions, pass 1 only at those leaving the current
            // state. An any-state transition into the current state is skipped unless allowed, or
            // a bool that stays true would restart the state on every step.
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            if (t.from == -1 && t.to == state_ && !t.canTransitionToSelf) continue;
            if (holds(t)) {
                taken = &t;
                break;
            }
        }
    if (taken) {
        // Only the triggers of the taken transition are used up; a trigger that another transition
        // waits for stays set.
        for (const ConditionDef& c : taken->conditions) {
            const ParameterDef& p = def_->parameters[size_t(c.parameter)];
            if (p.type == ParameterType::Trigger) params_[p.name].value = 0.0;
        }
        enter(taken->to);
    }
    // The local pointer keeps the clip alive while its events run, since an event that enters
    // another state replaces cursor_.
    ClipPtr clip = cursor_.clip();
    if (!clip) return;
    // The rates multiply: a step of 0.02 s at speed 2 in a state of speed 0.5 moves the clip by
    // 0.02 s.
    double step = double(dt) * double(speed) * double(def_->states[size_t(state_)].speed);
    long round = entered_;
    // An event may switch the state (or the controller off): the rest of this clip's step is void then.
    cursor_.advance(step, [&](const AnimationEvent& e) {
        return sendAnimationEvent(*this, *clip, e, warned_) && entered_ == round;
    });
    // A finished clip holds its last pose; its curves were applied the step it ended.
    if (entered_ == round && !clip->curves.empty() && !posedAtEnd_) {
        ClipPose::apply(gameObject(), *clip, cursor_.time(), poseStart_);
        posedAtEnd_ = cursor_.finished();
    }
}

void AnimationController::advanceAnimation(float scaledDt, float realDt) { advance(unscaledTime ? realDt : scaledDt); }

void AnimationController::onCreated() { load(); }

void AnimationController::onActivated() {
    // The flag keeps the component from being added twice. If there is no service yet it stays
    // false, so the next activation tries again.
    if (registered_) return;
    if (AnimationService* s = world().service<AnimationService>()) {
        s->add(*this);
        registered_ = true;
    }
}

void AnimationController::onDeactivated() {
    if (!registered_) return;
    registered_ = false;
    if (AnimationService* s = world().service<AnimationService>()) s->remove(*this);
}

// Takes the component off the service's list if it is still there; after an earlier deactivation
// this does nothing.
void AnimationController::onDestroyed() { onDeactivated(); }

}  // namespace fps
