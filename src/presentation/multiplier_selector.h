#pragma once
// MultiplierSelector (historical name: oddsselect): the win-multiplier selector (x1, x2, x3, x5).
// Its chase steps with SE_03; once it lands it waits 1.25 s, announces with FAN_10 and blinks the
// chosen lamp, and 4 s later stops BGM_ROULETTE and clears `moving`, which releases the round. The
// lamp stays lit until `hide()`. `position`, `st`, `displaying` and `moving` live for the whole
// launch and are saved, so an announcing multiplier survives a restart.
#include <optional>

#include "platform/engine/component.h"
#include "presentation/chase_selector.h"

namespace nf::presentation {

class MultiplierSelector : public engine::ComponentOf<MultiplierSelector> {
  public:
    MultiplierSelector() = default;
    MultiplierSelector(const MultiplierSelector& other) : ComponentOf(other) {}

    void update() override;

    void set();
    bool isDisplaying();
    bool isMoving();
    void hide();
    // 1, 2, 3 or 5 by the lit lamp.
    int oddsAt();

    ChaseSelector& chase();

  private:
    std::optional<ChaseSelector> chase_;
};

}  // namespace nf::presentation
