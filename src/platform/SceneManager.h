#pragma once
// Scenes are files in content/scenes/, listed in build order by content/scenes/build.json (index 0
// is the boot scene). Loads switch at the end of the frame; async loads report progress 0 … 0.9 while
// the file is read and parsed, then 1 and done when the new scene has replaced the old.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/EngineService.h"

namespace fps {

class World;
class SceneObject;
struct SceneDocument;
struct SceneParseJob;

/// A pending asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The scene is unknown or its file could not be read: the load will never be done.
    bool failed() const { return failed_; }
    /// Neither done nor failed: a switch is still on its way.
    bool inFlight() const { return !done_ && !failed_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    long startFrame_ = 0;
    /// A frame's end has waited for the worker (counted frames wait once).
    bool waited_ = false;
    /// What the worker hands over: the parsed file, or null and the error the main thread logs.
    std::shared_ptr<SceneParseJob> job_;
};
using AsyncOperationRef = std::shared_ptr<AsyncOperation>;

class SceneManager {
public:
    /// How the end of a frame meets an asynchronous load whose worker is not done.
    enum class LoadPacing {
        /// Simulated time (tests, scripts, headless and screenshot runs), where frames take no real
        /// time: the first frame's end waits for the worker, at most kParseWaitSeconds, so a run
        /// repeats exactly. A worker slower than that is left to finish while frames go on.
        CountedFrames,
        /// Real-time play in the window: the frame loop never waits; the load counts its frames
        /// from the first frame's end that finds the worker done.
        RealTime,
    };
    static constexpr double kParseWaitSeconds = 10.0;
    /// Reads and parses one scene file on a worker; a test may slow it down.
    using DocumentReader = std::function<std::shared_ptr<SceneDocument>(const std::string& path, std::string& error)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void setLoadPacing(LoadPacing pacing) { pacing_ = pacing; }
    LoadPacing loadPacing() const { return pacing_; }
    /// How long a counted frame waits for a worker (kParseWaitSeconds unless a test shortens it).
    void setParseWaitLimit(double seconds) { parseWaitSeconds_ = seconds; }
    /// Replaces the reader the workers use (null restores the scene file reader).
    void setDocumentReader(DocumentReader reader);

    /// Where content lives; reads scenes/build.json. Returns false (and logs) when it is unusable.
    bool setContentDir(const std::string& dir);
    const std::string& contentDir() const { return contentDir_; }

    /// Switches at the end of the current frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Reads and parses on a worker thread; switches at the end of a later frame. In real time the
    /// frame loop never waits for the worker: each frame's end looks whether it is done.
    AsyncOperationRef loadSceneAsync(const std::string& name);
    /// A switch is on its way: a load this frame, or an asynchronous load not done yet. Loading
    /// screens check it, so taps on two screens' buttons start one load, not two.
    bool loadPending() const { return pendingSync_.has_value() || !asyncOps_.empty(); }
    /// Switches right now (scenario scripts, start-up). Returns false when the scene is unknown.
    /// Like every switch, it drops the asynchronous loads on their way.
    bool loadSceneNow(const std::string& name);
    /// Loads a scene document from text (tests); replaces the open scene now.
    bool loadSceneFromText(const std::string& name, const std::string& text);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    const SceneSettings& settings() const { return settings_; }
    /// Changes one setting of the open scene until the next load replaces them all (a part of the
    /// scene carrying its own sky, say). Services read at load (the navigation mesh's) do not see it.
    void setSetting(const std::string& key, Value value) { settings_[key] = std::move(value); }
    void eraseSetting(const std::string& key) { settings_.erase(key); }
    const std::vector<std::string>& buildOrder() const { return build_; }
    int buildIndexOf(const std::string& name) const;
    bool hasScene(const std::string& name) const;

    /// Templates from content/templates/NAME.json, cached; null (and a logged error) if missing.
    TemplateRef templateByName(const std::string& name);
    /// Registers a template built from text (tests).
    TemplateRef addTemplateFromText(const std::string& name, const std::string& text);

    /// Frame step 7: performs a pending switch.
    void applyPending();

private:
    std::shared_ptr<SceneDocument> readScene(const std::string& name) const;
    /// Replaces the open scenes; every asynchronous load still on its way except `arriving` is
    /// dropped, or it would replace this scene when it arrives.
    void switchTo(const std::string& name, const std::shared_ptr<SceneDocument>& doc,
                  const AsyncOperationRef& arriving = nullptr);
    /// Joins the workers that have finished (the join returns at once).
    void reapWorkers();

    World& world_;
    std::string contentDir_;
    std::vector<std::string> build_;
    std::string activeName_;
    int activeIndex_ = -1;
    SceneSettings settings_;
    std::optional<std::string> pendingSync_;
    /// Oldest first: a load arrives only after every load started before it.
    std::vector<AsyncOperationRef> asyncOps_;
    /// Worker threads with the job each one fills; joined once done, the rest on destruction.
    std::vector<std::pair<std::thread, std::shared_ptr<SceneParseJob>>> workers_;
    std::map<std::string, TemplateRef> templates_;
    LoadPacing pacing_ = LoadPacing::CountedFrames;
    double parseWaitSeconds_ = kParseWaitSeconds;
    DocumentReader reader_;
};

}  // namespace fps
