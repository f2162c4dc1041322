#pragma once
// DecorativeButterfly (historical name: minib2): a decorative butterfly. It waits (for at most 1000
// s) until it is sent up: with a caught piece (set 2: the piece's kind, full opacity) or during a
// feature game (set 3: a random kind, half opacity, renamed "bonusButterflyTemplate(inBonus)" so it
// is not sent again). Flying, it beats its wings and drifts upward until it is above y 700, then is
// destroyed. No effect on play.
#include "bingo/butterfly_flight.h"
#include "platform/engine/component.h"

namespace nf::bingo {

class DecorativeButterfly : public engine::ComponentOf<DecorativeButterfly> {
  public:
    static constexpr int kRiseWithPiece = 2;
    static constexpr int kRiseInBonus = 3;
    static constexpr const char* kWaitingName = "mb02(Clone)";
    static constexpr const char* kInBonusName = "mb02(inBonus)";
    static constexpr float kInBonusOpacity = 0.5f;

    void update() override;

    void set(int state, int kindness, int position);
    int flightState() const { return flight.st; }
    // Destroys the butterfly after 0.5 s.
    void dest();

    int kind = 0;
    int pos = 0, missState = 0, x = 0, y = 0;  // kept for the scene; no rule uses them
    DecorativeButterfly() { flight.st = kWaiting; }

    // Waiting until sent up: any state but 2.
    static constexpr int kWaiting = -1;
    ButterflyFlight flight;
};

}  // namespace nf::bingo
