// Keys and mouse buttons as a desktop player presses them: `key`, `key-hold`, `key-release` send
// the window's events through the window's own route (DesktopInput), and `bind` rebinds an action
// as the controls screen does. @Input reads the focus, the capture and the bindings back.
#include <SDL2/SDL.h>

#include <set>
#include <string>

#include "app/script/ScenarioCommands.h"
#include "app/script/ScenarioRunner.h"
#include "engine/render/DesktopInput.h"
#include "engine/render/InputMapper.h"
#include "engine/render/InterfaceState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiService.h"
#include "platform/EngineService.h"
#include "platform/InputBindings.h"
#include "platform/ScriptRoots.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

namespace {

using Spec = ScriptArgSpec;
using Kind = ScriptArgKind;

/// The scripted keyboard and mouse: one per world, made on first use.
class ScriptedDesktop : public EngineService {
public:
    explicit ScriptedDesktop(World& world) : input(world, state, DesktopInput::Mode::Scripted) {}
    /// The capture follows the game between key commands too (a pause, a resume, a scene change).
    void onFrame(World&, float) override { input.afterEvents(); }
    // Must stay declared above input: members are built in declaration order, and the constructor
    // hands state to input.
    InterfaceState state;
    DesktopInput input;
    // Keys the script has pressed and not yet released. send uses the set to drop repeated events
    // and to work out the shift modifiers.
    std::set<SDL_Scancode> held;
    std::set<int> heldButtons;
};

// Finds the service by its type and adds it when the world has none, so held keys last from one
// command to the next within a world.
ScriptedDesktop& desktopOf(World& world) {
    if (auto* d = world.service<ScriptedDesktop>()) return *d;
    return world.addService(std::make_unique<ScriptedDesktop>(world));
}

// Returns the button number 1 to 5, or 0 for a name that is not a mouse button. "Mouse3" gives 3,
// SDL's right button, while "Mouse0" and "Mouse12" give 0 and are then looked up as key names.
int mouseButton(const std::string& name) {
    if (name.size() == 6 && name.rfind("Mouse", 0) == 0 && name[5] >= '1' && name[5] <= '5') return name[5] - '0';
    return 0;
}

// Shared by the key commands and bind, so both accept the same names. SDL returns
// SDL_SCANCODE_UNKNOWN for a name it does not recognise.
bool knownKey(const std::string& name, std::string& why) {
    if (mouseButton(name) || SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN) return true;
    why = "unknown key '" + name + "' (key names such as Escape, Return, Tab, Down, F, R, \"Left Shift\", or Mouse1 … Mouse5)";
    return false;
}

bool checkKey(ScriptLine& line, std::string& why) { return knownKey(line.args[0].text(), why); }

bool checkBind(ScriptLine& line, std::string& why) {
    if (!InputBindings::action(line.args[0].text())) {
        why = "unknown action '" + line.args[0].text() + "' (";
        for (const InputAction& a : InputBindings::actions()) why += std::string(a.name) + " ";
        // Each action name was added with a space after it, so the last space is turned into the
        // closing bracket.
        why.back() = ')';
        return false;
    }
    return knownKey(line.args[1].text(), why);
}

// Sends one press or release, and only when it changes what is held. The held sets are updated
// before the event goes out.
void send(ScriptedDesktop& d, const std::string& name, bool down) {
    // Zeroed, so fields not set below, such as the key repeat count, go out as 0.
    SDL_Event e{};
    if (int b = mouseButton(name)) {
        // A press of a held button and a release of one that is not held both stop here.
        if (down == (d.heldButtons.count(b) > 0)) return;  // already so: the window sends no second event
        if (down) d.heldButtons.insert(b);
        else d.heldButtons.erase(b);
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(b);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // At the centre of the reference screen: on the crosshair, where a captured mouse points.
        e.button.x = int(UiService::kDefaultWidth / 2);
        e.button.y = int(UiService::kDefaultHeight / 2);
        e.button.clicks = 1;
    } else {
        SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (down == (d.held.count(code) > 0)) return;
        if (down) d.held.insert(code);
        else d.held.erase(code);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        // Read after the held set has changed, as the modifiers include the key itself: pressing
        // Left Shift carries KMOD_LSHIFT and releasing it does not.
        Uint16 mod = 0;
        if (d.held.count(SDL_SCANCODE_LSHIFT)) mod |= KMOD_LSHIFT;
        if (d.held.count(SDL_SCANCODE_RSHIFT)) mod |= KMOD_RSHIFT;
        e.key.keysym.mod = mod;
    }
    d.input.handle(e);
}

// Handles all three key commands. A plain key is a press and a release within one command, while
// key-hold leaves out the release and key-release the press.
void key(ScenarioRunner& r, const ScriptLine& line) {
    ScriptedDesktop& d = desktopOf(r.world());
    const std::string& name = line.args[0].text();
    d.input.afterEvents();  // the capture as it stands now, before the press
    // If key-hold already holds this key, a plain key command sends no second press, only the
    // release.
    if (line.command != "key-release") send(d, name, true);
    if (line.command != "key-hold") send(d, name, false);
    // Runs again because the press may have changed what the capture depends on, such as opening a
    // menu.
    d.input.afterEvents();
    // Ends the input frame with a step of zero seconds, so the command itself takes no game time.
    d.input.endFrame(0.0f);
}

void bind(ScenarioRunner& r, const ScriptLine& line) {
    auto* bindings = r.world().service<InputBindings>();
    if (!bindings) { r.fail(line, "no input bindings service"); return; }
    std::string why;
    // set can still refuse a pair that passed checkBind, and its reason then becomes the command's
    // failure.
    if (!bindings->set(line.args[0].text(), line.args[1].text(), why)) r.fail(line, why);
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Adds the fields scripts read under @Input. Each one looks its service up at the moment of
// reading, and a missing service gives a plain default instead of an error.
void addInputRoot() {
    ScriptRoots& roots = ScriptRoots::instance();
    roots.add("Input", {"focus", [](World& w) {
                            Button* b = UiFocus::focused(w);
                            return Value(b ? b->gameObject().path() : std::string());
                        }, {}});
    // Looks for the scripted desktop without making one, so this reads false until a key command
    // has created it.
    roots.add("Input", {"mouseCaptured", [](World& w) {
                            auto* d = w.service<ScriptedDesktop>();
                            return Value(d && d->input.mouseCaptured());
                        }, {}});
    // Without a TouchInput service this reads "touch". Any kind other than Touch and Pad reads
    // "keyboard".
    roots.add("Input", {"lastInput", [](World& w) {
                            auto* t = w.service<TouchInput>();
                            InputKind k = t ? t->lastInput() : InputKind::Touch;
                            return Value(std::string(k == InputKind::Touch ? "touch" : k == InputKind::Pad ? "pad" : "keyboard"));
                        }, {}});
    roots.add("Input", {"capturing", [](World& w) {
                            auto* b = w.service<InputBindings>();
                            return Value(b ? b->capturing() : std::string());
                        }, {}});
    for (const InputAction& a : InputBindings::actions()) {
        // Copied into a string that the two lambdas capture by value, since they run long after
        // this loop has ended.
        const std::string action = a.name;
        // Field names are built from the action name: an action called Fire would give keyFire and
        // conflictsFire.
        roots.add("Input", {"key" + action, [action](World& w) {
                                auto* b = w.service<InputBindings>();
                                return Value(b ? b->key(action) : std::string());
                            }, {}});
        roots.add("Input", {"conflicts" + action, [action](World& w) {
                                auto* b = w.service<InputBindings>();
                                return Value(b ? joined(b->conflicts(action)) : std::string());
                            }, {}});
    }
}

}  // namespace

void addKeyCommands(ScenarioCommands& table) {
    table.add({"key", "key NAME", {Spec::of(Kind::Word)}, 0, checkKey, key});
    table.add({"key-hold", "key-hold NAME", {Spec::of(Kind::Word)}, 0, checkKey, key});
    table.add({"key-release", "key-release NAME", {Spec::of(Kind::Word)}, 0, checkKey, key});
    table.add({"bind", "bind ACTION KEY", {Spec::of(Kind::Word), Spec::of(Kind::Word)}, 0, checkBind, bind});
    addInputRoot();
}

}  // namespace fps
