/*
 * Gathers the game's launch-lifetime state into one data pack stored under a single preference
 * key, and reads it back all or nothing. The same field visitor serves both directions: with a
 * PackWriter it fills the pack, with a PackReader it fills a copy of the state, which replaces the
 * live state only once the entries have been read and range-checked. A header of version, date and
 * group mark is checked before the record text is decoded. Startup falls back from the current
 * save to the previous generation, then to a fresh game. Exceptions end in saveGamePlay and
 * loadGamePlay, which log them and return false.
 */
#include "persistence/save_data.h"

#include <exception>
#include <limits>

#include "bingo/bingo_state.h"
#include "persistence/data_pack_error.h"
#include "persistence/game_screen_record.h"
#include "persistence/pack_reader.h"
#include "persistence/pack_writer.h"
#include "persistence/record_key.h"
#include "platform/engine/launch.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/prefs_store.h"
#include "presentation/free_game_count_3579_selector_state.h"
#include "presentation/free_game_count_5720_selector_state.h"
#include "presentation/multiplier_selector_state.h"
#include "presentation/roulette_wheel_view_state.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_rules.h"
#include "upper_reels/up_reel_manager_state.h"
#include "upper_reels/up_reel_record.h"

namespace nf::persistence {

// The record is the persistence front's own entries followed by the play controller's.
static_assert(SaveData::kOwnEntries + GameScreenRecord::kEntries == SaveData::kRecordEntries);

namespace {

using reels::ReelManager3DState;
using upper_reels::UpReelManagerState;

// Every launch-lifetime struct the record reads or writes, by value: a load fills a copy and
// assigns it back only when the whole record has been read.
struct RecordCopy {
    record::SaveDataState saveData;
    record::ShopScreenState shop;
    ReelManager3DState reels;
    UpReelManagerState upReels;
    bingo::BingoState bingo;
    presentation::FreeGameCount3579SelectorState selector3579;
    presentation::RouletteWheelViewState rouletteWheel;
    presentation::FreeGameCount5720SelectorState selector5720;
    presentation::MultiplierSelectorState oddsSelector;
    record::GameScreenState gameScreen;

    // The braces fill the members by position, so this list has to keep the declaration order
    // above.
    static RecordCopy of(engine::Launch& launch) {
        return {launch.state<record::SaveDataState>(),
                launch.state<record::ShopScreenState>(),
                launch.state<ReelManager3DState>(),
                launch.state<UpReelManagerState>(),
                launch.state<bingo::BingoState>(),
                launch.state<presentation::FreeGameCount3579SelectorState>(),
                launch.state<presentation::RouletteWheelViewState>(),
                launch.state<presentation::FreeGameCount5720SelectorState>(),
                launch.state<presentation::MultiplierSelectorState>(),
                launch.state<record::GameScreenState>()};
    }
    // Whole structs are replaced, including fields the record does not carry. Those return to what
    // they were when the copy was taken, so a change made to the live state in between is lost.
    void assignTo(engine::Launch& launch) const {
        launch.state<record::SaveDataState>() = saveData;
        launch.state<record::ShopScreenState>() = shop;
        launch.state<ReelManager3DState>() = reels;
        launch.state<UpReelManagerState>() = upReels;
        launch.state<bingo::BingoState>() = bingo;
        launch.state<presentation::FreeGameCount3579SelectorState>() = selector3579;
        launch.state<presentation::RouletteWheelViewState>() = rouletteWheel;
        launch.state<presentation::FreeGameCount5720SelectorState>() = selector5720;
        launch.state<presentation::MultiplierSelectorState>() = oddsSelector;
        launch.state<record::GameScreenState>() = gameScreen;
    }
};

// The persistence front's own entries, "credit" to "oddsselectmoving", in record order, with `v`
// a PackWriter (const copy) or a PackReader.
template <class Visitor, class Copy>
void visitOwnEntries(Visitor& v, Copy& c) {
    // The pack keeps the order in which keys are first added, so the order of these calls is the
    // order of the saved text. The static_assert above compares constants and does not count these
    // calls: an entry added here also needs kOwnEntries to change.
    v.integer("credit", c.saveData.credit);
    v.text("gamescene", c.saveData.gameScene);
    v.dateTime("nextservicetime", c.shop.nextServiceTime);
    // The slot is the outer loop, so the entries run "_FR_POS0", "_FR_POS1" and so on through the
    // reels before "_FR_STEP0" begins.
    for (const auto& [name, slot] :
         {std::pair{"_FR_POS", ReelManager3DState::Slot::Pos},
          std::pair{"_FR_STEP", ReelManager3DState::Slot::Step},
          std::pair{"_FR_SCATTER_POS", ReelManager3DState::Slot::ScatterPos}}) {
        for (int r = 0; r < ReelManager3DState::CT_REEL; ++r) {
            v.integer(RecordKey::of(name, r), c.reels.reelTable[r][slot]);
        }
    }
    for (int r = 0; r < ReelManager3DState::CT_REEL; ++r) {
        for (int u = 0; u < 3; ++u) {
            v.integer(RecordKey::of("minisymbol", r, u), c.reels.panelSymbols[r][u]);
        }
    }
    v.integer("all5_0", c.reels.allFive0);
    v.integer("all4_0", c.reels.allFour0);
    v.integer("all5_1", c.reels.allFive1);
    v.integer("all4_1", c.reels.allFour1);
    for (int r = 0; r < ReelManager3DState::CT_REEL; ++r) {
        v.integer(RecordKey::of("scatterpos", r), c.reels.scatterPositions[r]);
    }
    for (const auto& [name, slot] : {std::pair{"up_FR_POS", UpReelManagerState::Slot::Pos},
                                     std::pair{"up_FR_STEP", UpReelManagerState::Slot::Step}}) {
        for (int r = 0; r < UpReelManagerState::CT_REEL; ++r) {
            v.integer(RecordKey::of(name, r), c.upReels.reelTable[r][slot]);
        }
    }
    // Number and hit mark alternate cell by cell: "bingocard0-0", "bingohitpos0-0",
    // "bingocard0-1", and so on, 50 entries in all.
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            v.integer(RecordKey::of("bingocard", a, b), c.bingo.cardNumbers[a][b]);
            v.integer(RecordKey::of("bingohitpos", a, b), c.bingo.hitCells[a][b]);
        }
    }
    for (int k = 0; k < 100; ++k)
        v.integer(RecordKey::of("history", k), c.bingo.history[k]);
    v.integer("historynow", c.bingo.now);
    v.integer("g3579pos", c.selector3579.position);
    // The one float of the record; on a load, an entry of another kind under this key throws.
    v.real("step", c.rouletteWheel.step);
    v.integer("g5720pos", c.selector5720.position);
    v.integer("oddsselectpos", c.oddsSelector.position);
    v.integer("oddsselectst", c.oddsSelector.st);
    v.boolean("oddsselectdisping", c.oddsSelector.displaying);
    v.boolean("oddsselectmoving", c.oddsSelector.moving);
}

// Values play can never produce in the front's own entries: a negative balance, a reel outside
// its strip, a selector on a lamp it does not have. The carried-only entries are taken as they are.
void checkOwnRanges(const RecordCopy& c) {
    // Both bounds are inclusive: a balance of 0 passes and -1 throws. The values are still in the
    // copy at this point, so a throw leaves the live state as it was.
    PackReader::requireRange("credit", c.saveData.credit, 0, std::numeric_limits<int>::max());
    using Main = reels::ReelRules;
    for (int r = 0; r < ReelManager3DState::CT_REEL; ++r) {
        const auto& row = c.reels.reelTable[r];
        // Positions and steps count from 0, hence the upper bounds of CTZ - 1 and RE - 1; a stored
        // position equal to CTZ is already refused.
        PackReader::requireRange(RecordKey::of("_FR_POS", r), row[ReelManager3DState::Slot::Pos], 0,
                                 Main::CTZ - 1);
        PackReader::requireRange(RecordKey::of("_FR_STEP", r), row[ReelManager3DState::Slot::Step],
                                 0, Main::RE - 1);
    }
    using Up = upper_reels::UpReelRecord;
    for (int r = 0; r < UpReelManagerState::CT_REEL; ++r) {
        const auto& row = c.upReels.reelTable[r];
        PackReader::requireRange(RecordKey::of("up_FR_POS", r), row[UpReelManagerState::Slot::Pos],
                                 0, Up::CTZ - 1);
        PackReader::requireRange(RecordKey::of("up_FR_STEP", r),
                                 row[UpReelManagerState::Slot::Step], 0, Up::RE - 1);
    }
    PackReader::requireRange("g3579pos", c.selector3579.position, 0,
                             presentation::FreeGameCount3579SelectorState::kLamps - 1);
    PackReader::requireRange("g5720pos", c.selector5720.position, 0,
                             presentation::FreeGameCount5720SelectorState::kLamps - 1);
    PackReader::requireRange("oddsselectpos", c.oddsSelector.position, 0,
                             presentation::MultiplierSelectorState::kLamps - 1);
}

// A refused write, for example, gives "SaveData.SaveGamePlay : Failed (the preference store
// refused the write)".
std::string failedLine(std::string_view operation, const std::exception& e) {
    return "SaveData." + std::string(operation) + " : Failed (" + e.what() + ")";
}

}  // namespace

DataPackString SaveData::buildRecord() const {
    const RecordCopy copy = RecordCopy::of(launch_);
    DataPackString pack(launch_.services().log);
    PackWriter writer(pack);
    visitOwnEntries(writer, copy);
    // saveGame returns a reference to the local pack. Without the move, returning that reference
    // by value would copy every entry.
    return std::move(GameScreenRecord::saveGame(pack, copy.gameScreen));
}

void SaveData::applyRecord(const DataPackString& playerData) {
    // The copy starts from the live state, so fields without an entry keep their present values
    // through a load.
    RecordCopy copy = RecordCopy::of(launch_);
    PackReader reader(playerData);
    visitOwnEntries(reader, copy);
    checkOwnRanges(copy);
    // loadGame checks its own ranges. It may throw with the copy half filled, which is why
    // assignTo comes last.
    GameScreenRecord::loadGame(playerData, copy.gameScreen);
    copy.assignTo(launch_);
}

// Sets the header values without calling save(); saveGamePlay does that once, after the record
// text is set too.
void SaveData::saveHeader(std::string_view dataGroupName) {
    services::PrefsStore& prefs = *launch_.services().prefs;
    prefs.setFloat(kKeyVersion, saveDataVersion);
    std::string& saveDate = launch_.state<record::SaveDataState>().saveDate;
    saveDate = launch_.services().clock->now().formatRecord();
    prefs.setString(kKeyDate, saveDate);
    prefs.setString(dataGroupName, kGroupMark);
}

bool SaveData::checkHeader(std::string_view dataGroupName) {
    const services::PrefsStore& prefs = *launch_.services().prefs;
    services::Log& log = *launch_.services().log;
    if (!prefs.hasKey(kKeyVersion)) {
        log.info("SaveData.CheckData : No Save Data");
        return false;
    }
    // The comparison is exact, with no conversion between versions: any other number, or no
    // readable float, refuses the save.
    const std::optional<float> version = prefs.getFloat(kKeyVersion);
    if (!version || *version != saveDataVersion) {
        log.info("SaveData.CheckData : Version Error");
        return false;
    }
    // Only the presence of the group mark counts, not its text. The live saveDate is updated here,
    // even if the record itself then fails to load.
    if (prefs.hasKey(dataGroupName)) {
        launch_.state<record::SaveDataState>().saveDate =
            prefs.getString(kKeyDate).value_or(std::string());
        return true;
    }
    log.info("SaveData.CheckData : No Group Data");
    return false;
}

bool SaveData::saveGamePlay() {
    services::Log& log = *launch_.services().log;
    try {
        log.info("SaveData.SaveGamePlay : Start");
        saveHeader(kGroupGamePlay);
        const std::string text = buildRecord().encode();
        services::PrefsStore& prefs = *launch_.services().prefs;
        DataPackString::prefsSetString(prefs, kKeyPlayerData, text);
        // Throwing sends a refused write down the same path as an encoding error: one warning and
        // a false result.
        if (!prefs.save())
            throw DataPackError("the preference store refused the write");
        log.info("SaveData.SaveGamePlay : End");
        return true;
    } catch (const std::exception& e) {
        log.warning(failedLine("SaveGamePlay", e));
        return false;
    }
}

bool SaveData::loadGamePlay(bool allData) {
    services::Log& log = *launch_.services().log;
    try {
        // checkHeader has already logged the reason, so this exit adds no line of its own.
        if (!checkHeader(kGroupGamePlay))
            return false;
        log.info("SaveData.LoadGamePlay : Start");
        const services::PrefsStore& prefs = *launch_.services().prefs;
        std::string saveDate = prefs.getString(kKeyDate).value_or(std::string());
        // With allData false only the header is checked and the save date refreshed; the record
        // text is not read.
        if (allData) {
            DataPackString playerData(launch_.services().log);
            // A wrong header leaves the pack empty; the first read below then fails.
            playerData.decode(DataPackString::prefsGetString(prefs, kKeyPlayerData));
            applyRecord(playerData);
        }
        // The date is not an entry of the record, and applyRecord replaces the whole
        // SaveDataState, so it is set afterwards.
        launch_.state<record::SaveDataState>().saveDate = std::move(saveDate);
        log.info("SaveData.LoadGamePlay : End");
        return true;
    } catch (const std::exception& e) {
        log.warning(failedLine("LoadGamePlay", e));
        return false;
    }
}

bool SaveData::reloadAsAtStartup() {
    const RecordCopy before = RecordCopy::of(launch_);
    // Default values stand in for a new launch. They must reach the live state before the load,
    // because applyRecord starts from the live state and would otherwise carry over running values
    // that have no entry.
    RecordCopy fresh;
    // Only the service time of the shop's fields is the record's; the rest follow a purchase.
    fresh.shop = before.shop;
    fresh.assignTo(launch_);
    if (loadGamePlay(true))
        return true;
    // Undoes both the reset above and any save date that checkHeader changed.
    before.assignTo(launch_);
    return false;
}

void SaveData::deleteAndInit(bool init, const SetRandomPos& setRandomPos) {
    services::Log& log = *launch_.services().log;
    log.info("SaveData.DeleteAndInit : DeleteAll");
    launch_.services().prefs->deleteAll();
    // With init false only the store is emptied; the state in memory stays as it is.
    if (!init)
        return;
    log.info("SaveData.DeleteAndInit : Init");
    auto& saveData = launch_.state<record::SaveDataState>();
    saveData.saveDate = std::string(kNoSaveDate);
    saveData.credit = record::SaveDataState::kFreshCredit;
    saveData.gameScene.clear();
    // The callback may be empty. It runs before the save so that whatever it changes in the
    // recorded state is part of the first record.
    if (setRandomPos)
        setRandomPos();
    // The result is not used: if this save fails, the warning is logged and the fresh game goes on
    // in memory.
    saveGamePlay();
}

void SaveData::startupLoad(const SetRandomPos& setRandomPos) {
    if (loadGamePlay(true))
        return;
    // An empty store is a first launch; anything else is kept before a fresh game replaces it.
    if (!launch_.services().prefs->isEmpty() && recoverPreviousGeneration())
        return;
    // Reached when the store is empty or when recovery has failed as well.
    deleteAndInit(true, setRandomPos);
}

bool SaveData::recoverPreviousGeneration() {
    services::Log& log = *launch_.services().log;
    services::PrefsStore& prefs = *launch_.services().prefs;
    // The copy is made first, before the write-back below or a fresh game can replace the stored
    // data. If it fails, that is logged and recovery continues.
    if (auto aside = prefs.keepAside(launch_.services().clock->now())) {
        log.warning("SaveData.Recovery : Saved data copied aside to " + *aside);
    } else {
        log.warning("SaveData.Recovery : Saved data could not be copied aside");
    }
    if (!prefs.loadPreviousGeneration()) {
        log.warning("SaveData.Recovery : No previous save to go back to");
        return false;
    }
    log.warning("SaveData.Recovery : Trying the previous save");
    // The older save passes the same header, kind and range checks as the current one. Calling
    // loadGamePlay rather than startupLoad means recovery is tried once and cannot call itself
    // again.
    if (!loadGamePlay(true)) {
        log.warning("SaveData.Recovery : The previous save does not load either");
        return false;
    }
    // Written back only after it has loaded. A failed write-back still returns true, since the
    // live state already holds the recovered game.
    if (prefs.writeBackAsCurrent()) {
        log.warning("SaveData.Recovery : Going on from the previous save");
    } else {
        log.warning("SaveData.Recovery : Going on from the previous save, not yet written back");
    }
    return true;
}

}  // namespace nf::persistence
