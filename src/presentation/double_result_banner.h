#pragma once
// DoubleResultBanner (historical name: dispwin): the result banner of the double-up game ("WIN",
// "LOSE", "DRAW", and "EXTRA WIN" with the fallback picture). `set` loads the word's picture and
// shows it; the game tick calls `move` every 32 ms, which keeps the banner object active exactly
// while it is showing; `init` hides it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/image.h"

namespace nf::presentation {

class DoubleResultBanner : public engine::ComponentOf<DoubleResultBanner> {
  public:
    void start() override;

    void set(const std::string& s);
    void init();
    void move();
    void draw();
    void fadeOut() {}
    bool isDisplaying() const { return displaying; }

    // The banner's picture; by default the Image of this object.
    engine::Image* picture = nullptr;

    std::string str;
    bool displaying = false;
    int type = 0, pat = 0, framePattern = 0, delay = 0;

  private:
    engine::Image* image();
};

}  // namespace nf::presentation
