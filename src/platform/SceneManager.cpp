/*
 * Loads scenes and templates from JSON text and switches the world from one scene to the next.
 * Queued loads only leave a note (pendingSync_ or an entry in asyncOps_), and applyPending acts on
 * it later, so the current scene stays intact until then. Immediate loads skip the queue, but both
 * routes end in switchTo, which unloads, builds and runs the hooks. Async parsing happens on
 * worker threads that share nothing with the manager except a SceneParseJob. Templates are parsed
 * once and kept by name.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/BuildList.h"
#include "platform/ContentFile.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneFile.h"
#include "platform/World.h"

namespace fps {

/// Filled by a worker thread, read by the main thread once `done` is set.
struct SceneParseJob {
    // The release store here and the acquire loads elsewhere order the plain fields: a thread that
    // sees true also sees the final doc and error. Neither may be read before that.
    std::atomic<bool> done{false};
    std::shared_ptr<SceneDocument> doc;
    std::string error;
    std::mutex mutex;
    std::condition_variable finished;

    void finish() {
        {
            // Setting the flag under the mutex closes the gap between a waiter testing the flag
            // and going to sleep. Without the lock, the notification could fall into that gap and
            // the waiter would sleep until its timeout.
            std::lock_guard lock(mutex);
            done.store(true, std::memory_order_release);
        }
        finished.notify_all();
    }
    // Returns true at once if the job is already done, and false if the time runs out first. The
    // predicate also absorbs spurious wakeups.
    bool waitFor(double seconds) {
        std::unique_lock lock(mutex);
        return finished.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return done.load(std::memory_order_acquire); });
    }
};

SceneManager::SceneManager(World& world) : world_(world) { setDocumentReader(nullptr); }

void SceneManager::setDocumentReader(DocumentReader reader) {
    // A null reader restores the normal file reader, so reader_ can always be called.
    reader_ = reader ? std::move(reader) : DocumentReader(readSceneDocument);
}

SceneManager::~SceneManager() {
    // The reader never waits on a FIFO or a device, so a worker still running ends with its parse.
    for (auto& [thread, job] : workers_) thread.join();
}

bool SceneManager::setContentDir(const std::string& dir) {
    contentDir_ = dir;
    // Cleared before reading, so a failed read leaves an empty build order, not the one from the
    // previous directory.
    build_.clear();
    std::string path = dir + "/scenes/build.json";
    std::string text, error;
    if (!readContentFile(path, text, error)) {
        world_.log().error(error + " (no build order)");
        return false;
    }
    return BuildList::parse(text, path, build_, world_.log());
}

// Returns the first match if a name is listed twice, and -1 for a scene outside the build order.
int SceneManager::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return int(i);
    return -1;
}

bool SceneManager::hasScene(const std::string& name) const {
    // A name no file can have is unknown, not a file-system error.
    if (!isUsableContentName(name)) return false;
    std::error_code ec;
    // The error_code overload reports a file-system failure as false instead of throwing.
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
    // Only one name is held: a second call before applyPending replaces the first.
    pendingSync_ = name;
}

void SceneManager::loadScene(int buildIndex) {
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
        // The caller gets an operation already marked failed, not null. It never enters asyncOps_,
        // so applyPending doesn't see it.
        op->failed_ = true;
        return op;
    }
    std::string path = contentDir_ + "/scenes/" + name + ".json";
    auto job = std::make_shared<SceneParseJob>();
    // The worker only reads and parses; errors are logged on the main thread (the log is not
    // thread-safe), and the main thread never waits for it.
    try {
        // The reader and path are copied and the job is shared, so the worker is unaffected by a
        // later setDocumentReader or by its operation being dropped.
        std::thread worker([job, path, reader = reader_]() {
            try {
                job->doc = reader(path, job->error);
            } catch (const std::exception& e) {
                // An exception leaving a thread function would end the process, so it becomes a
                // null document plus a message, which applyPending logs.
                job->doc = nullptr;
                job->error = path + ": cannot be read: " + e.what();
            }
            job->finish();
        });
        // The thread is kept apart from the operation because a dropped load still has a thread
        // that must be joined.
        workers_.emplace_back(std::move(worker), job);
    } catch (const std::system_error& e) {
        world_.log().error("cannot load scene '" + name + "': no worker thread (" + e.what() + ")");
        op->failed_ = true;
        return op;
    }
    op->job_ = std::move(job);
    asyncOps_.push_back(op);
    return op;
}

void SceneManager::reapWorkers() {
    // Joins as part of the test, since destroying a joinable thread terminates the program. With
    // done set, the worker has almost nothing left to run, so the join is short.
    auto finished = [](auto& worker) {
        if (!worker.second->done.load(std::memory_order_acquire)) return false;
        worker.first.join();
        return true;
    };
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(), finished), workers_.end());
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

void SceneManager::switchTo(const std::string& name, const std::shared_ptr<SceneDocument>& doc,
                            const AsyncOperationRef& arriving) {
    // Every load still on its way is superseded: the new scene replaces all open scenes, and a load
    // arriving later would throw away the scene that just came, whichever way it came.
    for (auto& other : asyncOps_) {
        if (other == arriving) continue;
        other->failed_ = true;
        world_.log().warning("scene load '" + other->scene_ + "' dropped: '" + name + "' arrived first");
    }
    asyncOps_.clear();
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
    // Async loads: parsed (progress 0.9) at the end of the first frame that finds the worker done,
    // then switched two frames later, so a loading bar is drawn full for a frame before the scene
    // changes. Loads arrive in the order they started.
    const long now = world_.time().frameCount;
    for (auto& op : asyncOps_) {
        // waited_ limits this to one wait per operation, of at most parseWaitSeconds_. After a
        // timeout the load carries on and is polled like the others.
        if (pacing_ == LoadPacing::CountedFrames && !op->waited_) {
            op->waited_ = true;
            if (!op->job_->waitFor(parseWaitSeconds_))
                world_.log().warning(fmt::format("scene load '{}' still reading after {} s: frames go on without it",
                                                 op->scene_, parseWaitSeconds_));
        }
        // The progress test lets this run once per load; otherwise startFrame_ would move forward
        // every frame and the switch would never come. A worker found done at frame 10 is held at
        // frames 10 and 11 and switched at 12.
        if (op->progress_ < 0.9f && op->job_->done.load(std::memory_order_acquire)) {
            op->progress_ = 0.9f;
            op->startFrame_ = now;
        }
    }
    reapWorkers();
    if (pendingSync_) {
        std::string name = *pendingSync_;
        // Name copied and request cleared before the switch, so a loadScene call made by a hook
        // during it stays queued for the next applyPending.
        pendingSync_.reset();
        if (auto doc = readScene(name)) switchTo(name, doc);
        return;
    }
    if (asyncOps_.empty()) return;
    // Only the oldest load is considered, so a later one that parsed faster still waits behind it.
    AsyncOperationRef ready = asyncOps_.front();
    if (ready->progress_ < 0.9f || now < ready->startFrame_ + 2) return;
    // Taken out of the list before switchTo, which marks what is left there as failed. If the
    // document turns out null, the other loads stay queued.
    asyncOps_.erase(asyncOps_.begin());
    std::shared_ptr<SceneDocument> doc = std::move(ready->job_->doc);
    if (!doc) {
        ready->failed_ = true;
        world_.log().error("scene '" + ready->scene_ + "' could not be loaded: " + ready->job_->error);
        return;
    }
    // Set before the switch, so hooks that look at the operation already see it complete.
    ready->progress_ = 1.0f;
    ready->done_ = true;
    switchTo(ready->scene_, doc, ready);
}

// Only successes are cached: after a failure, the next call for that name tries the file again.
TemplateRef SceneManager::templateByName(const std::string& name) {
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
    // Replaces any template cached under this name, and templateByName then returns this one
    // without looking for a file.
    templates_[name] = t;
    return t;
}

}  // namespace fps
