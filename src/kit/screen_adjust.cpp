/*
 * Recomputes the camera's view from the screen's pixel size, at start and, when asked, on each
 * update. The result comes from the current size and this component's fields, not from the
 * camera's previous view, so repeated runs do not build up.
 */
#include "kit/screen_adjust.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::kit {

void ScreenAdjust::start() {
    if (startScreenAdjust)
        adjustView();
}

void ScreenAdjust::update() {
    if (updateScreenAdjust)
        adjustView();
}

engine::Vec2 ScreenAdjust::designHalfSize() const {
    return {kBaseOrthographicSize / aspectHW, kDesignRatio / aspectHW * kBaseOrthographicSize};
}

float ScreenAdjust::orthographicSizeFor(int width, int height) const {
    // Both sides become float first, as an integer division would turn 1624 / 750 into 2. At 750 x
    // 1624 the ratio 2.165 gives a size of about 678.5.
    const float r = static_cast<float>(height) / static_cast<float>(width);
    // Taller than the design: the width decides; otherwise the design's height does.
    return std::max(r, kDesignRatio) / aspectHW * kBaseOrthographicSize;
}

void ScreenAdjust::adjustView() {
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    if (width <= 0 || height <= 0)
        return;  // no screen yet: keep the configured view
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        camera->orthographicSize = orthographicSizeFor(width, height);
        camera->designHalfSize = designHalfSize();
        camera->outside = kOutsideColor;
    }
}

}  // namespace nf::kit
