/*
 * Runs a game window from open() to destruction, feeding SDL events to the game and timing its
 * frames. pollEvents() stamps frameStart_, which both the frame statistics and throttle() measure
 * from, so it has to come first in a frame. Each event is offered in a fixed order: the
 * full-screen keys, an ad overlay, the link dialog, then DesktopInput. takeFrameTime() closes the
 * input frame that pollEvents() began, and present() draws and swaps. Apart from mouseCaptured()
 * and the medians, these calls rely on objects that exist only after open() has succeeded.
 */
#include "engine/render/WindowSession.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/AdOverlayInput.h"
#include "engine/render/Clipboard.h"
#include "engine/render/DesktopInput.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/InputMapper.h"
#include "engine/render/InterfaceInput.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScenarioScreenshots.h"
#include "engine/render/ScreenImage.h"
#include "engine/render/WindowDisplay.h"
#include "engine/ui/UiService.h"
#include "engine/view/Camera.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

WindowSession::WindowSession(World& world) : world_(world) {}

// Teardown runs against the order of open(): screenshots and the world let go of the window's
// objects first, then the renderer and input go, and the window last. Members are tested for null
// because open() may have stopped halfway.
WindowSession::~WindowSession() {
    ScenarioScreenshots::detachWindow();
    // The world outlives the window: its display settings go back to changing nothing.
    if (display_ && world_.service<DisplayControl>() == display_.get())
        world_.addServiceAlias<DisplayControl>(static_cast<DisplayControl*>(nullptr));
    if (window_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_StopTextInput();
        // The renderer is destroyed next, and any GL call it makes then needs this window's
        // context to be current.
        window_->makeCurrent();
    }
    renderer_.reset();
    input_.reset();  // closes the controllers before their subsystem goes
    if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    window_.reset();
}

// A failure returns at once and leaves what was already built for the destructor to clean up.
// Missing controllers are no failure: they are logged and the window opens without them.
bool WindowSession::open(const WindowSettings& settings, std::string& error) {
    window_ = GameWindow::open(settings, error);
    if (!window_) return false;
    renderer_ = std::make_unique<FrameRenderer>();
    if (!renderer_->init(error)) return false;
    TouchInput* touch = world_.service<TouchInput>();
    if (!touch) {
        error = "the TouchInput service is missing";
        return false;
    }
    // A window's player starts on the keyboard and mouse; a touch brings the touch controls back.
    touch->setLastInput(InputKind::KeyboardMouse);
    input_ = std::make_unique<DesktopInput>(world_, renderer_->interface().state(), DesktopInput::Mode::Window);
    clipboard_ = std::make_unique<SystemClipboard>(world_.log());
    controllersUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (controllersUp_) input_->mapper().openControllers();
    else world_.log().warning(std::string("game controllers are unavailable: ") + SDL_GetError());
    SDL_StartTextInput();
    display_ = std::make_unique<WindowDisplay>(window_->sdl(), settings.vsync);
    world_.addServiceAlias<DisplayControl>(display_.get());
    offscreen_ = window_->videoDriver() == "offscreen";
    ScenarioScreenshots::attachWindow(window_.get(), renderer_.get());
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool WindowSession::mouseCaptured() const { return input_ && input_->mouseCaptured(); }

namespace {

double msBetween(Uint64 from, Uint64 to) { return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

// Takes its own copy because nth_element reorders the values. An even count yields the upper of
// the two middle values: {10, 20} picks index 1, so 20.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

}  // namespace

double WindowSession::medianFrameMs() const { return median(frameMs_); }
double WindowSession::medianPresentMs() const { return median(presentMs_); }

bool WindowSession::pollEvents() {
    Uint64 now = SDL_GetPerformanceCounter();
    // Start-to-start time of the previous frame, including any wait in throttle(). The first poll
    // has no earlier start and records nothing.
    if (frameStart_) frameMs_.push_back(msBetween(frameStart_, now));
    frameStart_ = now;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_->sdl(), &ww, &wh);
    window_->drawableSize(dw, dh);
    input_->setViewport(ww, wh, dw, dh);
    // Widgets lay themselves out (and scroll views measure) at the size the frame is drawn.
    if (auto* ui = world_.service<UiService>()) ui->setScreenSize(float(dw), float(dh));
    input_->beginFrame();

    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->focusLost();
        // Key repeats are skipped, so holding the key does not flip the mode back and forth.
        // Handled before the ad and the dialog, the toggle works under both.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
             (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            // This bit is set in both kinds of full screen, so either one returns to a window.
            bool full = SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window_->sdl(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            continue;
        }
        if (AdOverlayInput::taking(world_)) {
            // A full-screen ad takes every input and frees the mouse; the world goes on stepping.
            input_->focusLost();
            // SDL gives mouse positions in window units while the overlay works in drawable
            // pixels: a 1280-wide window with a 2560-wide drawable scales by 2. A zero window size
            // falls back to 1 instead of dividing by zero.
            AdOverlayInput::handle(world_, e, ww > 0 ? float(dw) / float(ww) : 1.0f, wh > 0 ? float(dh) / float(wh) : 1.0f,
                                   float(dw), float(dh));
            continue;
        }
        if (linkDialogTakes(e, ww > 0 ? float(dw) / float(ww) : 1.0f, wh > 0 ? float(dh) / float(wh) : 1.0f, float(dw),
                            float(dh)))
            continue;
        input_->handle(e);
    }
    input_->afterEvents();
    // Asked again here because a poll without events never reaches the check inside the loop.
    if (AdOverlayInput::taking(world_)) input_->focusLost();  // nothing takes the mouse under an ad
    // An address the system could not open (no browser helper) is shown for copying instead.
    if (linkDialog_.showUnopened(world_.app())) input_->focusLost();
    updateMouseCapture();
    return open;
}

// Returning true ends the event's journey, so the game never sees it. Window events and types not
// listed return false and go on to DesktopInput even while the dialog is open.
bool WindowSession::linkDialogTakes(const SDL_Event& e, float toPixelsX, float toPixelsY, float width, float height) {
    if (!linkDialog_.isOpen()) return false;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            linkDialog_.click(Vec2(float(e.button.x) * toPixelsX, float(e.button.y) * toPixelsY), width, height,
                              *clipboard_);
        // Other buttons are swallowed too, though only a left press reaches the dialog.
        return true;
    case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        linkDialog_.key(k == SDLK_ESCAPE                               ? LinkDialog::Key::Escape
                        : k == SDLK_RETURN || k == SDLK_KP_ENTER       ? LinkDialog::Key::Enter
                        : ctrl && k == SDLK_c                          ? LinkDialog::Key::CopyShortcut
                                                                       : LinkDialog::Key::Other,
                        *clipboard_);
        return true;
    }
    // These do nothing in the dialog; they are consumed so that the game behind it does not react
    // to them.
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return true;
    default:
        return false;
    }
}

// Brings SDL's mouse mode in line with what the input layer wants, calling SDL only when the two
// differ.
void WindowSession::updateMouseCapture() {
    bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
    if (relative != input_->mouseCaptured()) SDL_SetRelativeMouseMode(input_->mouseCaptured() ? SDL_TRUE : SDL_FALSE);
}

// Uses its own counter, seeded by open(), rather than frameStart_, so the step covers the time
// between two calls of this method.
double WindowSession::takeFrameTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    input_->endFrame(float(dt));
    return dt;
}

// The recorded time spans drawing, the swap with any vsync wait, and the glFinish of an offscreen
// surface.
void WindowSession::present() {
    Uint64 start = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    window_->makeCurrent();
    window_->drawableSize(w, h);
    RenderTarget::bindDefault();
    renderer_->render(world_, w, h);
    renderer_->interface().drawLinkDialog(linkDialog_, w, h);
    window_->swap();
    // An offscreen surface's swap shows nothing and waits for nothing: finish the frame here, so
    // frames do not pile up unseen and the frame times mean what they say.
    if (offscreen_) glFinish();
    presentMs_.push_back(msBetween(start, SDL_GetPerformanceCounter()));
}

bool WindowSession::screenshot(const std::string& path, std::string& why) {
    int w = 0, h = 0;
    window_->makeCurrent();
    window_->drawableSize(w, h);
    RenderTarget::bindDefault();
    renderer_->render(world_, w, h);
    renderer_->interface().drawLinkDialog(linkDialog_, w, h);
    // Read without swapping, because the back buffer's contents are undefined after a swap.
    return ScreenImage::readFramebuffer(w, h).writePng(path, why);
}

void WindowSession::throttle() {
    // The budget counts from frameStart_, so time already spent on events, stepping and drawing is
    // part of it, and a frame that overran does not wait at all.
    const double budgetMs = display_->frameBudgetMs();
    if (budgetMs <= 0.0) return;
    // SDL_Delay wakes late by up to a millisecond or so: sleep short of the budget, then wait out
    // the rest on the clock, so a 144 cap does not become 125.
    double spentMs = msBetween(frameStart_, SDL_GetPerformanceCounter());
    // With a 6.94 ms budget and 2 ms spent, 4.94 ms remain: 3.44 is truncated to a 3 ms sleep, and
    // the loop below waits out the last 1.94 ms or so. With 2 ms or less left there is no sleep,
    // which also keeps the unsigned cast from seeing a negative number.
    if (budgetMs - spentMs > 2.0) SDL_Delay(Uint32(budgetMs - spentMs - 1.5));
    while (msBetween(frameStart_, SDL_GetPerformanceCounter()) < budgetMs) {
    }
}

}  // namespace fps
