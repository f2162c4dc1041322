/*
 * Enlarges the camera's view on tall screens, once at the start or on every update, as its two
 * flags say. Screens with a height-to-width ratio below aspectHW leave the camera untouched.
 */
#include "shell/pelk_screen_adjust.h"

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::shell {

void PelkScreenAdjust::start() {
    localScale = transform().localScale;
    if (StartScreenAdjust)
        ScreenAdjust();
}

void PelkScreenAdjust::update() {
    if (UpdateScreenAdjust)
        ScreenAdjust();
}

void PelkScreenAdjust::ScreenAdjust() {
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    if (width <= 0 || height <= 0)
        return;  // no screen yet: keep the configured view
    const float r = static_cast<float>(height) / static_cast<float>(width);
    if (r < aspectHW)
        return;
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        // The size grows in proportion to the ratio: at exactly aspectHW it is the base size, and
        // at twice aspectHW it is double.
        camera->orthographicSize = r / aspectHW * kBaseOrthographicSize;
    }
}

}  // namespace nf::shell
