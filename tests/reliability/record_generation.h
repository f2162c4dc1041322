#pragma once
// RecordGeneration: stamps a whole saved game with one number, spread over fields from every
// part of the record (the balance, the round, the bingo history at both ends, the collection
// count), and reads it back. A record whose fields do not all carry the same number is a torn save.
#include <optional>
#include <string>

#include "bingo/bingo_state.h"
#include "platform/engine/launch.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"

namespace nf::reliability {

class RecordGeneration {
  public:
    static void stamp(engine::Launch& launch, int generation) {
        launch.state<record::SaveDataState>().credit = generation;
        auto& game = launch.state<record::GameScreenState>();
        game.bet = record::GameScreenState::kBetMin * (1 + generation % 10);
        game.win = generation % 1000;
        game.sevenBingoCount = generation;  // a count: any number loads
        auto& bingo = launch.state<bingo::BingoState>();
        bingo.history.front() = generation % 75 + 1;
        bingo.history.back() = (generation + 7) % 75 + 1;
    }

    // The generation the record carries, or a description of the field that disagrees.
    static int read(engine::Launch& launch, std::string& disagreement) {
        const int generation = launch.state<record::SaveDataState>().credit;
        engine::Launch expected(launch.services());
        stamp(expected, generation);
        const auto& game = launch.state<record::GameScreenState>();
        const auto& want = expected.state<record::GameScreenState>();
        const auto& bingo = launch.state<bingo::BingoState>();
        const auto& wantBingo = expected.state<bingo::BingoState>();
        disagreement.clear();
        if (game.bet != want.bet)
            disagreement = "bet";
        else if (game.win != want.win)
            disagreement = "win";
        else if (game.sevenBingoCount != want.sevenBingoCount)
            disagreement = "mydatas7bingo";
        else if (bingo.history != wantBingo.history)
            disagreement = "history";
        return generation;
    }
};

}  // namespace nf::reliability
