#pragma once
// ReelWindow: what a reel window shows of its tape. A tape is a tall strip (3800 px for the main
// reels) placed by the reel controller so that the row in the window sits at the window's centre;
// only the part inside the window may be seen. Every frame, after the reels have moved, this
// component cuts that part out of the tape's picture and shows it in its own Image, window-sized
// at the window's centre; the tape's own picture stays switched off. The cut follows the tape's
// local y and its sprite, so a change of tape kind shows at once.
//
// It sits on the reel object ("Reel2D" + n or "UpReel" + n); the tape is its child "imageTape".
#include "platform/engine/component.h"
#include "platform/services/sprite.h"

namespace nf::engine {
class Image;
}

namespace nf::session {

class ReelWindow : public engine::ComponentOf<ReelWindow> {
  public:
    static constexpr const char* kTapeChild = "imageTape";

    float windowWidth = 140;
    float windowHeight = 140;

    void update() override;
    // Cuts the window out of the tape now (also run by update).
    void refresh();

  private:
    services::SpritePtr lastTape_;
    int lastTop_ = -1;
};

}  // namespace nf::session
