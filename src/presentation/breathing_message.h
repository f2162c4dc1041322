#pragma once
// BreathingMessage (historical name: messagesizechg): a slowly breathing message. Its horizontal
// scale grows by 0.05 a second from 1 and snaps back to 1 past 1.1; the vertical scale swells half
// as much (10 % wide, 5 % high over 2 s, then the snap). Depth scale is kept.
#include "platform/engine/component.h"

namespace nf::presentation {

class BreathingMessage : public engine::ComponentOf<BreathingMessage> {
  public:
    static constexpr float kRate = 0.05f;  // per second
    static constexpr float kMax = 1.1f;
    void update() override;
    float scaleX = 1;
};

}  // namespace nf::presentation
