#pragma once
// UpReelSmallSymbol: the symbol on an upper reel's win panel, on the panel's child "Image". The
// upper reels never score, so nothing shows a symbol here: while `st` is 0 (hidden) the picture
// is kept disabled every frame.
#include "platform/engine/component.h"

namespace nf::engine {
class Image;
}

namespace nf::upper_reels {

class UpReelSmallSymbol : public engine::ComponentOf<UpReelSmallSymbol> {
  public:
    static constexpr float kHalfOpacity = 0.75f;

    void update() override;
    void hide();
    void lampHalf();
    bool isDisplaying() const;

    int st = 0;

  private:
    engine::Image* image() const;
};

}  // namespace nf::upper_reels
