#pragma once
// FreeGameCount3579Selector (historical name: g3579): the count selector of 3, 5, 7 or 9 free
// games, written into the session record's `ctFreeGame` when the chase stops; it blinks the chosen
// lamp for 6 s, then goes idle with that lamp at three-quarter brightness. Starts with
// BGM_ROULETTE, which it stops at the end. A lamp steps with SEB_10. The lit lamp `position` and
// `st` live for the whole launch
// (`position` is saved), so each chase starts where the last one stopped.
#include <functional>

#include <optional>

#include "platform/engine/component.h"
#include "presentation/chase_selector.h"

namespace nf::presentation {

class FreeGameCount3579Selector : public engine::ComponentOf<FreeGameCount3579Selector> {
  public:
    FreeGameCount3579Selector() = default;
    // A copy starts idle with its own chase.
    FreeGameCount3579Selector(const FreeGameCount3579Selector& other) : ComponentOf(other) {}

    void update() override;

    // Draws the result from the payout rate and starts the chase.
    void set();
    // Told the number of free games once the chase stops on them; the round connects it to
    // the free games it plays (unconnected, the count is only shown).
    std::function<void(int)> onCount;
    bool isDisplaying() const { return displaying; }
    // Stops the blinking of the chosen lamp.
    void pulseOff();

    ChaseSelector& chase();
    bool displaying = false;

  private:
    std::optional<ChaseSelector> chase_;
    bool unusedMoving_ = false;
};

}  // namespace nf::presentation
