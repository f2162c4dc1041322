#pragma once
// DoubleSelectObj: the reel selector of the double-up duel. The player picks one of the three
// middle-row reels; the machine's light then runs over the other two (one step every third game
// tick, at least nine steps, never resting on the player's reel) and comes to rest on the
// dealer's reel, drawn at the pick. Its fields live with the play scene: a fresh scene (the
// double-up always begins with a reload) starts it inactive with `displayEnded` true.
#include <array>

#include "platform/engine/component.h"

namespace nf::services {
class Random;
}

namespace nf::session {

class DoubleSelectObj : public engine::ComponentOf<DoubleSelectObj> {
  public:
    static constexpr int kReels = 3;
    static constexpr int kTicksPerStep = 3;
    static constexpr int kStepsAfterPick = 8;  // `wait` at the pick: nine steps before a stop

    // Marker lamps as draw() leaves them: the player's over reels 0..2, then the dealer's.
    struct Markers {
        std::array<bool, kReels> you{};
        std::array<bool, kReels> dealer{};
    };

    void start() override { reset(); }

    void reset();
    void set();
    // The player picks reel num; the dealer is drawn among the other two, each with chance 1/2.
    void select(int num, services::Random& random);
    // One game tick of the running light; true when the tick sound (SEB_12) is to be played.
    bool move();
    void dispOff();
    Markers draw() const;

    bool isDisplaying() const { return displaying; }
    bool isDispEnd() const { return displayEnded; }
    bool isSelected() const { return selected; }
    int playerChoice() const { return p; }
    int duelChoice() const { return d; }

    int p = 0;
    int d = 0;
    bool displaying = false;
    bool selected = false;
    bool displayEnded = true;
    int pt = 0;
    int delay = 0;
    int wait = 0;
};

}  // namespace nf::session
