/*
 * Plays one named clip at a time for a component. The clips come from the library files listed in
 * the clips field, and a ClipCursor holds the position, which the animation service moves on each
 * frame while the component is registered with it. Starting, stopping and stepping share the
 * cursor, the playing_ flag and the started_ counter, which tells a step in progress that an event
 * handler has started another clip.
 */
#include "engine/animation/ClipAnimation.h"

#include "engine/animation/AnimationEvents.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ClipAnimation)

// Data keys: clips (list of file names under content/animation), clip (the default clip's name),
// playAutomatically (true), wrapMode ("default" | "once" | "loop"), unscaledTime (false), speed (1).
// Operations: Play(name), Stop().
void ClipAnimation::reflect(ClassBuilder<ClipAnimation>& c) {
    c.field("clips", &ClipAnimation::clips)
        .field("clip", &ClipAnimation::clip)
        .field("playAutomatically", &ClipAnimation::playAutomatically)
        .field("unscaledTime", &ClipAnimation::unscaledTime)
        .field("speed", &ClipAnimation::speed)
        .property<std::string>("wrapMode", &ClipAnimation::wrapModeName, &ClipAnimation::setWrapModeName)
        .op("Play", &ClipAnimation::Play)
        .op("Stop", &ClipAnimation::Stop);
}

void ClipAnimation::setWrapMode(WrapMode mode) {
    wrap_ = mode;
    if (cursor_.clip()) cursor_.setLoop(loops(*cursor_.clip()));
}

std::string ClipAnimation::wrapModeName() const {
    switch (wrap_) {
        case WrapMode::Once: return "once";
        case WrapMode::Loop: return "loop";
        default: return "default";
    }
}

void ClipAnimation::setWrapModeName(const std::string& name) {
    if (name == "once") setWrapMode(WrapMode::Once);
    else if (name == "loop") setWrapMode(WrapMode::Loop);
    else if (name == "default") setWrapMode(WrapMode::Default);
    else logError(describe() + ": wrapMode '" + name + "' must be \"default\", \"once\" or \"loop\"");
}

bool ClipAnimation::loops(const AnimationClip& c) const {
    return wrap_ == WrapMode::Loop || (wrap_ == WrapMode::Default && c.loop);
}

void ClipAnimation::load() {
    loaded_.clear();
    // Noted before the early returns, so a load that finds nothing is not repeated by lookup until
    // the list itself changes.
    loadedFrom_ = clips;
    if (clips.empty()) return;
    AnimationService* svc = world().service<AnimationService>();
    if (!svc) {
        logWarning(describe() + ": no animation service: clips not loaded");
        return;
    }
    for (const std::string& file : clips) {
        std::vector<ClipPtr> found = svc->library().clips(file);
        if (found.empty()) logError(describe() + ": no clips in '" + file + "'");
        loaded_.insert(loaded_.end(), found.begin(), found.end());
    }
}

ClipPtr ClipAnimation::lookup(const std::string& name) {
    // Code may fill the list after the component came to life.
    if (clips != loadedFrom_ && alive()) load();
    // Clips keep the order of the file list, so when two files hold the same name the earlier one
    // wins.
    for (const ClipPtr& c : loaded_)
        if (c->name == name) return c;
    return nullptr;
}

bool ClipAnimation::play() { return play(clip); }

bool ClipAnimation::play(const std::string& name) {
    ClipPtr c = lookup(name);
    if (!c) {
        if (warned_.insert("clip:" + name).second) logWarning(describe() + ": no clip '" + name + "'");
        return false;
    }
    if (playing_ && cursor_.clip() == c) {
        cursor_.setLoop(loops(*c));
        return true;
    }
    cursor_ = ClipCursor(c, loops(*c));
    ++started_;
    playing_ = true;
    return true;
}

void ClipAnimation::stop() {
    playing_ = false;
    // A fresh cursor rewinds to 0 but keeps the clip, so playingClip still names it after a stop.
    if (cursor_.clip()) cursor_ = ClipCursor(cursor_.clip(), cursor_.loop());
}

bool ClipAnimation::isPlaying(const std::string& name) const {
    return playing_ && cursor_.clip() && cursor_.clip()->name == name;
}

std::string ClipAnimation::playingClip() const { return cursor_.clip() ? cursor_.clip()->name : std::string(); }

// Speed scales the step: 0.02 s at speed 2 moves the clip by 0.04 s. The cursor clamps a negative
// step to 0, so a negative speed holds the clip where it is.
void ClipAnimation::advance(float dt) {
    if (!playing_ || !isActiveAndEnabled()) return;
    // Held by value, since a handler may put another clip in cursor_ while this clip's event is
    // still being handled.
    ClipPtr c = cursor_.clip();
    long round = started_;
    // An event may start another clip: the rest of this one's step is void then.
    cursor_.advance(double(dt) * double(speed), [&](const AnimationEvent& e) {
        return sendAnimationEvent(*this, *c, e, warned_) && started_ == round && playing_;
    });
    if (started_ == round && cursor_.finished()) playing_ = false;
}

void ClipAnimation::advanceAnimation(float scaledDt, float realDt) { advance(unscaledTime ? realDt : scaledDt); }

void ClipAnimation::onCreated() { load(); }

void ClipAnimation::onActivated() {
    if (!registered_)
        if (AnimationService* s = world().service<AnimationService>()) {
            s->add(*this);
            registered_ = true;
        }
    // playing_ survives deactivation, so a clip interrupted that way goes on from where it was,
    // while one that ended or was stopped starts again from 0.
    if (playAutomatically && !clip.empty() && !playing_) play();
}

void ClipAnimation::onDeactivated() {
    if (!registered_) return;
    registered_ = false;
    if (AnimationService* s = world().service<AnimationService>()) s->remove(*this);
}

// The registered_ flag makes this a no-op when the component was already deactivated.
void ClipAnimation::onDestroyed() { onDeactivated(); }

}  // namespace fps
