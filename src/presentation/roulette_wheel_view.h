#pragma once
// RouletteWheelView (historical name: roulet): the free-game roulette wheel. Each frame it advances
// the wheel (RouletteWheel) and turns its object to the angle about the screen axis; the wheel
// picture (its own, else the first one below it) is white while lit and grey (0.7) while dimmed,
// keeping its opacity. On the stop it writes the sector's free games into the session record's
// `ctFreeGame`, stops BGM_ROULETTE and plays FAN_02. The angle lives for the whole launch and is
// saved, so an idle wheel stands dimmed at its saved angle.
#include <functional>

#include <optional>

#include "platform/engine/component.h"
#include "presentation/roulette_wheel.h"

namespace nf::presentation {

class RouletteWheelView : public engine::ComponentOf<RouletteWheelView> {
  public:
    static constexpr float kDimmed = 0.7f;

    RouletteWheelView() = default;
    RouletteWheelView(const RouletteWheelView& other) : ComponentOf(other) {}

    void start() override;
    void update() override;

    void set();
    // Told the number of free games once the wheel stops on them; the round connects it to the
    // free games it plays (unconnected, the count is only shown).
    std::function<void(int)> onCount;
    bool isDisplaying() { return wheel().displaying; }
    bool isDispEnd() { return wheel().displayEnded; }
    void dispOff() { wheel().displaying = false; }
    // One animation step; update() calls it once a frame.
    void move();

    RouletteWheel& wheel();

  private:
    std::optional<RouletteWheel> wheel_;
};

}  // namespace nf::presentation
