#pragma once
// Generation-checked handles: game code holds Ref<T>, never a raw pointer to something that can be
// destroyed. A destroyed object's slot bumps its generation, so every Ref to it tests false.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace fps {

/// Anything a Ref can point at: scene objects and components. Owns one slot in the handle table.
class Handled {
public:
    Handled();
    virtual ~Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    std::uint32_t handleIndex() const { return slotIndex_; }
    std::uint32_t handleGeneration() const;

private:
    std::uint32_t slotIndex_;
};

/// Process-wide table of live things; slots are reused with a new generation.
class HandleTable {
public:
    struct Slot {
        Handled* target = nullptr;
        std::uint32_t generation = 1;
    };
    static std::uint32_t acquire(Handled* target);
    static void release(std::uint32_t index);
    static Handled* resolve(std::uint32_t index, std::uint32_t generation) {
        auto& slots = table();
        if (index >= slots.size()) return nullptr;
        const Slot& s = slots[index];
        return s.generation == generation ? s.target : nullptr;
    }
    static std::uint32_t generation(std::uint32_t index) { return table()[index].generation; }

private:
    // Constant-initialised (vector's constructor is constexpr), so usable from any static
    // initialiser; inline so that resolving a Ref is a couple of loads, not a call.
    static std::vector<Slot>& table() { return slots_; }
    inline static std::vector<Slot> slots_;
    inline static std::vector<std::uint32_t> free_;
};

/// Weak handle that tests false once its target is destroyed or its scene unloaded.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        if (target) {
            index_ = static_cast<const Handled*>(target)->handleIndex();
            generation_ = static_cast<const Handled*>(target)->handleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::resolve(index_, generation_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }

    /// Downcast: empty when the target is not a U.
    template <class U>
    Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace fps
