#pragma once
// MultiplierSelectorState (historical name: OddsselectState): the launch-lifetime fields of the
// win-multiplier selector, all four saved with the game so that an announcing multiplier survives a
// restart. `position` is the lit lamp (0..3), `st` 0 chasing, 1 landed, 2 announcing; `displaying`
// keeps the chosen lamp lit until switched off; `moving` holds the round until the announcement is
// over.
namespace nf::presentation {

struct MultiplierSelectorState {
    static constexpr int kLamps = 4;

    int position = 0;
    int st = 0;
    bool displaying = false;
    bool moving = false;
};

}  // namespace nf::presentation
