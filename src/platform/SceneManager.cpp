/*
 * Turns load requests into scene switches and keeps a cache of templates by name. loadScene and
 * loadSceneAsync just record a request, which applyPending carries out later, while loadSceneNow
 * and loadSceneFromText switch before they return. These paths meet in switchTo, which takes a
 * document that has already parsed, so a file that fails to parse leaves the open scene alone.
 * setContentDir has to run first, because file paths start from contentDir_ and loads by index
 * read build_.
 */
#include "platform/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/BuildList.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneFile.h"
#include "platform/World.h"

namespace fps {

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

bool SceneManager::setContentDir(const std::string& dir) {
    contentDir_ = dir;
    // Cleared before the file is opened, so after a failed read no old build order remains and a
    // load by index reports 0 scenes.
    build_.clear();
    std::string path = dir + "/scenes/build.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        world_.log().error(path + ": cannot be read (no build order)");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return BuildList::parse(ss.str(), path, build_, world_.log());
}

int SceneManager::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return int(i);
    // switchTo stores this -1 as activeIndex_ when the scene is not part of the build order.
    return -1;
}

bool SceneManager::hasScene(const std::string& name) const {
    // A name no file can have is unknown, not a file-system error.
    if (!isUsableContentName(name)) return false;
    // With an error_code, exists returns false on a file-system error instead of throwing, so the
    // scene then counts as unknown.
    std::error_code ec;
    return std::filesystem::exists(contentDir_ + "/scenes/" + name + ".json", ec);
}

std::shared_ptr<SceneDocument> SceneManager::readScene(const std::string& name) const {
    std::string error;
    auto doc = readSceneDocument(contentDir_ + "/scenes/" + name + ".json", error);
    if (!doc) world_.log().error(error);
    return doc;
}

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        world_.log().error("cannot load scene '" + name + "': no such scene in " + contentDir_ + "/scenes");
        return;
    }
    // Replaces an earlier request that is still waiting, so the last known name wins. An unknown
    // name has returned above and leaves the earlier request in place.
    pendingSync_ = name;
}

void SceneManager::loadScene(int buildIndex) {
    // With three scenes, 0 to 2 pass, while -1 and 3 are logged and ignored.
    if (buildIndex < 0 || buildIndex >= int(build_.size())) {
        world_.log().error(fmt::format("cannot load scene with build index {}: the build has {} scenes", buildIndex,
                                       build_.size()));
        return;
    }
    loadScene(build_[size_t(buildIndex)]);
}

AsyncOperationRef SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->startFrame_ = world_.time().frameCount;
    if (!hasScene(name)) {
        world_.log().error("cannot load scene '" + name + "': no such scene in " + contentDir_ + "/scenes");
        // The caller gets an operation even for an unknown scene. It is not queued, so it does not
        // make loadPending true.
        op->failed_ = true;
        return op;
    }
    std::string path = contentDir_ + "/scenes/" + name + ".json";
    // The worker only parses; errors are logged on the main thread (the log is not thread-safe).
    op->parsed_ = std::async(std::launch::async, [path]() {
                      std::string error;
                      auto doc = readSceneDocument(path, error);
                      return std::make_pair(doc, error);
                  }).share();
    // The list keeps call order, which decides between loads that become ready in the same frame.
    asyncOps_.push_back(op);
    return op;
}

bool SceneManager::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        world_.log().error("cannot load scene '" + name + "': no such scene in " + contentDir_ + "/scenes");
        return false;
    }
    auto doc = readScene(name);
    if (!doc) return false;
    switchTo(name, doc);
    return true;
}

bool SceneManager::loadSceneFromText(const std::string& name, const std::string& text) {
    std::string error;
    auto doc = parseSceneDocument(name + ".json", text, error);
    if (!doc) {
        world_.log().error(error);
        return false;
    }
    switchTo(name, doc);
    return true;
}

void SceneManager::switchTo(const std::string& name, const std::shared_ptr<SceneDocument>& doc) {
    // Must come before setCurrentSceneId, while the current id still names the old scene.
    world_.unloadScene(world_.currentSceneId());
    int id = world_.nextSceneId();
    world_.setCurrentSceneId(id);
    activeName_ = name;
    activeIndex_ = buildIndexOf(name);
    settings_ = sceneDocumentSettings(world_, *doc);
    // Build everything first, then run the hooks object by object in file order.
    world_.awaken(buildSceneDocument(world_, *doc, nullptr));
    for (auto& s : world_.services()) s->onSceneLoaded(world_, settings_);
}

void SceneManager::applyPending() {
    // Async loads: parsed by the end of the frame they started in (progress 0.9), then switched two
    // frames later, so a loading bar is drawn full for a frame before the scene changes. The frames
    // are counted, not timed, so headless runs repeat exactly.
    std::shared_ptr<SceneDocument> asyncDoc;
    AsyncOperationRef ready;
    const long now = world_.time().frameCount;
    for (auto& op : asyncOps_) {
        if (op->progress_ < 0.9f) {
            // Blocks until the worker has finished, so the frame of the switch does not depend on
            // how fast the file is read.
            if (op->parsed_.valid()) op->parsed_.wait();
            op->progress_ = 0.9f;
            // The count restarts here: a load first seen at frame 10 is ready from frame 12 on.
            op->startFrame_ = now;
        } else if (!ready && now >= op->startFrame_ + 2) {
            ready = op;
        }
    }
    if (pendingSync_) {
        // The name is copied and the request reset before the switch, so a loadScene call made by
        // a hook during the switch is kept for the next applyPending. Async loads stay queued
        // meanwhile.
        std::string name = *pendingSync_;
        pendingSync_.reset();
        if (auto doc = readScene(name)) switchTo(name, doc);
        return;
    }
    if (ready) {
        auto [doc, error] = ready->parsed_.get();
        asyncDoc = doc;
        // Removed before the outcome is checked: a failed load is not tried again and the others
        // stay queued, and after a success the loop below does not mark this one as failed.
        asyncOps_.erase(std::remove(asyncOps_.begin(), asyncOps_.end(), ready), asyncOps_.end());
        if (!asyncDoc) {
            ready->failed_ = true;
            world_.log().error("scene '" + ready->scene_ + "' could not be loaded: " + error);
            return;
        }
        ready->progress_ = 1.0f;
        ready->done_ = true;
        // The other loads are superseded: the new scene replaces all open scenes, and switching
        // again a frame later would throw away the scene that just arrived.
        for (auto& other : asyncOps_) {
            other->failed_ = true;
            world_.log().warning("scene load '" + other->scene_ + "' dropped: '" + ready->scene_ + "' arrived first");
        }
        // Emptied before switchTo, so an async load started by a hook of the new scene is not
        // thrown away.
        asyncOps_.clear();
        switchTo(ready->scene_, asyncDoc);
    }
}

TemplateRef SceneManager::templateByName(const std::string& name) {
    // The cache is searched before the name is checked or a file is read. Failures are not cached,
    // so the next call for that name tries the file again.
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    std::string error;
    if (!isUsableContentName(name)) {
        world_.log().error("no template '" + name + "': not a usable template name");
        return nullptr;
    }
    auto doc = readSceneDocument(contentDir_ + "/templates/" + name + ".json", error);
    if (!doc) {
        world_.log().error("no template '" + name + "': " + error);
        return nullptr;
    }
    auto t = std::make_shared<ObjectTemplate>(name, doc);
    templates_[name] = t;
    return t;
}

TemplateRef SceneManager::addTemplateFromText(const std::string& name, const std::string& text) {
    std::string error;
    auto doc = parseSceneDocument(name + ".json", text, error);
    if (!doc) {
        world_.log().error(error);
        return nullptr;
    }
    auto t = std::make_shared<ObjectTemplate>(name, doc);
    // Takes the place of a cached template of this name, and templateByName then returns it
    // without reading a file.
    templates_[name] = t;
    return t;
}

}  // namespace fps
