#pragma once
// InfoBar (historical name: info): the information bar ("SELECT YOUR REEL"). `set` puts it at x
// -700, shows its picture and slides in by 140 every second frame, coming to rest at x 0 after 5
// steps; `fadeOut` slides it on to the right and its picture is hidden once past x 1000, off the
// screen. y and z never change.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace nf::presentation {

class InfoBar : public engine::ComponentOf<InfoBar> {
  public:
    static constexpr float kStartX = -700;
    static constexpr float kStartY = 310;
    static constexpr float kStepX = 140;
    static constexpr float kRestX = 0;
    static constexpr float kGoneX = 1000;

    void update() override;

    void set(const std::string& s);
    void fadeOut() { fadingOut = true; }
    bool isDisplaying() const { return displaying; }
    // The picture that shows the message: `messagePicture`, else this object's Image.
    engine::Image* picture();

    // Scene parts: the text, the bar picture and the picture that shows the message (by default
    // this object's Image).
    engine::Text* msg = nullptr;
    engine::Image* img = nullptr;
    engine::Image* messagePicture = nullptr;

    std::string str;
    bool displaying = false;
    bool fadingOut = false;
    int delay = 0;
    int lampBeat = 0;
};

}  // namespace nf::presentation
