#pragma once
// RoundStage: everything of the play screen that the round commands or waits on, other than the
// reels and the record: butterfly pieces, the bingo panel and card, the selectors and roulette,
// the banners and message lines, the sound table, the save and the splash routines. The round
// only starts these and polls them (no events, no callbacks). The play screen implements it with
// its scene objects; the rules-only simulator implements it with immediate answers.
#include <string_view>

#include "platform/engine/audio_source.h"
#include "platform/engine/math.h"

namespace nf::kit {
class AppSound;
}

namespace nf::session {

// A slot of the sound table, named as the table names it (`&AppSound::SE_MENU_OK`).
using SoundSlot = engine::AudioSource* kit::AppSound::*;

class RoundStage {
  public:
    virtual ~RoundStage() = default;

    // --- butterfly pieces ---
    // A piece is still in flight: a scene object named "butterflyTemplate(Clone)" exists.
    virtual bool pieceInFlight() = 0;
    // Creates a piece over the reel and starts it (`butterflyPiece.set(hit, kind, reel)`).
    virtual void releasePiece(int reel, bool hit, int kind) = 0;
    // Removes every decorative butterfly still named "bonusButterflyTemplate(Clone)"
    // (`decorativeButterfly.dest()`).
    virtual void removeDecorativeButterflies() = 0;

    // --- bingo panel, number draw and card ---
    virtual bool bingoPanelOpen() = 0;     // dairybingopanel.isDisplaying()
    virtual void openBingoPanel() = 0;     // show the bingo parent, dairybingopanel.set()
    virtual void closeBingoPanel() = 0;    // dairybingopanel.fadeOut()
    virtual void startBingoDraw() = 0;     // bingoctnum.set()
    virtual bool bingoDrawEnded() = 0;     // bingoctnum.isDispEnd()
    virtual bool bingoLineComplete() = 0;  // bingo.countBingoLines()
    virtual void dealBingoCard() = 0;      // bingo.dealRandomCard()
    virtual void showThousand() = 0;       // thousandDrop.set() on "Image1000"
    virtual bool showingThousand() = 0;    // thousandDrop.isDisplaying()

    // --- selectors and roulette ---
    virtual bool rouletteEnded() = 0;  // rouletteWheel.isDispEnd()
    virtual bool
    countSelectorShowing() = 0;  // selector3579.isDisplaying() || selector5720.isDisplaying()
    virtual bool oddsSelectorMoving() = 0;  // oddsSelector.isMoving()
    virtual void oddsSelectorOff() = 0;     // oddsSelector.hide()

    // --- banners and messages ---
    virtual void infoSet(std::string_view text) = 0;
    virtual void infoFadeout() = 0;
    virtual void info2Set(std::string_view text) = 0;
    virtual void dispwinSet(std::string_view text) = 0;
    virtual void dispwinInit() = 0;
    virtual void showBigwin(bool shown) = 0;
    virtual void hideStopButton() = 0;
    virtual void setBackcolor(engine::Color color) = 0;

    // --- sound ---
    virtual void play(SoundSlot slot) = 0;
    virtual void playUnlessPlaying(SoundSlot slot) = 0;
    virtual void stop(SoundSlot slot) = 0;
    virtual bool isPlaying(SoundSlot slot) = 0;
    virtual void stopAllSound() = 0;

    // --- save and scenes ---
    virtual void saveGame() = 0;     // SaveData.saveGamePlay()
    virtual void splash() = 0;       // opening splash: black at once, reload after 0.3 s
    virtual void splashWhite() = 0;  // closing splash: black over 0.1 s, reload after 0.3 s
};

}  // namespace nf::session
