#pragma once
// BackgroundStretch (historical name: basesizeadjust): stretches a background to the screen's
// shape. The design screen is 640 x 1136; on another shape the vertical scale becomes (height /
// 1136) / (width / 640), the horizontal scale 1 and the depth scale 0, when the component starts
// and, if asked, every frame.
#include "platform/engine/component.h"
#include "platform/engine/design_screen.h"
#include "platform/engine/math.h"

namespace nf::presentation {

class BackgroundStretch : public engine::ComponentOf<BackgroundStretch> {
  public:
    static constexpr float kDesignWidth = engine::DesignScreen::kWidth;
    static constexpr float kDesignHeight = engine::DesignScreen::kHeight;

    void start() override;
    void update() override;
    // The scale for a screen of that many pixels.
    static engine::Vec3 scaleFor(int width, int height);

    float aspectHW = 1.775f;  // kept for the scene; no rule reads it
    float aspectAdd = 0.05f;  // kept for the scene; no rule reads it
    bool startScreenAdjust = true;
    bool updateScreenAdjust = false;
    engine::Vec3 localScale{1, 1, 1};  // the scale the object had when it started

  private:
    void adjust();
};

}  // namespace nf::presentation
