#pragma once
// ChaseSelector: the lamp chase shared by the three free-game count selectors (`selector3579`,
// `selector5720`, `oddsSelector`). A weighted draw picks the lamp in advance; the chase then steps
// from lamp to lamp, slowing as its step budget `wait` runs out, and stops on the first lamp after
// that whose index is the drawn `type` (at most one extra lap at the slowest step time). The draw
// uses the generous table while the long-run payout rate is below the selector's threshold.
//
// The model holds the per-instance fields and refers to the fields that live for the whole launch
// (the lit lamp `position`, which each chase starts from, and for the odds selector `st`,
// `displaying` and `moving`). It plays nothing itself: a frame reports what happened and the
// component turns that into sounds and lamp commands.
#include <span>
#include <vector>

#include "platform/services/random.h"

namespace nf::presentation {

class ChaseSelector {
  public:
    struct WeightRow {
        int weight;  // 0 ends the table
        int result;
    };
    enum class Kind { G3579, G5720, OddsSelect };

    // What one lamp is told to do this frame.
    enum class LampCmd { Off, On, Half };  // state 2 / lampOn / lampHalf

    // What happened in a frame (several may be set).
    struct Events {
        bool stepped = false;   // play the step sound
        bool stopped = false;   // landed on the drawn lamp
        bool finished = false;  // the announcement is over: stop BGM_ROULETTE (selector3579, odds)
        bool announce = false;  // odds selector: play FAN_10
    };

    struct Fields {
        int* position;  // launch-lifetime
        int* st;
        bool* displaying;
        bool* moving;  // odds selector only; may point at a dummy
    };

    ChaseSelector(Kind kind, Fields fields);

    // The weighted draw: `a` uniform in 0..99 (drawn first), then the table for `rate`.
    int getCtFreeGame(services::Random& random, float rate) const;
    // Starts a chase: draws `type` (selector5720 and odds: forced to 0 when `feel` is 1), resets
    // the step budget and the clocks; `position` is kept.
    void set(services::Random& random, float rate, int feel);
    // One frame: clocks, a lamp step when due, the stop and the end of the announcement.
    Events frame(float dt);
    // The lamp display after this frame's logic; `lamps` has one entry per lamp.
    void lampCommands(std::span<LampCmd> lamps) const;
    // Seconds between steps for a remaining budget `wait`.
    float stepTime(int waitLeft) const;

    int lampCount() const;
    int threshold() const;
    // selector3579: the free games for a result index, 3, 5, 7 or 9.
    static int freeGamesFor3579(int type) { return (type % 4) * 2 + 3; }
    // selector5720: 5, 7 or 20 by position (5 for anything else).
    static int freeGamesAt(int position);
    // Odds selector: the multiplier 1, 2, 3 or 5 by position (1 for anything else).
    static int oddsAt(int position);

    std::span<const WeightRow> tableHigh() const { return high_; }
    std::span<const WeightRow> tableLow() const { return low_; }

    // Per-instance fields, public for the component's display and the tests.
    int type = 0;
    int wait = 0;
    int pat = 0;
    float delay = 0;

  private:
    Kind kind_;
    Fields f_;
    std::vector<WeightRow> high_;  // used below the threshold
    std::vector<WeightRow> low_;   // used at or above it
};

}  // namespace nf::presentation
