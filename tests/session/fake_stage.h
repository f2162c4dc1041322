/*
 * Stands in for the play screen while a round runs: the round calls the overrides, and the test
 * sets the public fields beforehand and reads the records afterwards. Apart from opening and
 * closing the bingo panel, no command changes what a query answers, so a test moves the screen on
 * by hand. Assigning a fresh object resets answers and records together.
 */
#pragma once
// FakeStage: the play screen as a round test sees it. Every query answers from a plain field
// (idle answers by default), every command is recorded, so a test can prepare a situation and
// check what the round asked for.
#include <string>
#include <vector>

#include "kit/app_sound.h"
#include "session/round_stage.h"

namespace nf::session::testing {

struct FakeStage : RoundStage {
    struct Piece {
        int reel;
        bool hit;
        int kind;
    };

    bool inFlight = false;
    bool panelOpen = false;
    // Starts true, like rouletteDone, so a round waiting for the draw is not held up; set it false
    // to hold the round there.
    bool drawEnded = true;
    bool lineComplete = false;
    bool showing1000flag = false;
    bool rouletteDone = true;
    bool selectorShowing = false;
    bool oddsMoving = false;

    std::vector<Piece> pieces;
    std::vector<SoundSlot> played;
    std::vector<std::string> banners;
    // Both info lines append here in call order, so back() is the latest text of either.
    std::vector<std::string> messages;
    int saves = 0;
    int openSplashes = 0;
    int closeSplashes = 0;
    int panelOpens = 0;
    int draws = 0;
    int deals = 0;
    int shown1000 = 0;
    int decorativeRemovals = 0;
    bool bigWin = false;

    bool pieceInFlight() override { return inFlight; }
    // Leaves inFlight alone; a test raises it itself to make the round wait before the next piece.
    void releasePiece(int reel, bool hit, int kind) override {
        pieces.push_back({reel, hit, kind});
    }
    void removeDecorativeButterflies() override { ++decorativeRemovals; }
    bool bingoPanelOpen() override { return panelOpen; }
    void openBingoPanel() override {
        panelOpen = true;
        ++panelOpens;
    }
    void closeBingoPanel() override { panelOpen = false; }
    void startBingoDraw() override { ++draws; }
    bool bingoDrawEnded() override { return drawEnded; }
    bool bingoLineComplete() override { return lineComplete; }
    void dealBingoCard() override { ++deals; }
    void showThousand() override { ++shown1000; }
    bool showingThousand() override { return showing1000flag; }
    bool rouletteEnded() override { return rouletteDone; }
    bool countSelectorShowing() override { return selectorShowing; }
    bool oddsSelectorMoving() override { return oddsMoving; }
    void oddsSelectorOff() override {}
    // Builds an owned string, since the view may not outlive the call.
    void infoSet(std::string_view text) override { messages.emplace_back(text); }
    void infoFadeout() override {}
    void info2Set(std::string_view text) override { messages.emplace_back(text); }
    void dispwinSet(std::string_view text) override { banners.emplace_back(text); }
    void dispwinInit() override {}
    void showBigwin(bool shown) override { bigWin = shown; }
    void hideStopButton() override {}
    void setBackcolor(engine::Color) override {}
    void play(SoundSlot slot) override { played.push_back(slot); }
    // Records even a repeated request, because isPlaying answers false here.
    void playUnlessPlaying(SoundSlot slot) override { played.push_back(slot); }
    void stop(SoundSlot) override {}
    bool isPlaying(SoundSlot) override { return false; }
    void stopAllSound() override {}
    void saveGame() override { ++saves; }
    void splash() override { ++openSplashes; }
    void splashWhite() override { ++closeSplashes; }

    // Counts requests since played was last cleared; stop removes none, so two plays and a stop
    // still give 2.
    int count(SoundSlot slot) const {
        int n = 0;
        for (auto s : played)
            n += s == slot;
        return n;
    }
};

}  // namespace nf::session::testing
