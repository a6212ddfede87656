/*
 * Holds the picked key of each action in slots_, one slot per entry of the action table and in the
 * same order. The constructor fills the slots from the store, and lookups scan them linearly. set
 * and resetAll change the store together with the slots, while useDefaultFor changes only the
 * slot; all three raise revision_.
 */
#include "platform/InputBindings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fps {

// Built on first use and never changed, so the pointers that action() hands out stay valid.
const std::vector<InputAction>& InputBindings::actions() {
    static const std::vector<InputAction> list = {
        {"MoveForward", "MOVE FORWARD", "W", "Up"},
        {"MoveBack", "MOVE BACK", "S", "Down"},
        {"MoveLeft", "MOVE LEFT", "A", "Left"},
        {"MoveRight", "MOVE RIGHT", "D", "Right"},
        {"Fire", "FIRE", "Mouse1", ""},
        {"Reload", "RELOAD", "R", ""},
        {"Run", "RUN", "Left Shift", "Right Shift"},
        {"Crouch", "CROUCH", "C", ""},
        {"Jump", "JUMP", "Space", ""},
        {"Inventory", "INVENTORY", "Tab", ""},
        {"Grenade", "GRENADE", "G", ""},
        {"HealthKit", "HEALTH KIT", "H", ""},
        {"PickUp", "HOLD TO PICK UP", "E", ""},
        {"NextWeapon", "NEXT WEAPON", "Q", ""},
        {"Shop", "WEAPON SHOP", "B", ""},
        {"Pause", "PAUSE", "Escape", ""},
    };
    return list;
}

const InputAction* InputBindings::action(const std::string& name) {
    for (const InputAction& a : actions())
        if (name == a.name) return &a;
    return nullptr;
}

InputBindings::InputBindings(ProgressStore& store, Log& log) : store_(store), log_(log) {
    for (const InputAction& a : actions()) {
        const std::string saved = std::string(kKeyPrefix) + a.name;
        std::string key = a.defaultKey;
        // A missing key takes the default silently, an empty saved one with a warning. Other text
        // is taken as it is, so an unknown key name stays in the slot until something replaces it.
        if (store_.hasKey(saved)) {
            std::string value = store_.getString(saved);
            if (value.empty()) log_.warning("saved key " + saved + " is empty; using " + key);
            else key = value;
        }
        slots_.push_back({a.name, key});
    }
}

InputBindings::Slot* InputBindings::slot(const std::string& action) {
    for (Slot& s : slots_)
        if (s.action == action) return &s;
    return nullptr;
}

const InputBindings::Slot* InputBindings::slot(const std::string& action) const {
    return const_cast<InputBindings*>(this)->slot(action);
}

// The reference points into the slot, so a later set() shows through it; an unknown action gets a
// shared empty string.
const std::string& InputBindings::key(const std::string& action) const {
    static const std::string none;
    const Slot* s = slot(action);
    return s ? s->key : none;
}

std::vector<std::string> InputBindings::actionsOn(const std::string& keyName) const {
    std::vector<std::string> out;
    for (const Slot& s : slots_) {
        const InputAction* a = action(s.action);
        // The last test keeps an empty keyName from matching the actions whose second key is "".
        // With the default keys, "Up" gives MoveForward through its second key.
        if (s.key == keyName || (a && keyName == a->secondKey && *a->secondKey)) out.push_back(s.action);
    }
    return out;
}

std::vector<std::string> InputBindings::conflicts(const std::string& action) const {
    std::vector<std::string> out = actionsOn(key(action));
    std::erase(out, action);
    return out;
}

bool InputBindings::set(const std::string& action, const std::string& keyName, std::string& why) {
    Slot* s = slot(action);
    if (!s) {
        why = "no action named " + action;
        return false;
    }
    if (keyName.empty()) {
        why = "an empty key name for " + action;
        return false;
    }
    // Reached only once both checks pass: a refused call leaves the slot, the store, the capture
    // and revision_ as they were.
    s->key = keyName;
    store_.setString(std::string(kKeyPrefix) + action, keyName);
    capturing_.clear();
    ++revision_;
    return true;
}

void InputBindings::resetAll() {
    for (Slot& s : slots_) {
        // The lookup cannot give null here, since the slots were made from the same table.
        s.key = action(s.action)->defaultKey;
        store_.deleteKey(std::string(kKeyPrefix) + s.action);
    }
    capturing_.clear();
    ++revision_;
}

void InputBindings::useDefaultFor(const std::string& action, const std::string& why) {
    Slot* s = slot(action);
    if (!s) return;
    // Qualified because the parameter hides the method of the same name.
    const char* def = InputBindings::action(action)->defaultKey;
    log_.warning("saved key " + std::string(kKeyPrefix) + action + ": " + why + "; using " + def);
    s->key = def;
    ++revision_;
}

}  // namespace fps
