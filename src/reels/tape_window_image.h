#pragma once
// TapeWindowImage: a reel tape's picture seen through its reel window. A tape is one tall strip
// (38 rows of 100 units for a main reel) of which only the part behind the window may show; the
// window is a rectangle of `windowWidth` x `windowHeight` centred on the parent object's origin
// (the reel object), in the parent's units. The picture is cut to the rows that fall inside it,
// so nothing of the tape spills over the cabinet above or below the block. Apart from the cut it
// is an ordinary Image: the reel controller swaps its sprite and the lamp views fade its colour.
// The tape may be moved and scaled but is not turned.
#include "platform/engine/image.h"

namespace nf::reels {

class TapeWindowImage : public engine::Image {
  public:
    float windowWidth = 140;
    float windowHeight = 140;

    std::unique_ptr<engine::Component> clone() const override;
    void emit(std::vector<engine::DrawCommand>& out) const override;

  private:
    // The cut of the sprite drawn last; reused while the tape stands still.
    mutable services::SpritePtr cut_;
};

}  // namespace nf::reels
