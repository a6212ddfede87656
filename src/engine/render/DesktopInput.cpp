#include "engine/render/DesktopInput.h"

#include "engine/render/InputMapper.h"
#include "engine/render/InterfaceInput.h"
#include "engine/render/InterfaceState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiService.h"
#include "engine/view/Camera.h"
#include "platform/InputBindings.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

namespace {

bool isBackName(const std::string& name) {
    for (const char* n : DesktopInput::kBackButtonNames)
        if (name == n) return true;
    return false;
}

/// A picker or modal that closes itself: an active panel with a Hide operation that is not a
/// prompt the game insists on (one that stays open until a saved key is set).
Component* closablePanel(SceneObject& obj) {
    for (auto& c : obj.components()) {
        if (c->destroyed() || !c->enabled() || !c->classInfo().operation("Hide")) continue;
        const FieldInfo* insist = c->classInfo().field("openWhileZero");
        const Value v = insist ? insist->get(*c) : Value();
        const std::string* key = v.as<std::string>();
        if (!key || key->empty()) return c.get();
    }
    return nullptr;
}

/// The frontmost way back: the last back button or closable panel in draw order.
struct BackTarget {
    Button* button = nullptr;
    Component* panel = nullptr;
};

void findBack(SceneObject& obj, BackTarget& found) {
    if (!obj.activeInHierarchy()) return;
    if (obj.parent() && closablePanel(obj)) found = {nullptr, closablePanel(obj)};
    if (isBackName(obj.name()))
        if (Button* b = obj.getComponent<Button>(); b && b->enabled() && b->usable()) found = {b, nullptr};
    for (SceneObject* c : obj.children()) findBack(*c, found);
}

}  // namespace

DesktopInput::DesktopInput(World& world, InterfaceState& state, Mode mode)
    : world_(world), mode_(mode), ui_(std::make_unique<InterfaceInput>(state)) {
    TouchInput* touch = world.service<TouchInput>();
    static Time noTime;
    static TouchInput nowhere(noTime);
    mapper_ = std::make_unique<InputMapper>(touch ? *touch : nowhere);
    auto* bindings = world.service<InputBindings>();
    mapper_->setBindings(bindings);
    // A saved key this build cannot read would leave its action dead: use the default instead.
    if (bindings)
        for (const InputAction& a : InputBindings::actions())
            if (!InputMapper::isKeyName(bindings->key(a.name)))
                bindings->useDefaultFor(a.name, "'" + bindings->key(a.name) + "' is not a key name");
    mapper_->setQuietIdleAxes(mode == Mode::Scripted);
}

DesktopInput::~DesktopInput() = default;

void DesktopInput::setViewport(int ww, int wh, int dw, int dh) {
    mapper_->setViewport(ww, wh, dw, dh);
    ui_->setViewport(ww, wh, dw, dh);
}

void DesktopInput::beginFrame() { mapper_->beginFrame(); }
void DesktopInput::endFrame(float dt) { mapper_->endFrame(dt); }
bool DesktopInput::mouseCaptured() const { return mapper_->mouseCaptured(); }

bool DesktopInput::playing() const {
    return world_.time().timeScale >= kPausedTimeScale && Camera::main(const_cast<World&>(world_));
}

bool DesktopInput::inMission() const { return playing() && InterfaceInput::pauseButtonShown(world_); }

void DesktopInput::focusLost() {
    mapper_->releaseAll();
    mapper_->setMouseCaptured(false);
    resumeCapture_ = awaitingPause_ = false;
    ui_->cancel();
}

bool DesktopInput::bindKey(const SDL_Event& e) {
    auto* bindings = world_.service<InputBindings>();
    if (!bindings || bindings->capturing().empty()) return false;
    std::string name;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            bindings->cancelCapture();
            return true;
        }
        name = InputMapper::keyName(e.key.keysym.scancode);
    } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
        name = InputMapper::mouseButtonName(e.button.button);
    } else {
        return e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEBUTTONUP;
    }
    std::string why;
    if (!bindings->set(bindings->capturing(), name, why)) world_.log().warning("rebinding: " + why);
    return true;
}

bool DesktopInput::menuKey(const SDL_KeyboardEvent& k) {
    // The keyboard works the menus while no mission is being played, and only when they have
    // something to focus; otherwise the keys stay game controls.
    if (mapper_->mouseCaptured() || inMission()) return false;
    if (auto* ui = world_.service<UiService>(); !ui || UiFocus::order(world_, ui->screenWidth(), ui->screenHeight()).empty())
        return false;
    bool down = k.type == SDL_KEYDOWN;
    switch (k.keysym.scancode) {
        case SDL_SCANCODE_TAB:
            if (down) UiFocus::move(world_, (k.keysym.mod & KMOD_SHIFT) ? -1 : 1);
            return true;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_RIGHT:
            if (down) UiFocus::move(world_, 1);
            return true;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_LEFT:
            if (down) UiFocus::move(world_, -1);
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (down && !k.repeat) UiFocus::press(world_);
            return true;
        default:
            return false;
    }
}

void DesktopInput::handle(const SDL_Event& e) {
    if (bindKey(e)) return;
    bool mouseEvent = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                      e.type == SDL_MOUSEWHEEL;
    // With the mouse captured the pointer is the crosshair, not the interface's.
    if (!(mouseEvent && mapper_->mouseCaptured()) && ui_->handle(world_, e)) {
        // The game still sees where the free pointer is and whether it is down (never a shot).
        if (mouseEvent) mapper_->handle(e);
        return;
    }
    // A left click into the 3D view (on no widget) while playing takes the mouse for looking.
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
        !mapper_->mouseCaptured() && playing()) {
        mapper_->handle(e);  // the pointer goes down; the click that takes the mouse does not fire
        mapper_->setMouseCaptured(true);
        sceneAtCapture_ = world_.scenes().activeSceneName();
        awaitingPause_ = false;
        return;
    }
    if (ui_->typing() && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)) return;
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && menuKey(e.key)) {
        if (auto* touch = world_.service<TouchInput>()) touch->setLastInput(InputKind::KeyboardMouse);
        return;
    }
    mapper_->handle(e);
}

void DesktopInput::back() {
    const bool wasCaptured = mapper_->mouseCaptured();
    mapper_->setMouseCaptured(false);
    // If this Esc really pauses, the resume takes the mouse again (see afterEvents).
    if (wasCaptured) awaitingPause_ = true;
    BackTarget target;
    for (Canvas* canvas : Canvas::inDrawOrder(world_))
        if (!canvas->worldSpace) findBack(canvas->gameObject(), target);
    if (!wasCaptured) {
        std::string why;
        if (target.button && target.button->scriptClick(why)) return;
        if (target.panel) {
            world_.callOperation(*target.panel, "Hide");
            return;
        }
    }
    std::string why;
    if (!InterfaceInput::pressPauseButton(world_, why) && !wasCaptured) world_.log().info("Esc: " + why);
}

void DesktopInput::afterEvents() {
    if (mapper_->takePauseRequest()) back();
    if (mode_ == Mode::Scripted) {
        // No window: the mouse is the player's whenever a mission is in play.
        mapper_->setMouseCaptured(inMission() && !ui_->typing());
        return;
    }
    const std::string scene = world_.scenes().activeSceneName();
    if (awaitingPause_ && scene != sceneAtCapture_) awaitingPause_ = false;
    if (awaitingPause_ && !playing()) {
        awaitingPause_ = false;
        resumeCapture_ = true;
        return;
    }
    if (mapper_->mouseCaptured()) {
        bool keep = playing() && scene == sceneAtCapture_ && !ui_->typing();
        if (!keep) {
            mapper_->setMouseCaptured(false);
            // Paused in the same scene: the resume takes the mouse again.
            resumeCapture_ = scene == sceneAtCapture_ && !ui_->typing();
        }
    } else if (resumeCapture_) {
        if (scene != sceneAtCapture_) resumeCapture_ = false;
        else if (playing() && !ui_->typing()) {
            mapper_->setMouseCaptured(true);
            resumeCapture_ = false;
        }
    }
}

}  // namespace fps
