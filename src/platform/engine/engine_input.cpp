/*
 * Queues the events pushed by a backend and, on each dispatchInput call, hands them out in arrival
 * order to the current screen, the button under the pointer, the sound output or the engine's own
 * flags. A pointer position is turned from window pixels into world units through the camera's
 * view, then tested against the drawables from front to back to find a button. The button's
 * handler is then called by name on the current screen. A press spans two events, so the object
 * pressed is kept between them as a handle in the shared Impl state.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/drawable.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/image.h"
#include "platform/engine/screen.h"
#include "platform/services/audio_output.h"

namespace nf::engine {

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Input and screens

void Engine::pushInput(const InputEvent& event) {
    impl_->input.push_back(event);
}

// An empty result means no usable button there, or a button whose handler is itself empty.
std::string Engine::handlerAt(int px, int py) const {
    const Button* b = buttonAt(px, py);
    return b != nullptr ? b->handler : std::string();
}

void Engine::setInputHook(std::function<void()> hook) {
    impl_->inputHook = std::move(hook);
}

bool Engine::touchInput() const {
    return impl_->touchInput;
}

void Engine::setTouchInput(bool touch) {
    impl_->touchInput = touch;
}

// The first enabled Screen in depth-first order over active objects wins, and persistent roots are
// searched only when the scene's roots hold none. It is looked up afresh on each call, so a screen
// enabled or disabled by one event already counts for the next.
Screen* Engine::currentScreen() const {
    Screen* found = nullptr;
    auto look = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
        for (const auto& root : roots) {
            // findActive returns the object, not the component, so the match passes the screen out
            // through `found`, and returning true ends the walk.
            findActive(*root, [&](const GameObject& o) {
                for (const auto& c : o.components()) {
                    if (auto* s = dynamic_cast<Screen*>(c.get()); s != nullptr && s->enabled()) {
                        found = s;
                        return true;
                    }
                }
                return false;
            });
            if (found != nullptr)
                return;
        }
    };
    look(impl_->sceneRoots);
    if (found == nullptr)
        look(impl_->persistentRoots);
    return found;
}

// False covers three cases: no current screen, a name the screen did not handle, and a handler
// that threw. The last is logged as an error and skips the warning.
bool Engine::invokeHandler(std::string_view name) {
    Screen* screen = currentScreen();
    bool handled = false;
    if (screen != nullptr) {
        try {
            handled = screen->invoke(name);
        } catch (const std::exception& e) {
            logError(std::string(name) + ": " + e.what());
            return false;
        }
    }
    if (!handled) {
        logWarning("No handler " + std::string(name) + " on scene " + impl_->activeScene);
    }
    return handled;
}

void Engine::setScreenSize(int pixelWidth, int pixelHeight) {
    // Clamping to 1 keeps the height usable as a divisor in screenToWorld: a 0 x 0 resize is
    // stored as 1 x 1.
    impl_->screenWidth = pixelWidth > 0 ? pixelWidth : 1;
    impl_->screenHeight = pixelHeight > 0 ? pixelHeight : 1;
}

int Engine::screenWidth() const {
    return impl_->screenWidth;
}
int Engine::screenHeight() const {
    return impl_->screenHeight;
}
bool Engine::quitRequested() const {
    return impl_->quit;
}
void Engine::requestQuit() {
    impl_->quit = true;
}

CameraView Engine::cameraView() const {
    CameraView view;
    view.orthographicSize = kDefaultOrthographicSize;
    if (const Camera* camera = mainCamera()) {
        const Vec3 p = camera->transform().position();
        view.center = {p.x, p.y};
        view.orthographicSize = camera->orthographicSize;
        view.background = camera->background;
        view.designHalfSize = camera->designHalfSize;
        view.outside = camera->outside;
    }
    return view;
}

Vec2 Engine::screenToWorld(int px, int py) const {
    const CameraView view = cameraView();
    // orthographicSize is half the visible height. With size 300, an 800 x 600 window and the
    // centre at (0, 0), one pixel is one unit, and pixel (500, 100) maps to (100, 200); y flips
    // because pixels count downwards.
    const float unitsPerPixel =
        2.0f * view.orthographicSize / static_cast<float>(impl_->screenHeight);
    return {view.center.x + (static_cast<float>(px) - impl_->screenWidth / 2.0f) * unitsPerPixel,
            view.center.y + (impl_->screenHeight / 2.0f - static_cast<float>(py)) * unitsPerPixel};
}

Vec2 Engine::worldToScreen(Vec3 world) const {
    const CameraView view = cameraView();
    // The inverse of screenToWorld, ignoring z: with the same numbers, world (100, 200) gives
    // pixel (500, 100).
    const float pixelsPerUnit =
        static_cast<float>(impl_->screenHeight) / (2.0f * view.orthographicSize);
    return {impl_->screenWidth / 2.0f + (world.x - view.center.x) * pixelsPerUnit,
            impl_->screenHeight / 2.0f - (world.y - view.center.y) * pixelsPerUnit};
}

bool Button::inTouchArea(Vec2 world) const {
    if (touchSize.x <= 0 || touchSize.y <= 0)
        return false;
    // Only the translation is used, so the area stays an upright box in world units whatever the
    // object's rotation or scale. A touchSize.x of 100 at x = 40 accepts -10 to 90, edges
    // included.
    const Affine m = transform().worldMatrix();
    return std::fabs(world.x - m.tx) <= touchSize.x / 2 &&
           std::fabs(world.y - m.ty) <= touchSize.y / 2;
}

Button* Engine::buttonAt(int px, int py) const {
    // The topmost picture under the pointer decides: a button's, or a cover that catches presses.
    const Vec2 world = screenToWorld(px, py);
    if (outsideDesign(cameraView(), world))
        return nullptr;  // under the bars only what the bars show can be pressed: nothing
    // drawKeys is a shared scratch buffer that this const method overwrites, so it must not be
    // called while those keys are being walked.
    impl_->drawKeys.clear();
    collectDrawables(impl_->drawKeys);
    std::sort(impl_->drawKeys.begin(), impl_->drawKeys.end());
    // The keys sort back to front, so the reverse walk meets the topmost first: order 5 before
    // order 0, and at equal order z = 1 before z = 3.
    for (auto it = impl_->drawKeys.rbegin(); it != impl_->drawKeys.rend(); ++it) {
        const Drawable& d = *it->drawable;
        GameObject& o = d.gameObject();
        auto* button = o.getComponent<Button>();
        const bool usable = button != nullptr && button->enabled();
        // A button's own touch area stands in for its picture, at the picture's place in order.
        const bool ownArea = usable && button->touchSize.x > 0 && button->touchSize.y > 0;
        if (!(ownArea ? button->inTouchArea(world) : d.hitTest(world)))
            continue;
        if (usable) {
            // A button that is not interactable still ends the search, so the press does not reach
            // one behind it. A disabled Button component counts as absent, leaving its picture to
            // be judged like any other.
            return button->interactable ? button : nullptr;
        }
        if (auto* image = dynamic_cast<const Image*>(&d);
            image != nullptr && image->raycastTarget) {
            return nullptr;
        }
    }
    return nullptr;
}

void Engine::dispatchInput() {
    impl_->inputWork.clear();
    // Events pushed while this batch runs land in the other vector and wait for the next call, so
    // the loop's iterators stay valid.
    std::swap(impl_->inputWork, impl_->input);
    for (const InputEvent& e : impl_->inputWork) {
        if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
            e.type == InputEvent::Type::PointerUp) {
            // The screen sees every pointer move too (a drag that scrolls), before the button
            // the pointer presses.
            if (Screen* screen = currentScreen())
                screen->onPointer(e.type, screenToWorld(e.x, e.y));
        }
        switch (e.type) {
            case InputEvent::Type::PointerDown: {
                if (e.touch)
                    impl_->touchInput = true;
                Button* b = buttonAt(e.x, e.y);
                // A handle, because the object may be destroyed before the pointer comes up; get()
                // is then null and matches no button.
                impl_->pressed = b != nullptr ? b->gameObject().handle() : Handle<GameObject>{};
                break;
            }
            case InputEvent::Type::PointerUp: {
                // A press is down and up on the same button.
                Button* b = buttonAt(e.x, e.y);
                GameObject* pressed = impl_->pressed.get();
                impl_->pressed = {};
                if (b != nullptr && pressed == &b->gameObject()) {
                    // Copied, because the handler may destroy the button or change its string
                    // while invokeHandler still needs the name for its log.
                    const std::string handler = b->handler;
                    invokeHandler(handler);
                }
                break;
            }
            case InputEvent::Type::PointerMove:
                break;
            case InputEvent::Type::KeyDown:
                impl_->touchInput = false;
                if (Screen* screen = currentScreen()) {
                    try {
                        screen->onKey(e.key);
                    } catch (const std::exception& ex) {
                        logError(std::string("onKey: ") + ex.what());
                    }
                }
                break;
            case InputEvent::Type::Drop:
                if (Screen* screen = currentScreen()) {
                    try {
                        screen->onDrop(e.path);
                    } catch (const std::exception& ex) {
                        logError(std::string("onDrop: ") + ex.what());
                    }
                }
                break;
            case InputEvent::Type::Quit:
                // Only raises the flag; the rest of the batch is still dispatched.
                impl_->quit = true;
                break;
            case InputEvent::Type::Resize:
                // Applied in sequence, so later pointer events in the same batch are mapped with
                // the new size.
                setScreenSize(e.x, e.y);
                break;
            case InputEvent::Type::Hidden:
            case InputEvent::Type::Shown:
                // Only the sound stops while nobody sees the game; its clock runs as ever.
                if (services::AudioOutput* audio = services().audio)
                    audio->setPaused(e.type == InputEvent::Type::Hidden);
                break;
        }
    }
    // Runs once per call after the whole batch, even when there were no events.
    if (impl_->inputHook)
        impl_->inputHook();
}

}  // namespace nf::engine
