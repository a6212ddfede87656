#pragma once
// Which key or mouse button does each player action, as the controls screen shows and changes it.
// Keys are named as the window library names them ("W", "Left Shift", "Escape", "Mouse1"); each
// action has one key the player picks and, for moving and running, a fixed second key (the arrows,
// Right Shift). Bindings are saved in the progress store as "Bind.<Action>" the moment they change;
// actions without a saved key use their default. Two actions on one key both fire: the screen
// shows it as a conflict rather than refusing it.
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineService.h"

namespace fps {

class ProgressStore;
class Log;

struct InputAction {
    const char* name;         ///< "Fire", "MoveForward", ...: the saved key's suffix
    const char* label;        ///< what the controls screen shows
    const char* defaultKey;
    const char* secondKey;    ///< fixed extra key, or "" for none
};

class InputBindings : public EngineService {
public:
    static constexpr const char* kKeyPrefix = "Bind.";
    /// Every action in the order the controls screen lists them.
    static const std::vector<InputAction>& actions();
    static const InputAction* action(const std::string& name);

    InputBindings(ProgressStore& store, Log& log);

    /// The key the action is on now.
    const std::string& key(const std::string& action) const;
    /// Every action a key drives (its picked key or its fixed second key).
    std::vector<std::string> actionsOn(const std::string& keyName) const;
    /// Other actions sharing this action's key; empty when it is alone.
    std::vector<std::string> conflicts(const std::string& action) const;

    /// Binds and saves at once; false with the reason for an unknown action or an empty key.
    bool set(const std::string& action, const std::string& keyName, std::string& why);
    /// Every action back to its default; the saved keys are removed.
    void resetAll();
    /// A saved key the window library does not know goes back to its default for this run (the
    /// saved text stays, so a newer build that knows it still finds it).
    void useDefaultFor(const std::string& action, const std::string& why);

    /// The controls screen waits for the next key to give this action; the window consumes it.
    void beginCapture(const std::string& action) { capturing_ = action; }
    void cancelCapture() { capturing_.clear(); }
    const std::string& capturing() const { return capturing_; }

    /// Looking up pulls the view down (mouse and pad alike). The saved choice ("Look.Invert") is
    /// read and written by the settings screens, which set it here.
    bool invertLook() const { return invertLook_; }
    void setInvertLook(bool on) { invertLook_ = on; }

    /// Counts every change, so screens redraw their rows only when something moved.
    int revision() const { return revision_; }

private:
    struct Slot {
        std::string action;
        std::string key;
    };
    Slot* slot(const std::string& action);
    const Slot* slot(const std::string& action) const;

    ProgressStore& store_;
    Log& log_;
    std::vector<Slot> slots_;
    std::string capturing_;
    int revision_ = 0;
    bool invertLook_ = false;
};

}  // namespace fps
