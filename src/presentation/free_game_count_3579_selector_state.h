#pragma once
// FreeGameCount3579SelectorState (historical name: G3579State): the launch-lifetime fields of the
// 3-5-7-9 free-game selector. `position` is the lit lamp (0..3), kept between chases so each one
// starts where the last stopped, and saved with the game; `st` is 0 while chasing or idle and 1
// once stopped on the drawn lamp.
namespace nf::presentation {

struct FreeGameCount3579SelectorState {
    static constexpr int kLamps = 4;

    int position = 0;
    int st = 0;
};

}  // namespace nf::presentation
