#pragma once
// BingoPanelSlide (historical name: dairybingopanel): the panel that holds the bingo card. `set`
// places it at y 1500 and it slides down 40 a frame to rest at y 0; `fadeOut` slides it back up
// and, once above y 1000, it stops showing and deactivates its object. The caller activates the
// object before `set`. Opening it clears the win-line overlay over the reels.
#include "platform/engine/component.h"

namespace nf::reels {
class ReelView;
}

namespace nf::bingo {

class BingoPanelSlide : public engine::ComponentOf<BingoPanelSlide> {
  public:
    static constexpr float kStartY = 1500;
    static constexpr float kRestY = 0;
    static constexpr float kGoneY = 1000;
    static constexpr float kSlidePerFrame = 40;

    void update() override { move(); }

    void set();
    void fadeOut() { fadingOut = true; }
    bool isDisplaying() const { return displaying; }
    void move();

    // Whoever shows the win lines over the reels (the reel controller); may be null.
    reels::ReelView* lines = nullptr;

    bool displaying = false;
    bool fadingOut = false;
    int delay = 0;
};

}  // namespace nf::bingo
