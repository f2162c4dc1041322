#pragma once
// PlayStage: the play screen as the round sees it. It answers the round's polls and carries out
// its commands on the scene's own components: the butterfly piece template and the decorative
// butterflies, the bingo panel with its card and number draw, the "1000" drop on "Image1000", the
// selectors and the roulette, the banners and message lines, the big-win picture, the STOP
// button, the background, the sound table and the save. The two splash routines belong to the
// play controller, which hands them in as calls.
//
// Every scene reference is a raw pointer to an object of the same scene, set by the play
// controller when it starts; a reference the scene lacks answers with the idle reply (nothing
// showing, every display finished), so the round never waits on a missing piece of scenery.
#include <functional>
#include <string_view>

#include "session/round_stage.h"

namespace nf::engine {
class Engine;
class GameObject;
class Image;
}  // namespace nf::engine
namespace nf::bingo {
class BingoBoard;
class BingoDrawCounter;
class BingoPanelSlide;
class ThousandDrop;
}  // namespace nf::bingo
namespace nf::presentation {
class RouletteWheelView;
class FreeGameCount3579Selector;
class FreeGameCount5720Selector;
class MultiplierSelector;
class InfoBar;
class BlinkingNotice;
class DoubleResultBanner;
}  // namespace nf::presentation

namespace nf::session {

class PlayStage : public RoundStage {
  public:
    static constexpr std::string_view kPieceName = "mb01(Clone)";
    static constexpr std::string_view kPieceTag = "but";
    static constexpr std::string_view kDecorationName = "mb02(Clone)";
    static constexpr std::string_view kDecorationTag = "kazari";
    static constexpr std::string_view kSoundManagerName = "PelkSoundManager";

    // The engine of the scene; set when the play controller starts, before the first tick.
    void bind(engine::Engine& engine) { engine_ = &engine; }

    // --- scene references (same scene; null where the scene has none) ---
    engine::GameObject* butterflyPiece = nullptr;  // the piece template "butterflyTemplate"
    engine::GameObject* bingoPanelObject = nullptr;
    bingo::BingoPanelSlide* bingoPanel = nullptr;
    bingo::BingoDrawCounter* bingoCounter = nullptr;
    bingo::BingoBoard* bingoCard = nullptr;
    bingo::ThousandDrop* thousandImage = nullptr;
    presentation::RouletteWheelView* rouletteWheel = nullptr;
    presentation::FreeGameCount3579Selector* selector3579 = nullptr;
    presentation::FreeGameCount5720Selector* selector5720 = nullptr;
    presentation::MultiplierSelector* oddsSelector = nullptr;
    presentation::InfoBar* info = nullptr;
    presentation::BlinkingNotice* blinkingNotice = nullptr;
    presentation::DoubleResultBanner* winDisplay = nullptr;
    engine::GameObject* bigWin = nullptr;
    engine::GameObject* stopButton = nullptr;
    engine::Image* backImage = nullptr;  // the picture of "backimagepanel"
    std::function<void()> onSplash;
    std::function<void()> onSplashWhite;

    bool pieceInFlight() override;
    void releasePiece(int reel, bool hit, int kind) override;
    void removeDecorativeButterflies() override;

    bool bingoPanelOpen() override;
    void openBingoPanel() override;
    void closeBingoPanel() override;
    void startBingoDraw() override;
    bool bingoDrawEnded() override;
    bool bingoLineComplete() override;
    void dealBingoCard() override;
    void showThousand() override;
    bool showingThousand() override;

    bool rouletteEnded() override;
    bool countSelectorShowing() override;
    bool oddsSelectorMoving() override;
    void oddsSelectorOff() override;

    void infoSet(std::string_view text) override;
    void infoFadeout() override;
    void info2Set(std::string_view text) override;
    void dispwinSet(std::string_view text) override;
    void dispwinInit() override;
    void showBigwin(bool shown) override;
    void hideStopButton() override;
    void setBackcolor(engine::Color color) override;

    void play(SoundSlot slot) override;
    void playUnlessPlaying(SoundSlot slot) override;
    void stop(SoundSlot slot) override;
    bool isPlaying(SoundSlot slot) override;
    void stopAllSound() override;

    void saveGame() override;
    void splash() override;
    void splashWhite() override;

  private:
    engine::Engine* engine_ = nullptr;
};

}  // namespace nf::session
