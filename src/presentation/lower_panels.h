#pragma once
// LowerPanels (historical name: sitapanel): the lower panel and the back panel of the play screen.
// The panel refresher switches them every tick: full or darkened colour (on/off), opaque or
// translucent (con/dim). A shared colour-cycling mode (startColourCycle) raises every channel by
// 0.15 a frame, wrapping to 0; each switch ends it, and so does the start of any panel.
#include "platform/engine/component.h"

namespace nf::presentation {

class LowerPanels : public engine::ComponentOf<LowerPanels> {
  public:
    static constexpr float kDark = 0.3f;
    static constexpr float kTranslucent = 0.3f;
    static constexpr float kCycleStep = 0.15f;

    void start() override;
    void update() override;

    void on();
    void off();
    void con();
    void dim();
    void startColourCycle();
};

}  // namespace nf::presentation
