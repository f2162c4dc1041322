// Writes the stored-text fuzz target's seed corpus into the folder named on the command line:
// the saved game of a fresh start, of a game in mid-play and of one whose collections are full,
// each as the stored value (armoured) and as its plain pack text.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bingo/bingo_state.h"
#include "persistence/data_pack_string.h"
#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/fake_clock.h"
#include "platform/services/log.h"
#include "platform/services/prefs_store.h"
#include "platform/services/sqlite_prefs_store.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "reels/reel_manager_3d_state.h"

namespace {

using namespace nf;

// Drops every line, so a failed save shows only in what write() returns and in the exit code.
class QuietLog : public services::Log {
  public:
    void write(services::LogLevel, std::string_view) override {}
};

// Sets the state directly instead of playing rounds, so the values that depend on each other have
// to be kept in step by hand.
void midGame(engine::Launch& launch) {
    launch.state<record::SaveDataState>().credit = 1234;
    launch.state<record::SaveDataState>().gameScene = "GameScreen";
    auto& game = launch.state<record::GameScreenState>();
    game.bet = 40;
    game.win = 96;
    game.originalWin = 96;
    game.state = record::RoundState::Gameover;
    game.ctFreeGame = 3;
    game.dayCountdown = 9;
    game.completeMarks = {1, 0, 1, 0, 1, 0, 0, 1, 0};
    game.datasNormal = {512, 20480, 17344, 130, 17344};
    game.datasDouble[0] = 12;
    game.datasAllYaku[2][5] = 4;
    auto& reels = launch.state<reels::ReelManager3DState>();
    for (int r = 0; r < reels::ReelManager3DState::CT_REEL; ++r) {
        // Step stays at 100 times Pos: reel 2 gets position 6 and step 600.
        reels.reelTable[r][reels::ReelManager3DState::Slot::Pos] = r * 3 % 20;
        reels.reelTable[r][reels::ReelManager3DState::Slot::Step] = 100 * (r * 3 % 20);
        reels.panelSymbols[r][1] = r % 4;
    }
    auto& bingo = launch.state<bingo::BingoState>();
    // Row i starts at i * 15 + 1, so the rows hold 1..5, 16..20 and so on up to 61..65, and no
    // number comes twice.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            bingo.cardNumbers[i][j] = i * 15 + j + 1;
    // Cell [2][2] holds 2 * 15 + 2 + 1 = 33, the second number in the history; the first, 7, is
    // not on the card, so one cell is hit. `now` equals the two history entries filled.
    bingo.hitCells[2][2] = 1;
    bingo.history[0] = 7;
    bingo.history[1] = 33;
    bingo.now = 2;
    // The same moment as the clock in write(). The LL suffix matters: 9862 days in milliseconds do
    // not fit a 32-bit int.
    launch.state<record::ShopScreenState>().nextServiceTime = services::DateTime::fromMillis(
        record::ShopScreenState::kServiceEpochMillis + 86'400'000LL * 9862);
}

void fullCollections(engine::Launch& launch) {
    // Has to come first, as it assigns completeMarks and would undo the fill below.
    midGame(launch);
    auto& game = launch.state<record::GameScreenState>();
    game.completeMarks.fill(1);
    game.mydatas7bingoPos.fill(9);
    game.sevenBingoCount = 9;
    game.completeCount = 1;
}

bool write(const std::filesystem::path& folder, const std::string& name,
           void (*setUp)(engine::Launch&)) {
    QuietLog log;
    services::FakeClock clock(services::DateTime::fromMillis(
        record::ShopScreenState::kServiceEpochMillis + 86'400'000LL * 9862));
    // A new in-memory store for each call, so no seed carries over state from the one before. The
    // launch keeps pointers to these services, so they are declared before it and outlive it.
    services::SqlitePrefsStore prefs(services::SqlitePrefsStore::kInMemory, clock, log);
    engine::Launch launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
    if (setUp != nullptr)
        setUp(launch);
    if (!persistence::SaveData(launch).saveGamePlay())
        return false;
    // Read only after the save succeeded, since value() throws when the key is missing.
    const std::string stored = prefs.getString(persistence::SaveData::kKeyPlayerData).value();
    std::ofstream(folder / (name + ".stored"), std::ios::binary) << stored;
    std::ofstream(folder / (name + ".pack"), std::ios::binary)
        << persistence::SaveData(launch).buildRecord().encode();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_corpus_writer FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // Stops at the first seed that fails; files already written stay in the folder.
    const bool ok = write(folder, "fresh", nullptr) && write(folder, "mid_game", &midGame) &&
                    write(folder, "full_collections", &fullCollections);
    return ok ? 0 : 1;
}
