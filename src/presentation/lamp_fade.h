#pragma once
// LampFade: the fade of a cabinet lamp, one step per frame. 0.15 of opacity a frame, so a lamp
// goes from dark to full in 7 frames and lamps switched every 100 ms tick blink smoothly.
// States: 0 idle, 1 fading in to full, 2 fading out and switching off, 3 fading down to a glimmer
// of 0.01 (and staying there), 4 fading up to three-quarter brightness (from full: at once).
namespace nf::presentation {

class LampFade {
  public:
    static constexpr int kIdle = 0, kOn = 1, kOff = 2, kGlimmer = 3, kHalf = 4;
    static constexpr float kStep = 0.15f;
    static constexpr float kGlimmerLevel = 0.01f;
    static constexpr float kHalfLevel = 0.75f;

    // Advances `opacity` by one frame of state `st`; true when the picture is to be switched off.
    static bool step(int& st, float& opacity);
};

}  // namespace nf::presentation
