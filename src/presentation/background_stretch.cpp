/*
 * Turns the screen's pixel size into a local scale; start() and update() each apply it through
 * adjust() when their own flag is set.
 */
#include "presentation/background_stretch.h"

#include "platform/engine/engine.h"

namespace nf::presentation {

engine::Vec3 BackgroundStretch::scaleFor(int width, int height) {
    if (width <= 0 || height <= 0)
        return {1, 1, 0};  // no screen yet: keep the design shape
    const float h = static_cast<float>(height) / kDesignHeight;
    const float w = static_cast<float>(width) / kDesignWidth;
    // A 1280 x 1136 screen gives h = 1 and w = 2, so the vertical scale is 0.5.
    return {1, h / w, 0};
}

void BackgroundStretch::adjust() {
    transform().localScale = scaleFor(engine().screenWidth(), engine().screenHeight());
}

void BackgroundStretch::start() {
    // Saved before adjust() overwrites it.
    localScale = transform().localScale;
    if (startScreenAdjust)
        adjust();
}

void BackgroundStretch::update() {
    if (updateScreenAdjust)
        adjust();
}

}  // namespace nf::presentation
