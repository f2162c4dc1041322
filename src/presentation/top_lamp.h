#pragma once
// TopLamp (historical name: toplamp): the cabinet's top light. Every frame the picture's red, green
// and blue rise by 0.01, 0.02 and 0.03 and each restarts at 0 once it would pass 1, so the three
// channels cycle at different rates; the opacity is kept.
#include "platform/engine/component.h"

namespace nf::presentation {

class TopLamp : public engine::ComponentOf<TopLamp> {
  public:
    static constexpr float kRed = 0.01f, kGreen = 0.02f, kBlue = 0.03f;
    void update() override;
};

}  // namespace nf::presentation
