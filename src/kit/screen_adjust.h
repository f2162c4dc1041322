#pragma once
// ScreenAdjust (historical name: PelkScreenAdjust): widens the camera's view on screens taller than
// `aspectHW` (height / width), so the full width of the layout stays visible: the orthographic size
// becomes ratio / aspectHW x 470. Screens at or wider than the ratio keep the camera's configured
// size. Sits on the camera's object; adjusts once when it starts and, if asked, every frame (a
// window that can be resized).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::kit {

class ScreenAdjust : public engine::ComponentOf<ScreenAdjust> {
  public:
    static constexpr float kBaseOrthographicSize = 470.0f;

    float aspectHW = 1.5f;
    float aspectAdd = 0.05f;  // kept for the layout; nothing reads it
    bool StartScreenAdjust = true;
    bool UpdateScreenAdjust = false;

    void start() override;
    void update() override;

  private:
    void adjustView();
    engine::Vec3 localScale{};
};

}  // namespace nf::kit
