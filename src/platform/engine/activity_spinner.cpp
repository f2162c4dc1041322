/*
 * Shows a busy sign by creating one engine object whose Dots component draws it, and removes it by
 * destroying that object. The spinner holds just a handle, and that handle is the whole record of
 * whether it is running. Position and animation come from the camera and the engine's clock, so
 * Dots stores no state.
 */
#include "platform/engine/activity_spinner.h"

#include <cmath>
#include <numbers>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::engine {

void ActivitySpinner::start() {
    // Starts do not nest: a second one changes nothing, and one stop ends them all.
    if (running())
        return;
    GameObject& object = engine_.createObject(kObjectName);
    object.addComponent<Dots>().sortingOrder = kSortingOrder;
    engine_.dontDestroyOnLoad(object);
    object_ = object.handle();
}

void ActivitySpinner::stop() {
    if (GameObject* object = object_.get())
        engine_.destroy(*object);
    // Cleared at once, so running() is false and a new start() works even before the flush removes
    // the old object.
    object_ = {};
}

bool ActivitySpinner::running() const {
    return object_.get() != nullptr;
}

void ActivitySpinner::Dots::update() {
    if (const Camera* camera = engine().mainCamera()) {
        const Vec3 c = camera->transform().position();
        // Keeps its own z; with no main camera it stays where it was.
        transform().setPosition({c.x, c.y, transform().position().z});
    }
}

void ActivitySpinner::Dots::emit(std::vector<DrawCommand>& out) const {
    const Vec3 center = transform().position();
    auto square = [&](float x, float y, float half, Color color, bool round) {
        DrawQuad quad;
        quad.corners[0] = {x - half, y - half};
        quad.corners[1] = {x + half, y - half};
        quad.corners[2] = {x + half, y + half};
        quad.corners[3] = {x - half, y + half};
        quad.color = color;
        quad.round = round;
        out.push_back({std::move(quad)});
    };
    square(center.x, center.y, kPlateSize / 2, {0, 0, 0, 0.6f}, false);
    // The lit dot goes round clockwise; the ones behind it fade out.
    const double turn = engine().time() * kTurnsPerSecond;
    // The fraction of the turn picks the dot: at time 2.3 it is 0.3 x 12 = 3.6, so dot 3.
    const int lead = static_cast<int>((turn - std::floor(turn)) * kDots);
    for (int i = 0; i < kDots; ++i) {
        // Dot 0 sits at the top, and subtracting goes clockwise with y up, so dot 3 is on the
        // right.
        const float angle = std::numbers::pi_v<float> / 2 -
                            2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDots;
        // Adding kDots keeps the remainder from going negative: lead 1 and dot 11 give 2 behind,
        // alpha about 0.87.
        const int behind = (lead - i + kDots) % kDots;
        const float alpha = 1.0f - 0.8f * static_cast<float>(behind) / kDots;
        square(center.x + kRadius * std::cos(angle), center.y + kRadius * std::sin(angle),
               kDotSize / 2, {1, 1, 1, alpha}, true);
    }
}

}  // namespace nf::engine
