#pragma once
// BingoDrawCounter (historical name: bingoctnum): the rolling counter of the daily draw. `set`
// starts it with SEB_11; it then shows a new random number 1..74 every frame, ticking SEB_10, for
// at least 1 s, and stops on the first rolled number after that which has not been drawn for this
// card, handing it to the card. While idle it shows the last number drawn. Numbers are shown with
// at least two digits.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"

namespace nf::bingo {

class BingoDrawCounter : public engine::ComponentOf<BingoDrawCounter> {
  public:
    static constexpr float kMinRollSeconds = 1.0f;

    void start() override;
    void update() override;

    void set();
    // True when the counter is not rolling or the draw has finished.
    bool isDispEnd() const { return !displaying || displayEnded; }

    engine::GameObject* bingo = nullptr;  // carries the card
    engine::Text* countText = nullptr;    // by default this object's Text

    int num = 0;
    bool displaying = false;
    bool displayEnded = false;
    float delay = 0;
};

}  // namespace nf::bingo
