#pragma once
// RulesStage: the play screen as the rules-only simulator shows it to the round. Every display
// answers at once (nothing showing, every roll and selector finished, sounds ignored, no save),
// except for what changes the game: a butterfly piece is settled as soon as it is released
// (a caught one is collected into the record and the reel's panel), the daily draw rolls its
// number and marks the card at once, the card is redealt when the round asks, and the bingo panel
// is open from the draw until the round closes it. The time the screen would have spent on a
// piece or a roll is handed to the launch's clock through takeTime(); a splash asks the launch
// to reload the play scene through takeReload(). A piece's fade is counted in closed form
// (PieceFade) unless the stage is made to play it frame by frame, as the screen does.
#include <cstdint>

#include "bingo/bingo_card.h"
#include "session/round_stage.h"
#include "sim/sim_clock.h"

namespace nf::services {
class Random;
}
namespace nf::reels {
class ReelRules;
}
namespace nf::record {
struct GameScreenState;
}  // namespace nf::record

namespace nf::sim {

class RulesStage : public session::RoundStage {
  public:
    static constexpr std::int64_t kFrame = SimClock::kPerSecond / 60;
    // A missed piece holds the round this long more while it goes.
    static constexpr std::int64_t kMissedLinger = SimClock::kPerSecond / 2;

    RulesStage(record::GameScreenState& record, reels::ReelRules& reels, bingo::BingoState& card,
               services::Random& random, bool closedForm = true)
        : record_(record), reels_(reels), card_(card), random_(random), closedForm_(closedForm) {}

    // Screen time spent since the last call, in SimClock units.
    std::int64_t takeTime();
    // True once after a splash asked for the play scene to be loaded again.
    bool takeReload();

    // Daily events seen so far.
    std::int64_t bingoDraws = 0;
    std::int64_t bingoLines = 0;
    std::int64_t dayBonuses = 0;

    bool pieceInFlight() override { return false; }
    void releasePiece(int reel, bool hit, int kind) override;
    void removeDecorativeButterflies() override {}

    bool bingoPanelOpen() override { return panelOpen_; }
    void openBingoPanel() override { panelOpen_ = true; }
    void closeBingoPanel() override { panelOpen_ = false; }
    void startBingoDraw() override;
    bool bingoDrawEnded() override { return true; }
    // The round asks after every spin; the answer changes only with a drawn number or a new card.
    bool bingoLineComplete() override {
        if (lines_ < 0)
            lines_ = card_.countBingoLines();
        return lines_ != 0;
    }
    void dealBingoCard() override;
    void showThousand() override { ++dayBonuses; }
    bool showingThousand() override { return false; }

    bool rouletteEnded() override { return true; }
    bool countSelectorShowing() override { return false; }
    bool oddsSelectorMoving() override { return false; }
    void oddsSelectorOff() override {}

    void infoSet(std::string_view) override {}
    void infoFadeout() override {}
    void info2Set(std::string_view) override {}
    void dispwinSet(std::string_view) override {}
    void dispwinInit() override {}
    void showBigwin(bool) override {}
    void hideStopButton() override {}
    void setBackcolor(engine::Color) override {}

    void play(session::SoundSlot) override {}
    void playUnlessPlaying(session::SoundSlot) override {}
    void stop(session::SoundSlot) override {}
    bool isPlaying(session::SoundSlot) override { return false; }
    void stopAllSound() override {}

    void saveGame() override {}
    void splash() override;
    void splashWhite() override;

  private:
    record::GameScreenState& record_;
    reels::ReelRules& reels_;
    bingo::BingoCard card_;
    services::Random& random_;
    bool closedForm_;
    bool panelOpen_ = false;
    bool reload_ = false;
    int lines_ = -1;  // the card's completed line as last counted, -1 not counted since it changed
    std::int64_t time_ = 0;
};

}  // namespace nf::sim
