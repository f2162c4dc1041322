#pragma once
// UpReelMove: the tape view of one upper digit reel, on the child "imageTape" of "UpReel" + reel
// number. Its origin is local y 540, where the window shows position 0 (120 units a digit); the
// upper reels do not turn in play, so the tape stays there. Its picture is "uptape00" of the
// sheet "reel" for reel kinds 0..2, none for any other kind.
#include <string_view>

#include "reels/reel_tape_view.h"

namespace nf::upper_reels {

class UpReelMove : public reels::ReelTapeView {
  public:
    static constexpr float kTapeOriginY = 540.0f;  // 120 x (10 - 1) / 2
    static constexpr std::string_view kTapeSheet = "reel";

    UpReelMove() : ReelTapeView(kTapeOriginY) {}

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<UpReelMove>(*this);
    }

    static std::string_view tapeName(int kind);
    void setTapeSprite(int kind);
};

}  // namespace nf::upper_reels
