#include "persistence/game_screen_record.h"

#include <limits>

#include "bingo/butterfly_flight.h"
#include "bingo/collections.h"
#include "persistence/pack_reader.h"
#include "persistence/pack_writer.h"
#include "persistence/record_key.h"

namespace nf::persistence {

namespace {

// Visits the entries in record order with `v` (a PackWriter or a PackReader). `record` is const
// for the writer and mutable for the reader. A load reads "rightNextGame777" before
// "rightNextMissionClear"; the saved order is the other way round.
template <class Visitor, class Record>
void visit(Visitor& v, Record& r, bool loading) {
    // The key strings are the stored format, and several differ from their fields, such as "jpct"
    // for jackpotCount. A field can be renamed freely, but changing or adding a key makes records
    // saved before it fail to load, since the reader treats an absent entry as an error.
    v.integer("bet", r.bet);
    v.integer("state", r.state);
    v.integer("originalWin", r.originalWin);
    v.integer("doubleTry", r.doubleTry);
    v.integer("win", r.win);
    v.integer("paid", r.paid);
    v.integer("ctFreeGame", r.ctFreeGame);
    v.integer("ctFreeGameOdds", r.ctFreeGameOdds);
    v.integer("freeWin", r.freeWin);
    v.integer("selectGirl", r.selectGirl);
    v.integer("ctMissionGame", r.ctMissionGame);
    v.integer("ctMissionRround", r.ctMissionRround);
    v.integer("numberMission", r.numberMission);
    // The reader finds entries by key, so its order only decides which bad entry is reported first
    // and which fields are already set at the throw.
    if (loading) {
        v.integer("rightNextGame777", r.rightNextGame777);
        v.integer("rightNextMissionClear", r.rightNextMissionClear);
    } else {
        v.integer("rightNextMissionClear", r.rightNextMissionClear);
        v.integer("rightNextGame777", r.rightNextGame777);
    }
    v.integer("ctBar", r.ctBar);
    v.integer("ctChanceGame", r.ctChanceGame);
    v.integer("ctChanceGameDisp", r.ctChanceGameDisp);
    v.integer("ctNekocan", r.ctNekocan);
    v.integer("nextnekotime", r.nextCatTime);
    v.integer("level", r.level);
    v.integer("feel", r.feel);
    v.integer("exist", r.exist);
    v.integer("costume", r.costume);
    v.integer("ctSymbol", r.ctSymbol);
    v.integer("flBonusKind", r.flBonusKind);
    v.integer("datasCenterJK", r.datasCenterJK);
    v.integer("nextCtFreegame", r.nextCtFreegame);
    v.integer("jpct", r.jackpotCount);

    // Handles one entry per element, keyed from 0, as in "missions0". The container's size sets
    // how many keys are expected, so enlarging an array makes older records fail on the first new
    // index.
    auto list = [&v](const char* name, auto& values) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            v.integer(RecordKey::of(name, static_cast<int>(k)), values[k]);
        }
    };
    // The row index comes first, then the column: with a = 2 and b = 1 the key ends in "2-1".
    auto table = [&v](const char* name, auto& rows) {
        for (std::size_t a = 0; a < rows.size(); ++a) {
            for (std::size_t b = 0; b < rows[a].size(); ++b) {
                v.integer(RecordKey::of(name, static_cast<int>(a), static_cast<int>(b)),
                          rows[a][b]);
            }
        }
    };
    list("numberMissionClr", r.numberMissionClr);
    list("missions", r.missions);
    list("datasNormal", r.datasNormal);
    list("datasFreeGame", r.datasFreeGame);
    list("datasFreeGame2", r.datasFreeGame2);
    list("datasWildGame", r.datasWildGame);
    list("datasScatterGame", r.datasScatterGame);
    list("datasBonusGame", r.datasBonusGame);
    list("datasDouble", r.datasDouble);
    table("datasLineYaku", r.datasLineYaku);
    table("datasAllYaku", r.datasAllYaku);
    table("datasExtraYaku", r.datasExtraYaku);
    v.integer("mydatas7bingo", r.sevenBingoCount);
    list("mydatas7bingoPos", r.mydatas7bingoPos);
    v.integer("mydatascomp", r.completeCount);
    list("mydatascomplete", r.completeMarks);
    list("level_credit", r.levelCredit);
    list("feel_ct", r.feelCount);
    list("coin_ct", r.coinCountByLevel);
    v.dateTime("nextbingotime", r.nextBingoTime);
    v.dateTime("nextcountdowntime", r.nextCountdownTime);
    v.integer("daycountdown", r.dayCountdown);
}

}  // namespace

DataPackString& GameScreenRecord::saveGame(DataPackString& playerData,
                                           const record::GameScreenState& record) {
    PackWriter writer(playerData);
    visit(writer, record, false);
    return playerData;
}

void GameScreenRecord::loadGame(const DataPackString& playerData, record::GameScreenState& record) {
    PackReader reader(playerData);
    visit(reader, record, true);
    // Values play can never reach would freeze the round or pay for nothing; the statistics wrap
    // in long play and are taken as they are.
    PackReader::requireRange("state", record.state, record::RoundState::Gameover,
                             record::kGameStateCount - 1);
    PackReader::requireRange("bet", record.bet, record::GameScreenState::kBetMin,
                             record::GameScreenState::kBetMax, record::GameScreenState::kBetMin);
    // Any win up to the largest integer is one play can reach: a spin pays at most 175,000 at the
    // largest bet (nine butterflies of the rarest kind: eight lines of 300 per 8 credits bet, and
    // every whole-block prize of nine), a series adds one such spin after another, and the
    // double-up takes a win up to a thousand times its stake. The count-up keeps even the
    // largest to bounded time (GameRound::kCountUpShare).
    PackReader::requireRange("originalWin", record.originalWin, 0, std::numeric_limits<int>::max());
    PackReader::requireRange("win", record.win, 0, std::numeric_limits<int>::max());
    PackReader::requireRange("paid", record.paid, 0, record.win);
    PackReader::requireRange("ctFreeGame", record.ctFreeGame,
                             bingo::ButterflyFlight::kFewestFreeGames,
                             bingo::ButterflyFlight::kMostFreeGames);
    PackReader::requireRange("ctFreeGameOdds", record.ctFreeGameOdds,
                             record::GameScreenState::kPlayOdds,
                             record::GameScreenState::kPlayOdds);
    // A kind or a mark play never sets would complete a collection and start its feature.
    using bingo::Collections;
    for (int k = 0; k < Collections::kCells; ++k) {
        PackReader::requireRange(RecordKey::of("mydatas7bingoPos", k),
                                 record.mydatas7bingoPos[static_cast<std::size_t>(k)], 0,
                                 Collections::kKinds);
    }
    for (int k = 0; k < Collections::kKinds; ++k) {
        PackReader::requireRange(RecordKey::of("mydatascomplete", k),
                                 record.completeMarks[static_cast<std::size_t>(k)], 0, 1);
    }
}

}  // namespace nf::persistence
