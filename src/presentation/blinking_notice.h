#pragma once
// BlinkingNotice (historical name: info2): the blinking notice ("something happen" when the day
// countdown runs out, "LIMIT" when the double-up reaches its limit). After `set` its picture blinks
// 16 frames shown, 16 hidden, and is hidden for good once 151 frames have passed. A second `set`
// restarts the 151 frames but not the blink phase. `displaying` stays set until the next `set`.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace nf::presentation {

class BlinkingNotice : public engine::ComponentOf<BlinkingNotice> {
  public:
    static constexpr int kBlinkPeriod = 32;
    static constexpr int kShownFrames = 16;
    static constexpr int kShowFrames = 151;

    void update() override;

    void set(const std::string& s);
    bool isDisplaying() const { return displaying; }

    engine::Text* msg = nullptr;
    // The picture that shows and blinks the message; by default this object's Image.
    engine::Image* img = nullptr;

    std::string str;
    bool displaying = false;
    int delay = 0;
    int time = 0;

  private:
    engine::Image* picture();
};

}  // namespace nf::presentation
