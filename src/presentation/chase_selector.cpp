/*
 * Runs a lamp chase towards a result that is already drawn when the first lamp steps. set draws it
 * and fills the step budget; frame spends the budget, stops on a matching lamp and times what
 * follows; lampCommands turns that same state into one command per lamp. The position, st and
 * flags are reached through pointers, so changes land directly in the owner's storage, which must
 * outlive this object. Call frame before lampCommands so that the lamps show the current step.
 */
#include "presentation/chase_selector.h"

#include "presentation/free_game_count_3579_selector_state.h"
#include "presentation/free_game_count_5720_selector_state.h"
#include "presentation/multiplier_selector_state.h"

namespace nf::presentation {

namespace {
constexpr float kG3579Hold = 6.0f;  // seconds the chosen lamp blinks before selector3579 goes idle
constexpr float kG5720Hold = 4.0f;
constexpr float kOddsLanded = 1.25f;  // odds selector: landed, then announcing
constexpr float kOddsAnnounce = 4.0f;
}  // namespace

ChaseSelector::ChaseSelector(Kind kind, Fields fields) : kind_(kind), f_(fields) {
    // The weights of each table sum to 100, matching the 0..99 roll, so a draw ends before the
    // closing zero row; keep that sum when changing a weight.
    switch (kind_) {
        case Kind::G3579:
            high_ = {{50, 0}, {30, 1}, {15, 2}, {5, 3}, {0, 0}};
            low_ = {{60, 0}, {35, 1}, {4, 2}, {1, 3}, {0, 0}};
            break;
        case Kind::G5720:
            high_ = {{70, 0}, {27, 1}, {3, 2}, {0, 0}};
            low_ = {{90, 0}, {9, 1}, {1, 2}, {0, 0}};
            break;
        case Kind::OddsSelect:
            high_ = {{60, 0}, {25, 1}, {12, 2}, {3, 3}, {0, 0}};
            low_ = {{90, 0}, {6, 1}, {3, 2}, {1, 3}, {0, 0}};
            break;
    }
}

int ChaseSelector::lampCount() const {
    switch (kind_) {
        case Kind::G3579:
            return FreeGameCount3579SelectorState::kLamps;
        case Kind::G5720:
            return FreeGameCount5720SelectorState::kLamps;
        case Kind::OddsSelect:
            break;
    }
    return MultiplierSelectorState::kLamps;
}

int ChaseSelector::threshold() const {
    return kind_ == Kind::G3579 ? 87 : 80;
}

int ChaseSelector::getCtFreeGame(services::Random& random, float rate) const {
    int a = random.range(0, 99);
    const auto& table = rate < static_cast<float>(threshold()) ? high_ : low_;
    // Three lamps can only match results 0 to 2; a fallback of 3 for G5720 would leave the chase
    // with no lamp to stop on.
    const int fallback = kind_ == Kind::G5720 ? 0 : 3;
    for (const WeightRow& row : table) {
        if (row.weight == 0)
            return fallback;
        // With the high_ table of G3579, a roll of 85 becomes 35, then 5, then -10, so the third
        // row gives result 2.
        a -= row.weight;
        if (a < 0)
            return row.result;
    }
    return fallback;
}

void ChaseSelector::set(services::Random& random, float rate, int feel) {
    type = getCtFreeGame(random, rate);
    if (kind_ != Kind::G3579 && feel == 1)
        type = 0;
    *f_.displaying = true;
    if (kind_ == Kind::OddsSelect)
        *f_.moving = true;
    switch (kind_) {
        case Kind::G3579:
            wait = 80;
            break;
        case Kind::G5720:
            wait = 20;
            break;
        case Kind::OddsSelect:
            wait = 40;
            break;
    }
    pat = 0;
    delay = 0;
    *f_.st = 0;
}

// The delay jumps near the end instead of growing evenly: for G3579 a budget of 80 gives about
// 0.101 s, 5 gives 0.195 s, 4 gives 0.5 s and 0 gives 0.9 s.
float ChaseSelector::stepTime(int w) const {
    const auto fw = static_cast<float>(w);
    switch (kind_) {
        case Kind::G3579:
            return w >= 5 ? (81.0f - fw) / 800.0f + 0.1f : (8.0f - fw) / 10.0f + 0.1f;
        case Kind::G5720:
            return w >= 5 ? 0.1f : (10.0f - fw) / 10.0f * 0.8f + 0.1f;
        case Kind::OddsSelect:
            return w >= 12 ? 0.15f : (12.0f - fw) / 12.0f * 1.05f + 0.15f;
    }
    return 0.1f;
}

ChaseSelector::Events ChaseSelector::frame(float dt) {
    Events ev;
    int& position = *f_.position;
    int& st = *f_.st;
    delay += dt;
    if (kind_ == Kind::OddsSelect)
        ++pat;
    if (*f_.displaying && st == 0 && delay > stepTime(wait)) {
        delay = 0;
        ++position;
        if (position > lampCount() - 1)
            position = 0;
        ev.stepped = true;
        // A budget of 80 reaches 0 after 80 steps, so the 81st step is the first that may stop.
        --wait;
        if (wait < 0) {
            if (position % 4 == type) {
                delay = 0;
                st = 1;
                ev.stopped = true;
            } else {
                // Back to 0, so the next step uses the slowest time and tests its lamp again.
                wait = 0;
            }
        }
    }
    switch (kind_) {
        case Kind::G3579:
        case Kind::G5720:
            if (st == 1 && delay > (kind_ == Kind::G3579 ? kG3579Hold : kG5720Hold)) {
                *f_.displaying = false;
                // With displaying now false, st 0 means idle, and the lit lamp is shown at half.
                st = 0;
                ev.finished = kind_ == Kind::G3579;
            }
            break;
        case Kind::OddsSelect:
            if (st == 1 && delay > kOddsLanded) {
                delay = 0;
                st = 2;
                ev.announce = true;
            } else if (st == 2 && delay > kOddsAnnounce) {
                *f_.moving = false;
                ev.finished = true;
            }
            break;
    }
    return ev;
}

void ChaseSelector::lampCommands(std::span<LampCmd> lamps) const {
    const int position = *f_.position;
    const int st = *f_.st;
    const bool displaying = *f_.displaying;
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const bool lit = static_cast<int>(i) == position;
        LampCmd cmd = LampCmd::Off;
        if (kind_ == Kind::OddsSelect) {
            if (displaying && lit) {
                // From st 2 on, pat counts the frames: the lamp swaps between full and half every
                // 8 of them.
                if (st < 2)
                    cmd = LampCmd::On;
                else
                    cmd = (pat / 8) % 2 != 0 ? LampCmd::Half : LampCmd::On;
            }
        } else if (lit) {
            // While st is 1, the whole seconds in delay decide: on from 0 to 1 s, off from 1 to 2
            // s, and so on.
            if (st == 0)
                cmd = displaying ? LampCmd::On : LampCmd::Half;
            else if (st == 1)
                cmd = static_cast<int>(delay) % 2 != 0 ? LampCmd::Off : LampCmd::On;
        }
        lamps[i] = cmd;
    }
}

int ChaseSelector::freeGamesAt(int position) {
    switch (position % 3) {
        case 1:
            return 7;
        case 2:
            return 20;
        default:
            return 5;
    }
}

int ChaseSelector::oddsAt(int position) {
    switch (position % 4) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 1;
    }
}

}  // namespace nf::presentation
