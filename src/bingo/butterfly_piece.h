#pragma once
// ButterflyPiece (historical name: minib): a butterfly piece over a main reel that stopped on the
// garden symbol. A missed piece (set 0) fades in to 0.6 and out again and is destroyed; the round
// waits for it. A caught piece (set 1) fades in to 0.8 and is then collected, all in that frame: it
// renames itself "butterflyTemplate(NotClone)" (which releases the round), plays SEB_04, adds 5, 7
// or 9 spins by kind to the butterfly bonus, turns its reel into the butterfly symbol of its kind,
// records the kind in both collections and sends the waiting decorative butterflies up with its
// kind. A collected piece beats its wings and drifts upward until it is above y 700, then is
// destroyed.
#include "bingo/butterfly_flight.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace nf::bingo {

class ButterflyPiece : public engine::ComponentOf<ButterflyPiece> {
  public:
    static constexpr const char* kCollectedName = "mb01(NotClone)";
    static constexpr const char* kWaitingDecorationName = "mb02(Clone)";
    static constexpr const char* kPieceTag = "but";
    static constexpr const char* kDecorationTag = "kazari";
    static constexpr const char* kReelManagerName = "ReelManager";

    void update() override;

    void set(int state, int kindness, int position);
    int flightState() const { return flight.st; }

    engine::GameObject* secondPicture = nullptr;  // kept on the template; no rule uses it
    int pos = 0;
    int kind = 0;
    int x = 0, y = 0;  // kept for the scene; no rule uses them
    ButterflyFlight flight;

  private:
    void collect();
};

}  // namespace nf::bingo
