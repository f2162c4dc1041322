#pragma once
// BrightnessPulse (historical name: tenmetu): a brightness pulse. Every frame red, green and blue
// of the object's picture grow by 0.01 and restart at 0.5 once they would pass 1; the opacity is
// kept.
#include "platform/engine/component.h"

namespace nf::presentation {

class BrightnessPulse : public engine::ComponentOf<BrightnessPulse> {
  public:
    static constexpr float kStep = 0.01f;
    static constexpr float kRestart = 0.5f;
    void update() override;
};

}  // namespace nf::presentation
