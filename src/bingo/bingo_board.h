#pragma once
// BingoBoard (historical name: bingo): the daily bingo card on the play screen, its 25 cells and
// the last five numbers drawn. The card itself (numbers, marks, the completed line, the history)
// lives for the whole launch in BingoState; this component deals the first card, restores the
// completed line of a loaded card when it starts, and redraws every cell every frame: drawn numbers
// red, the others green, a just-drawn number blinking (0.128 s off, 0.128 s on) for 1 s before it
// turns steady, and the cells of a completed line pulsing between about 0.2 and 0.8 opacity.
//
// Scene layout: children "Panel 0" .. "Panel 24" (row-major, the centre is Panel 12), each with
// children "Image" (Image) and "Text" (Text); `historyPanel` with texts "Text 0" (newest) ..
// "Text 4"; `thousandDrop` the object of the "1000" drop started on a bingo.
#include <string>

#include "bingo/bingo_card.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace nf::bingo {

class BingoBoard : public engine::ComponentOf<BingoBoard> {
  public:
    static constexpr float kPulseHigh = 0.8f;
    static constexpr float kPulseLow = 0.2f;
    static constexpr float kBlinkUnit = 0.032f;  // seconds
    static constexpr int kBlinkUnitsPerPhase = 4;
    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr int kHistoryLines = 5;

    void start() override;
    void update() override;

    // Card rules, with the sounds and the "1000" drop of a new mark.
    void dealRandomCard();
    bool isOnCard(int num);
    bool isInHistory(int num);
    void addNumber(int num);
    int countBingoLines();
    int latestHistoryNumber();
    void showThousandDrop();

    // The number as at least two digits ("07").
    static std::string twoDigits(int num);

    engine::GameObject* historyPanel = nullptr;
    engine::GameObject* thousandDrop = nullptr;

    int cardState = 0;
    float mask = 0;
    int pulse = 0;
    float pulseLong = 0;

  private:
    BingoCard card();
    bool cardIsFresh();
};

}  // namespace nf::bingo
