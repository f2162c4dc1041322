#pragma once
// FreeGameCount5720SelectorState (historical name: G5720State): the launch-lifetime fields of the
// 5-7-20 free-game selector. `position` is the lit lamp (0..2), kept between chases and saved with
// the game; `st` is 0 while chasing or idle and 1 once stopped on the drawn lamp.
namespace nf::presentation {

struct FreeGameCount5720SelectorState {
    static constexpr int kLamps = 3;

    int position = 0;
    int st = 0;
};

}  // namespace nf::presentation
