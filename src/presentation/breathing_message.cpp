/*
 * Advances one scale factor by frame time, then derives both the width and the height from it.
 */
#include "presentation/breathing_message.h"

#include "platform/engine/engine.h"

namespace nf::presentation {

void BreathingMessage::update() {
    scaleX += engine().deltaTime() * kRate;
    if (scaleX > kMax)
        scaleX = 1;
    auto& scale = transform().localScale;
    scale = {scaleX, 1 + (scaleX - 1) * 0.5f, scale.z};
}

}  // namespace nf::presentation
