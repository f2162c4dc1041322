#pragma once
// ScreenAdjust (historical name: PelkScreenAdjust): fits the camera's view to the screen so that
// the whole design area stays visible in any window shape. The design area is the 640 x 1136
// layout as a design-shaped screen shows it: kBaseOrthographicSize / aspectHW world units either
// side of the centre across (313.3), and that times 1136 / 640 up and down (556.2). A screen taller
// than the design widens the view by height / width (the orthographic size becomes ratio /
// aspectHW x 470, as before); a wider one (4:3, a landscape window) keeps the design's height and
// shows more at the sides. The camera is told the area, so the engine covers what lies beyond it
// with the cabinet's dark colour and no press there reaches a button. Sits on the camera's object;
// adjusts once when it starts and, if asked, every frame (a window that can be resized).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::kit {

class ScreenAdjust : public engine::ComponentOf<ScreenAdjust> {
  public:
    static constexpr float kBaseOrthographicSize = 470.0f;
    static constexpr float kDesignRatio = 1136.0f / 640.0f;  // height / width of the layout
    // The deep blue of the cabinet's edges, drawn beyond the design area.
    static constexpr engine::Color kOutsideColor{12.0f / 255, 5.0f / 255, 36.0f / 255, 1};

    float aspectHW = 1.5f;
    float aspectAdd = 0.05f;  // kept for the layout; nothing reads it
    bool startScreenAdjust = true;
    bool updateScreenAdjust = false;

    void start() override;
    void update() override;

    // Half the width and height of the design area in world units.
    engine::Vec2 designHalfSize() const;
    // The camera's orthographic size for a screen of that many pixels.
    float orthographicSizeFor(int width, int height) const;

  private:
    void adjustView();
};

}  // namespace nf::kit
