#pragma once
// FreeGameCount5720Selector (historical name: g5720): the count selector of 5, 7 or 20 free games,
// read back with `freeGamesAt()`; it blinks the chosen lamp for 4 s, then goes idle. Starts with
// FAN_05. A lamp steps with SEB_10. The lit lamp `position` and `st` live for the whole launch
// (`position` is saved), so each chase starts where the last one stopped.
#include <optional>

#include "platform/engine/component.h"
#include "presentation/chase_selector.h"

namespace nf::presentation {

class FreeGameCount5720Selector : public engine::ComponentOf<FreeGameCount5720Selector> {
  public:
    FreeGameCount5720Selector() = default;
    // A copy starts idle with its own chase.
    FreeGameCount5720Selector(const FreeGameCount5720Selector& other) : ComponentOf(other) {}

    void update() override;

    // Draws the result from the payout rate and starts the chase.
    void set();
    bool isDisplaying() const { return displaying; }
    // Stops the blinking of the chosen lamp.
    void pulseOff();
    // 5, 7 or 20 by the lit lamp.
    int freeGamesAt();

    ChaseSelector& chase();
    bool displaying = false;

  private:
    std::optional<ChaseSelector> chase_;
    bool unusedMoving_ = false;
};

}  // namespace nf::presentation
