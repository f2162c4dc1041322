#include "kit/screen_adjust.h"

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::kit {

void ScreenAdjust::start() {
    localScale = transform().localScale;
    if (StartScreenAdjust)
        adjustView();
}

void ScreenAdjust::update() {
    if (UpdateScreenAdjust)
        adjustView();
}

void ScreenAdjust::adjustView() {
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    if (width <= 0 || height <= 0)
        return;  // no screen yet: keep the configured view
    const float r = static_cast<float>(height) / static_cast<float>(width);
    if (r < aspectHW)
        return;
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        camera->orthographicSize = r / aspectHW * kBaseOrthographicSize;
    }
}

}  // namespace nf::kit
