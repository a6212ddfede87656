#pragma once
// Items waiting for a due time on one clock (scaled or real seconds), kept so that taking the due
// ones touches only them: a wheel of 1/512 s slots spanning 8 s, and a heap for anything later.
// Routines and delayed calls wait in these; a frame costs the slots it passes, not the waiters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fps {

template <class T>
class TimerWheel {
public:
    struct Item {
        double due;
        std::uint64_t order;  ///< ties go to the item added first
        T value;
    };

    /// Adds an item; a due time already past is taken at the next takeDue.
    void add(double due, T value) {
        if (slots_.empty()) slots_.resize(kSlots);
        Item item{due, nextOrder_++, std::move(value)};
        const double tick = std::floor(due * kTicksPerSecond);  // exact: a power of two
        if (!(tick < double(cursor_ + kSlots))) {
            far_.push_back(std::move(item));
            std::push_heap(far_.begin(), far_.end(), Later{});
        } else {
            slot(tick < double(cursor_) ? cursor_ : std::int64_t(tick)).push_back(std::move(item));
        }
        ++size_;
    }

    /// Moves every item with due <= limit into out, in (due, order) order. The clock never goes back.
    void takeDue(double limit, std::vector<Item>& out) {
        // A clock past the ticks an int64 holds (a huge time scale, an infinite time) stops at the
        // last tick: converting it would be undefined, and every item is due by then anyway.
        const double lt = std::min(std::floor(limit * kTicksPerSecond), kMaxTick);
        const std::int64_t now = lt > double(cursor_) ? std::int64_t(lt) : cursor_;
        if (size_ == 0) {
            cursor_ = now;
            return;
        }
        const size_t first = out.size();
        // Slots before now's hold nothing later than limit; now's slot is checked item by item.
        const std::int64_t end = std::min(now, cursor_ + kSlots);
        // Slots come out in due order; only the few items of one slot need sorting.
        auto sortFrom = [&out](size_t from) {
            std::sort(out.begin() + long(from), out.end(), [](const Item& a, const Item& b) { return Later{}(b, a); });
        };
        for (std::int64_t t = cursor_; t < end; ++t) {
            auto& s = slot(t);
            if (s.empty()) continue;
            const size_t from = out.size();
            for (Item& i : s) out.push_back(std::move(i));
            s.clear();
            sortFrom(from);
        }
        if (now < cursor_ + kSlots) {
            auto& s = slot(now);
            const size_t from = out.size();
            size_t kept = 0;
            for (size_t k = 0; k < s.size(); ++k) {
                if (s[k].due <= limit) {
                    out.push_back(std::move(s[k]));
                } else {
                    if (kept != k) s[kept] = std::move(s[k]);
                    ++kept;
                }
            }
            s.resize(kept);
            sortFrom(from);
        }
        cursor_ = now;
        // Anything still in the far heap is later than every slot: popped in order, it goes last.
        while (!far_.empty() && far_.front().due <= limit) out.push_back(popFar());
        while (!far_.empty() && std::floor(far_.front().due * kTicksPerSecond) < double(cursor_ + kSlots)) {
            Item i = popFar();
            slot(std::int64_t(std::floor(i.due * kTicksPerSecond))).push_back(std::move(i));
        }
        size_ -= out.size() - first;
    }

    /// Drops the items for which gone(value) holds.
    template <class Pred> void removeIf(Pred gone) {
        size_t n = far_.size();
        auto dropFrom = [&](std::vector<Item>& v) {
            v.erase(std::remove_if(v.begin(), v.end(), [&](const Item& i) { return gone(i.value); }), v.end());
        };
        for (auto& s : slots_) {
            n += s.size();
            dropFrom(s);
        }
        dropFrom(far_);
        std::make_heap(far_.begin(), far_.end(), Later{});
        size_t left = far_.size();
        for (auto& s : slots_) left += s.size();
        size_ -= n - left;
    }

    /// Every item, in no particular order.
    template <class F> void forEach(F f) {
        for (auto& s : slots_)
            for (Item& i : s) f(i.value);
        for (Item& i : far_) f(i.value);
    }

    size_t size() const { return size_; }
    void clear() {
        for (auto& s : slots_) s.clear();
        far_.clear();
        size_ = 0;
    }

private:
    // 1/512 s slots hold a handful of items each at game rates; 4096 of them span 8 s.
    static constexpr double kTicksPerSecond = 512.0;
    static constexpr std::int64_t kSlots = 4096;
    /// The last tick the cursor takes: far below the int64 limit, so cursor + kSlots cannot overflow.
    static constexpr double kMaxTick = 4611686018427387904.0;  // 2^62

    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    std::vector<Item>& slot(std::int64_t tick) { return slots_[size_t(tick & (kSlots - 1))]; }
    Item popFar() {
        std::pop_heap(far_.begin(), far_.end(), Later{});
        Item i = std::move(far_.back());
        far_.pop_back();
        return i;
    }

    std::vector<std::vector<Item>> slots_;  ///< slot of tick t holds items due in [t, t+1) / 512 s
    std::vector<Item> far_;                 ///< due 8 s or more past the cursor: a min-heap
    std::int64_t cursor_ = 0;               ///< first tick not yet taken in full
    std::uint64_t nextOrder_ = 1;
    size_t size_ = 0;
};

}  // namespace fps
