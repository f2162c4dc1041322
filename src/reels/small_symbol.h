#pragma once
// SmallSymbol: the large symbol on a main reel's win panel, on the panel's child "Image". When
// the reel controller puts a symbol on the panel it appears at half size and animates until it
// is taken off: fruits, bells and bars zoom in to full size and turn about the vertical axis with
// a rest between turns; a seven shown for a butterfly-bonus prize (status non-zero) spins without
// rest; the garden symbol slowly fades out and tilts; a butterfly flaps (its width beats between
// 0.4 and 1) while it grows to full height.
//
// The animation runs in fixed 16 ms steps of accumulated frame time, several in one frame when a
// frame is long; each step turns by a fixed angle, while growth, fade and flap use the frame's
// own time. The turn clock runs on while the panel is hidden.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::engine {
class Image;
}

namespace nf::reels {

class SmallSymbol : public engine::ComponentOf<SmallSymbol> {
  public:
    // Animation kinds (`st`).
    static constexpr int kHidden = 0;
    static constexpr int kSpin = 1;
    static constexpr int kZoomTurn = 2;
    static constexpr int kGardenFade = 5;
    static constexpr int kButterfly = 10;

    static constexpr float kStepTime = 0.016f;
    static constexpr float kTurnPerStep = 5.3f;  // degrees about the vertical axis
    static constexpr float kTurnRest = 1.0f;     // seconds between two turns of a zoomed symbol
    static constexpr float kGardenFadeTime = 5.0f;
    static constexpr float kGardenTiltRate = 10.0f;  // degrees a second about the screen axis
    static constexpr float kFlapLow = 0.4f, kFlapHigh = 1.6f, kFlapStart = 0.5f;
    static constexpr float kFlapRate = 0.5f;  // flap phase a second
    static constexpr float kShownOpacity = 1.0f;
    static constexpr float kHalfOpacity = 0.75f;
    // The status that shows a red seven for a butterfly-bonus prize.
    static constexpr int kStatusBonusSeven = 5;

    void start() override;
    void update() override;

    // Shows symbol zugara (0: nothing changes at all).
    void show(int zugara, int status);
    void hide();
    void lampHalf();
    bool isDisplaying() const;
    // One animation step with the frame time dt.
    void animate(float dt);

    int st = kHidden;
    float mask = 0;   // a colour mask phase; kept running, shown by nothing
    float delay = 0;  // seconds of animation steps so far
    engine::Vec3 turn{};
    engine::Vec3 sevenTurn{};
    engine::Vec3 scaleTarget{0.5f, 0.5f, 1};
    engine::Vec3 turnTarget{};
    engine::Vec3 positionTarget{};
    float g = 0;
    int s = 0;
    int s1 = 0;      // 1 while the turn of sevenTurn rests
    float s2 = 0;    // clock value at which the rest began
    float x = 0;     // flap phase, kFlapLow..kFlapHigh
    std::string ss;  // the butterfly picture last loaded
    float time16Ms = 0;

  private:
    engine::Image* image() const;
    void showSprite(std::string_view path);
};

}  // namespace nf::reels
