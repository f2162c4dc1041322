#pragma once
// ReelTapeView: what a reel's tape view does, shared by the main reels (ReelMove3D) and the
// upper digit reels (UpReelMove): it keeps the tape's origin, places the tape below it by a step
// count (`adjustReel`), and runs the tape's lamp, a fade of the tape picture's opacity by 0.15 a
// frame that lights it, dims it, leaves it faintly on, or blinks it. The tape picture is the
// Image on the same object; its colour channels other than opacity never change.
//
// Lamp states (`st`): 0 idle, 1 lighting up to 1, 2 going out (then disabled), 3 dimming to a
// faint 0.01, 4 settling at 0.75, 5..8 a blink (up, down, up, down) that ends lighting up (1).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::engine {
class Image;
}

namespace nf::reels {

class ReelTapeView : public engine::Component {
  public:
    static constexpr float kLampStep = 0.15f;  // opacity change per frame
    static constexpr float kHalfOpacity = 0.75f;
    static constexpr float kFaintOpacity = 0.01f;

    void awake() override;
    void update() override;

    void lampOn();
    void lampOff() { st = 2; }
    void lampGlimmer() { st = 3; }
    void lampHalf();
    void pulse();
    // Places the tape `step` units below its origin; resetpos and picmax are not used.
    void adjustReel(float step, int resetpos, int picmax);

    engine::Vec3 tapePosition{};
    engine::Vec3 initialPosition{};
    engine::Vec3 initialSize{1, 1, 1};
    int st = 0;

  protected:
    // originY: local y of the tape at step 0, where the window shows position 0.
    explicit ReelTapeView(float originY) : originY_(originY) {}
    ReelTapeView(const ReelTapeView&) = default;
    engine::Image* image() const;

  private:
    void lampStep();
    float originY_;
};

}  // namespace nf::reels
