#pragma once
// AutoPlayNotice: the short banner that says why auto play stopped by itself (the object
// "AutoPlayNotice", its banner the child "Banner", drawn like the out-of-credits hint). It
// watches the round every frame: auto play switched off while the credit cannot cover the bet
// ("NOT ENOUGH CREDITS", said once the round has come to rest and the bingo card has gone), or a
// double-up entered with auto play on, which waits for the player ("COLLECT OR CHALLENGE"). A
// player's own AUTO press says nothing. The banner stays `kShowSeconds` (the duel's until the
// player answers, if sooner), then hides itself; it gives way to the out-of-credits hint.
//
// What it watches and what it says live in AutoPlayWatch for the whole launch, because the play
// scene is loaded again on the way (the splash into the double-up, the payout): the notice of
// the new scene goes on where the last one stopped.
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace nf::engine {
class Text;
}

namespace nf::help {

class CreditHint;

// The round as the notice last saw it, and the words it shows with the time they have left.
struct AutoPlayWatch {
    bool wasOn = false;
    bool inDoubleUp = false;
    bool creditPending = false;  // stopped for the credit, to be said once the round rests
    bool waitsForDuel = false;   // the words shown say the duel waits for the player
    std::string text;
    float left = 0;
};

class AutoPlayNotice : public engine::ComponentOf<AutoPlayNotice> {
  public:
    static constexpr float kShowSeconds = 4;
    static constexpr std::string_view kNoCreditText = "AUTO PLAY STOPPED:\nNOT ENOUGH CREDITS";
    static constexpr std::string_view kDoubleUpText = "AUTO PLAY STOPPED:\nCOLLECT OR CHALLENGE";

    engine::GameObject* banner = nullptr;
    engine::Text* words = nullptr;
    const CreditHint* hint = nullptr;  // the out-of-credits hint, which takes the place

    void start() override;
    void update() override;
    bool showing() const;
    void hide();

  private:
    void show(std::string_view text);
    void draw();
};

}  // namespace nf::help
