/*
 * Hands out slots of the process-wide handle table: a Handled takes one when constructed and gives
 * it back when destroyed, and the slot freed last is reused first.
 */
#include "platform/Handle.h"

namespace fps {

std::uint32_t HandleTable::acquire(Handled* target) {
    auto& slots = table();
    auto& free = free_;
    if (!free.empty()) {
        std::uint32_t index = free.back();
        free.pop_back();
        // The generation stays as release left it, already bumped, so a Ref to the slot's earlier
        // holder does not match the new one.
        slots[index].target = target;
        return index;
    }
    slots.push_back(Slot{target, 1});
    return static_cast<std::uint32_t>(slots.size() - 1);
}

void HandleTable::release(std::uint32_t index) {
    Slot& s = table()[index];
    s.target = nullptr;
    // Generation 0 means "empty Ref", so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
}

Handled::Handled() : slotIndex_(HandleTable::acquire(this)) {}
Handled::~Handled() { HandleTable::release(slotIndex_); }
std::uint32_t Handled::handleGeneration() const { return HandleTable::generation(slotIndex_); }

}  // namespace fps
