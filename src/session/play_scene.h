#pragma once
// PlayScene: the builder of the scene "GameScreen", laid out on the 640 x 1136 design screen
// (origin at its centre, y up). Every object the round, the reels and the displays look up by name
// or tag is made here with that exact name; the play controller's references are set directly.
// The draw layers of the play screen are listed in docs/play-screen.md and as constants below.
//
// Tree order matters: the reel controller ("ReelManager") is made first and the play controller
// ("GameScreen") last, so the reels have started (and cleared their panels) before the scene
// start puts the butterflies of a butterfly bonus back.
#include <string_view>

namespace nf::engine {
class Engine;
}

namespace nf::session {

class PlayScene {
  public:
    // Draw layers, back to front.
    static constexpr int kLayerBackColor = 0;  // backimagepanel: the tinted colour
    static constexpr int kLayerBackPanel = 1;  // the night garden, opaque or translucent
    static constexpr int kLayerCover = 2;      // row backdrops behind the windows
    static constexpr int kLayerTape = 3;       // what each reel window shows of its tape
    // kLayerTape + 1 to 4: the reel block's win panels, their symbols, the frame and the win lines
    // (ReelPrefabs::buildReelBlock).
    static constexpr int kLayerDeck = 10;     // lower panel (button deck)
    static constexpr int kLayerCounter = 12;  // counter frames and panels
    static constexpr int kLayerLamp = 16;     // collection and super lamps
    static constexpr int kLayerButton = 20;
    static constexpr int kLayerDouble = 30;  // double-up panel and its parts
    static constexpr int kLayerDoubleLamp = 32;
    static constexpr int kLayerSelector = 35;   // roulette and count selectors
    static constexpr int kLayerButterfly = 40;  // pieces and decorative butterflies (z -200)
    static constexpr int kLayerCoin = 45;
    static constexpr int kLayerInfo = 50;    // message bar
    static constexpr int kLayerBanner = 55;  // result banner, notice
    static constexpr int kLayerBigwin = 56;
    static constexpr int kLayerBingo = 60;  // bingo panel and card (+1..+3 inside)
    static constexpr int kLayer1000 = 70;
    static constexpr int kLayerSpeed = 90;

    static void build(engine::Engine& engine);
};

}  // namespace nf::session
