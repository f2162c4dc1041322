#pragma once
// RouletteWheelViewState (historical name: RouletState): the roulette wheel's angle for the whole
// launch, in degrees within 0..360, saved with the game so the wheel stands at the same place after
// a restart.
namespace nf::presentation {

struct RouletteWheelViewState {
    float step = 0.0f;
};

}  // namespace nf::presentation
