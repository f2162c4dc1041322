#pragma once
// ReelMove3D: the tape view of one main reel, on the child "imageTape" of "Reel2D" + reel
// number. Its origin is local y 1550, where the window shows strip position 0; the reel
// controller places the tape at that origin less the reel's STEP every frame. The tape picture
// of reel kind 0, 1 or 2 is "tape0", "tape1" or "tape2" of the sheet "reel"; any other kind has
// none.
#include <string_view>

#include "reels/reel_tape_view.h"

namespace nf::reels {

class ReelMove3D : public ReelTapeView {
  public:
    static constexpr float kTapeOriginY = 1550.0f;  // 100 x (32 - 1) / 2
    static constexpr std::string_view kTapeSheet = "reel";

    ReelMove3D() : ReelTapeView(kTapeOriginY) {}

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<ReelMove3D>(*this);
    }

    // The sheet sprite name of the tape of a reel kind; "" for a kind without one.
    static std::string_view tapeName(int kind);
    void setTapeSprite(int kind);
};

}  // namespace nf::reels
