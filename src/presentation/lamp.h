#pragma once
// Lamp (historical name: lamp): the fading light that every button lamp, marker and panel cell of
// the cabinet is built from. It drives the opacity of its object's picture (an Image, else a
// SpriteRenderer) one fade step per frame; the colour is never touched. The picture is switched off
// when the lamp starts and whenever a fade-out ends. Callers switch lamps every tick; the 7-frame
// fade makes that a smooth blink.
#include "platform/engine/component.h"
#include "platform/engine/drawable.h"

namespace nf::presentation {

class Lamp : public engine::ComponentOf<Lamp> {
  public:
    void start() override;
    void update() override;

    void lampOn();        // fade in to full
    void lampOff();       // fade out and switch off
    void lampGlimmer();   // fade down to a glimmer of 0.01
    void lampHalf();      // fade to three-quarter brightness
    void lampOnAtOnce();  // full at once

    // State 2 set directly, as the selectors do: the same as lampOff().
    int st = 0;

    // The picture the lamp drives, or null when the object has none.
    engine::Drawable* picture() const;
};

}  // namespace nf::presentation
