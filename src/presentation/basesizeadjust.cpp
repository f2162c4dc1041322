/*
 * Computes a scale from the screen's pixel size and writes it to the object's transform, at start
 * or on each update as the two flags allow.
 */
#include "presentation/basesizeadjust.h"

#include "platform/engine/engine.h"

namespace nf::presentation {

engine::Vec3 basesizeadjust::scaleFor(int width, int height) {
    if (width <= 0 || height <= 0)
        return {1, 1, 0};  // no screen yet: keep the design shape
    // A 640 x 1704 screen gives h = 1.5 and w = 1, so y becomes 1.5.
    const float h = static_cast<float>(height) / kDesignHeight;
    const float w = static_cast<float>(width) / kDesignWidth;
    return {1, h / w, 0};
}

void basesizeadjust::adjust() {
    transform().localScale = scaleFor(engine().screenWidth(), engine().screenHeight());
}

void basesizeadjust::start() {
    localScale = transform().localScale;
    if (StartScreenAdjust)
        adjust();
}

void basesizeadjust::update() {
    if (UpdateScreenAdjust)
        adjust();
}

}  // namespace nf::presentation
