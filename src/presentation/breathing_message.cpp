#include "presentation/breathing_message.h"

#include "platform/engine/engine.h"

namespace nf::presentation {

void BreathingMessage::update() {
    scalex += engine().deltaTime() * kRate;
    if (scalex > kMax)
        scalex = 1;
    auto& scale = transform().localScale;
    scale = {scalex, 1 + (scalex - 1) * 0.5f, scale.z};
}

}  // namespace nf::presentation
