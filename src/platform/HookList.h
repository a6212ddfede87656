#pragma once
// A list of subscribers to one hook, called in the order they subscribed. Each subscription is a
// HookConnection its owner keeps: when the connection goes (its owner destroyed, the world that
// holds the list torn down), the subscriber is out. A connection may outlive its list; it then does
// nothing. Kits declare their hooks with it and the game subscribes, so neither includes the other.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fps {

/// One subscription to a HookList; move-only. Destroying it (or disconnect()) takes the subscriber
/// out of the list, at once for every call that starts after.
class HookConnection {
public:
    HookConnection() = default;
    HookConnection(const HookConnection&) = delete;
    HookConnection& operator=(const HookConnection&) = delete;
    HookConnection(HookConnection&& other) noexcept
        : list_(std::move(other.list_)), remove_(std::exchange(other.remove_, nullptr)), id_(other.id_) {}
    HookConnection& operator=(HookConnection&& other) noexcept {
        if (this != &other) {
            disconnect();
            list_ = std::move(other.list_);
            remove_ = std::exchange(other.remove_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    ~HookConnection() { disconnect(); }

    /// Takes the subscriber out; does nothing when it is out already or its list has gone.
    void disconnect() {
        if (auto list = list_.lock(); list && remove_) remove_(list.get(), id_);
        list_.reset();
        remove_ = nullptr;
    }
    /// The subscriber is still in a list that still exists.
    bool connected() const { return remove_ && !list_.expired(); }

private:
    template <class... Args> friend class HookList;
    using Remove = void (*)(void* list, std::uint64_t id);
    HookConnection(std::weak_ptr<void> list, Remove remove, std::uint64_t id)
        : list_(std::move(list)), remove_(remove), id_(id) {}

    std::weak_ptr<void> list_;
    Remove remove_ = nullptr;
    std::uint64_t id_ = 0;
};

/// The subscribers of one hook with the arguments Args (references let a subscriber change what the
/// kit goes on with, and each later subscriber sees the change).
template <class... Args>
class HookList {
public:
    using Hook = std::function<void(Args...)>;

    HookList() : slots_(std::make_shared<Slots>()) {}
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    /// Adds a subscriber after the ones already there; it stays while the returned connection lives.
    /// One added while the hook is being called is first called on the next call.
    [[nodiscard]] HookConnection subscribe(Hook hook) {
        std::uint64_t id = ++slots_->lastId;
        slots_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(hook), true}));
        ++slots_->live;
        return HookConnection(std::weak_ptr<void>(slots_), &HookList::remove, id);
    }

    /// Calls every subscriber in subscription order. One taken out during the call (by itself or by
    /// an earlier one) is not called after that.
    void operator()(Args... args) const {
        // Held for the call: a subscriber may end whatever owns the list.
        std::shared_ptr<Slots> slots = slots_;
        Calling calling(*slots);
        const size_t count = slots->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries sit behind pointers: a subscriber that subscribes another cannot move the
            // function that is running.
            Entry& entry = *slots->entries[i];
            if (entry.live && entry.hook) entry.hook(args...);
        }
    }

    /// No subscriber (the kits then do their own default).
    bool empty() const { return slots_->live == 0; }
    size_t size() const { return slots_->live; }

private:
    struct Entry {
        std::uint64_t id;
        Hook hook;
        bool live;
    };
    struct Slots {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t lastId = 0;
        size_t live = 0;
        int depth = 0;          // calls under way (a subscriber may call the hook again)
        bool pendingErase = false;
    };
    // Removed entries are only marked while a call runs (the running function must stay alive) and
    // are dropped when the outermost call ends.
    struct Calling {
        explicit Calling(Slots& s) : slots(s) { ++slots.depth; }
        ~Calling() {
            if (--slots.depth == 0 && slots.pendingErase) {
                std::erase_if(slots.entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
                slots.pendingErase = false;
            }
        }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;
        Slots& slots;
    };

    static void remove(void* list, std::uint64_t id) {
        Slots& slots = *static_cast<Slots*>(list);
        for (size_t i = 0; i < slots.entries.size(); ++i) {
            Entry& entry = *slots.entries[i];
            if (entry.id != id || !entry.live) continue;
            entry.live = false;
            --slots.live;
            if (slots.depth > 0) slots.pendingErase = true;
            else slots.entries.erase(slots.entries.begin() + std::ptrdiff_t(i));
            return;
        }
    }

    std::shared_ptr<Slots> slots_;
};

}  // namespace fps
