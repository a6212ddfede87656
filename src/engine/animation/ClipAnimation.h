#pragma once
// Legacy clip animation: a set of named clips, one playing at a time, once or looping, firing its
// events. The wrap mode, when set, overrides the clips' own loop flags, also for the clip playing.
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/ClipCursor.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ClipAnimation : public Component, public AnimationPlayer {
    FPS_COMPONENT(ClipAnimation)
public:
    enum class WrapMode { Default, Once, Loop };

    /// Files under content/animation whose clips this animation plays (a clip file or a clip set).
    std::vector<std::string> clips;
    /// The clip play() without a name plays, and the one played on activation.
    std::string clip;
    bool playAutomatically = true;
    bool unscaledTime = false;
    float speed = 1.0f;

    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode mode);
    /// "default", "once" or "loop" (data files).
    std::string wrapModeName() const;
    void setWrapModeName(const std::string& name);

    /// Plays the default clip.
    bool play();
    /// Plays the named clip from its start; the clip already playing goes on where it is.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const;
    /// The clip playing (or last played); "" if none.
    std::string playingClip() const;
    /// Seconds into the current round of the clip.
    double clipTime() const { return cursor_.time(); }
    bool hasClip(const std::string& name) { return lookup(name) != nullptr; }

    void advanceAnimation(float scaledDt, float realDt) override;
    void advance(float dt);

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    bool Play(std::string name) { return play(name); }
    void Stop() { stop(); }

    void load();
    ClipPtr lookup(const std::string& name);
    bool loops(const AnimationClip& c) const;

    std::vector<ClipPtr> loaded_;
    std::vector<std::string> loadedFrom_;
    ClipCursor cursor_;
    long started_ = 0;
    bool playing_ = false;
    bool registered_ = false;
    WrapMode wrap_ = WrapMode::Default;
    std::set<std::string> warned_;
};

}  // namespace fps
