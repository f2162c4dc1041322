// The saved game record: its exact entries, a save and load that restore every field, the start-up
// that never loses a record (copy aside, previous generation, then a fresh game), and saves that
// fail without harm.
#include "persistence/save_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "bingo/bingo_state.h"
#include "faulty_vfs.h"
#include "persistence/base64.h"
#include "persistence/record_key.h"
#include "persistence/utf16_le.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/sqlite_prefs_store.h"
#include "presentation/free_game_count_3579_selector_state.h"
#include "presentation/free_game_count_5720_selector_state.h"
#include "presentation/multiplier_selector_state.h"
#include "presentation/roulette_wheel_view_state.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "reels/reel_manager_3d_state.h"
#include "temp_dir.h"
#include "upper_reels/up_reel_manager_state.h"

namespace nf::persistence {
namespace {

using services::DateTime;
using services::LogLevel;
using testing::FaultyVfs;
using testing::TempDir;

// The record's keys and kinds in order, spelled out from the record's layout table.
std::vector<std::pair<std::string, char>> expectedLayout() {
    // Each pair is a key and its kind: i integer, s text, f float, b bool. The list is written out
    // here and not taken from the code that builds the record, so a renamed, moved or retyped
    // entry shows as a difference. It comes to 678 entries.
    std::vector<std::pair<std::string, char>> keys;
    auto one = [&](std::string k, char kind = 'i') { keys.emplace_back(std::move(k), kind); };
    auto range = [&](const std::string& k, int n) {
        for (int i = 0; i < n; ++i)
            one(RecordKey::of(k, i));
    };
    // The second index runs fastest: minisymbol0-0, minisymbol0-1, minisymbol0-2, minisymbol1-0
    // and so on.
    auto grid = [&](const std::string& k, int n, int m) {
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < m; ++b)
                one(RecordKey::of(k, a, b));
    };
    one("credit"), one("gamescene", 's'), one("nextservicetime", 's');
    range("_FR_POS", 9), range("_FR_STEP", 9), range("_FR_SCATTER_POS", 9);
    grid("minisymbol", 9, 3);
    one("all5_0"), one("all4_0"), one("all5_1"), one("all4_1");
    range("scatterpos", 9), range("up_FR_POS", 3), range("up_FR_STEP", 3);
    // Card and hit entries alternate cell by cell, so two calls of grid would give the right keys
    // in the wrong order. The loop adds 5 * 5 * 2 = 50 entries.
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            one(RecordKey::of("bingocard", a, b));
            one(RecordKey::of("bingohitpos", a, b));
        }
    }
    range("history", 100);
    one("historynow"), one("g3579pos"), one("step", 'f'), one("g5720pos"), one("oddsselectpos");
    one("oddsselectst"), one("oddsselectdisping", 'b'), one("oddsselectmoving", 'b');
    for (const char* k : {"bet",
                          "state",
                          "originalWin",
                          "doubleTry",
                          "win",
                          "paid",
                          "ctFreeGame",
                          "ctFreeGameOdds",
                          "freeWin",
                          "selectGirl",
                          "ctMissionGame",
                          "ctMissionRround",
                          "numberMission",
                          "rightNextMissionClear",
                          "rightNextGame777",
                          "ctBar",
                          "ctChanceGame",
                          "ctChanceGameDisp",
                          "ctNekocan",
                          "nextnekotime",
                          "level",
                          "feel",
                          "exist",
                          "costume",
                          "ctSymbol",
                          "flBonusKind",
                          "datasCenterJK",
                          "nextCtFreegame",
                          "jpct"}) {
        one(k);
    }
    range("numberMissionClr", 4), range("missions", 4), range("datasNormal", 5);
    range("datasFreeGame", 5), range("datasFreeGame2", 5), range("datasWildGame", 5);
    range("datasScatterGame", 5), range("datasBonusGame", 5), range("datasDouble", 9);
    // These three tables are half of the record: 108 + 120 + 108 = 336 entries.
    grid("datasLineYaku", 3, 36), grid("datasAllYaku", 12, 10), grid("datasExtraYaku", 3, 36);
    one("mydatas7bingo"), range("mydatas7bingoPos", 9), one("mydatascomp");
    range("mydatascomplete", 9), range("level_credit", 3), range("feel_ct", 3);
    range("coin_ct", 3), one("nextbingotime", 's'), one("nextcountdowntime", 's');
    one("daycountdown");
    return keys;
}

// Undoes the armour of the stored record: Base64, then UTF-16LE, then UTF-8. A store without the
// entry gives an empty text, so a comparison fails instead of the call.
std::string playerDataText(const services::PrefsStore& prefs) {
    return Utf16Le::toUtf8(Base64::decode(prefs.getString("PlayerData").value_or("")));
}

// The way back: text to UTF-16LE bytes to Base64, as the store holds it.
std::string armour(const std::string& text) {
    return Base64::encode(Utf16Le::fromUtf8(text));
}

// The entries that play keeps inside a range, with the ranges a load checks; any other integer
// may hold anything. The distinct value `n` of such an entry is folded into its range.
std::optional<int> foldedIntoItsRange(const std::string& key, int n) {
    // Matches a name at the very start of the key with a digit right after it. So up_FR_POS0 is
    // not taken for _FR_POS, whose range is wider. The size test comes first and keeps the index
    // inside the key.
    auto indexed = [&key](std::string_view name) {
        return key.size() > name.size() && key.rfind(name, 0) == 0 &&
               std::isdigit(static_cast<unsigned char>(key[name.size()]));
    };
    if (key == "state")
        return n % 61;
    // Multiples of 8 from 8 to 80: n = 20 gives 8 and n = 29 gives 80.
    if (key == "bet")
        return 8 * (1 + n % 10);
    // Never negative here, and with n below 700 the product stays under 74 million, well inside an
    // int.
    if (key == "credit" || key == "win" || key == "originalWin")
        return n * 104729;
    if (key == "paid")
        return n % 1000;  // never more than the win, which is larger
    if (indexed("_FR_POS"))
        return n % 32;
    if (indexed("_FR_STEP"))
        return n * 7 % 3200;
    if (indexed("up_FR_POS"))
        return n % 10;
    if (indexed("up_FR_STEP"))
        return n * 7 % 1200;
    if (key == "g3579pos" || key == "oddsselectpos")
        return n % 4;
    if (key == "g5720pos")
        return n % 3;
    // Covers -1 to 99: n = 101 gives -1 and n = 100 gives 99.
    if (key == "ctFreeGame")
        return n % 101 - 1;
    // The one value a load accepts, so this entry cannot have a value of its own.
    if (key == "ctFreeGameOdds")
        return 1;
    if (indexed("mydatas7bingoPos"))
        return n % 10;
    if (indexed("mydatascomplete"))
        return n % 2;
    // No range applies, so the caller picks a value by the entry's kind.
    return std::nullopt;
}

// One launch of the game on the store file in `dir`: services, store and launch state.
struct Game {
    Game(const std::filesystem::path& file, services::FakeClock& clock, services::CaptureLog& log,
         std::string vfs = {})
        : prefs(file, clock, log, std::move(vfs)),
          launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs}),
          save(launch) {}

    template <class T>
    T& state() {
        // The state belongs to this launch. A new Game starts without the values of the last one,
        // so what a test finds after a relaunch came from the file.
        return launch.state<T>();
    }

    // Declared in the order of use: the launch is given a pointer to the store, and the save is
    // built on the launch. They are destroyed the other way round.
    services::SqlitePrefsStore prefs;
    engine::Launch launch;
    SaveData save;
};

// File, clock and log belong to the fixture and outlive each Game, so one test can quit and start
// the game several times on one store. The clock is set to a fixed time, which makes the dates in
// records, log lines and file names exact.
class SavedGame : public ::testing::Test {
  protected:
    // The tests that start the game again drop the earlier Game first, so its store is closed
    // before the file is opened anew.
    std::unique_ptr<Game> launchGame(std::string vfs = {}) {
        return std::make_unique<Game>(file, clock, log, std::move(vfs));
    }
    // The reel owners' fresh positions, recognisable in the record.
    SaveData::SetRandomPos setRandomPos(Game& g) {
        // Holds the game by reference, so it must be used while that game lives. The counter tells
        // a fresh game, which asks for positions once, from a recovered one, which does not ask.
        return [&g, this] {
            ++freshPositions;
            auto& reels = g.state<reels::ReelManager3DState>();
            for (int r = 0; r < 9; ++r) {
                reels.reelTable[r][reels::ReelManager3DState::Slot::Pos] = r;
                reels.reelTable[r][reels::ReelManager3DState::Slot::Step] = r * 100;
            }
        };
    }
    // Sets every field of the record to a value of its own (negative ones included, except where
    // play keeps a field inside a range) by reading a pack of distinct values into the launch.
    void giveEveryFieldItsOwnValue(Game& g, int salt) {
        // A record built from the launch supplies the keys and kinds; only the values are
        // replaced.
        DataPackString pack = g.save.buildRecord();
        // The salt shifts all the numbers, so records made with different salts differ.
        int n = salt;
        // Walks a copy of the entries, because add changes the pack while the loop runs.
        for (const auto& [key, value] : std::vector(pack.entries())) {
            ++n;
            // The ranges come before the kinds: a value picked by kind alone could be one that a
            // load refuses.
            if (auto inRange = foldedIntoItsRange(key, n)) {
                pack.add(key, *inRange);
            } else if (std::holds_alternative<std::int32_t>(value)) {
                // Odd numbers give negative values and even ones positive: 3 gives -23757 and 4
                // gives 418916.
                pack.add(key, n % 2 ? -n * 7919 : n * 104729);
            } else if (std::holds_alternative<bool>(value)) {
                // One bool is true and the other false, so swapping the two would show.
                pack.add(key, key == "oddsselectmoving");
            } else if (std::holds_alternative<float>(value)) {
                // With salt 0 this is 123.4567, seven digits, which is what a float text of the
                // record keeps.
                pack.add(key, 123.4567f + float(salt));
            } else if (key == "gamescene") {
                pack.add(key, std::string("GameScreen"));
            } else {
                // The day stays within 1 to 28, so the date exists in any month. For n = 3 it is
                // 2033-04-04 03:03:21.
                pack.add(key, DateTime::fromCivil({2030 + n % 7, 1 + n % 12, 1 + n % 28, n % 24,
                                                   n % 60, (n * 7) % 60})
                                  .formatRecord());
            }
        }
        g.save.applyRecord(pack);
    }
    // Drops the levels and keeps the texts in order, for tests that compare the whole log.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            out.push_back(l.text);
        return out;
    }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    services::FakeClock clock{DateTime::fromCivil({2027, 1, 2, 13, 5, 9})};
    services::CaptureLog log;
    int freshPositions = 0;
};

TEST_F(SavedGame, FirstLaunchMakesAFreshGameAndSavesItAtOnce) {
    auto g = launchGame();
    g->state<record::SaveDataState>().credit = 5;  // whatever it was, a fresh game has 300
    g->save.startupLoad(setRandomPos(*g));
    // The whole log is compared, so an extra line or another order fails as well.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "SaveData.CheckData : No Save Data",
                           "SaveData.DeleteAndInit : DeleteAll", "SaveData.DeleteAndInit : Init",
                           "SaveData.SaveGamePlay : Start", "SaveData.SaveGamePlay : End"}));
    EXPECT_EQ(freshPositions, 1);
    EXPECT_EQ(g->state<record::SaveDataState>().credit, 300);
    EXPECT_EQ(g->state<record::SaveDataState>().saveDate, "01/02/2027 13:05:09");
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 0);

    // Closes the store, so the checks below read what reached the file.
    g.reset();
    auto again = launchGame();
    for (const char* key : {"SaveDataVersion", "SaveDataDate", "SDG_GamePlay", "PlayerData"}) {
        EXPECT_TRUE(again->prefs.hasKey(key)) << key;
    }
    // Compared exactly: the version has to come back from the store as the same float.
    EXPECT_EQ(again->prefs.getFloat("SaveDataVersion"), 0.3f);
    EXPECT_EQ(again->prefs.getString("SaveDataDate"), "01/02/2027 13:05:09");
    EXPECT_EQ(again->prefs.getString("SDG_GamePlay"), "on");
    log.clear();
    EXPECT_TRUE(again->save.loadGamePlay(true));
    EXPECT_EQ(lines(), (std::vector<std::string>{"SaveData.LoadGamePlay : Start",
                                                 "SaveData.LoadGamePlay : End"}));
    // Reel 8 was given step 8 * 100. Finding it here shows that the fresh positions were set
    // before the first save, not after it.
    EXPECT_EQ(again->state<reels::ReelManager3DState>()
                  .reelTable[8][reels::ReelManager3DState::Slot::Step],
              800);
}

TEST_F(SavedGame, AFreshRecordHoldsEveryEntryInOrder) {
    auto g = launchGame();
    g->save.startupLoad(setRandomPos(*g));
    const std::string text = playerDataText(g->prefs);
    // The text opens with the header PDPS, followed by key, value and kind for each entry. The
    // empty scene name leaves two commas side by side. Finding the text at position 0 means that
    // the record starts with it.
    EXPECT_EQ(text.rfind("PDPS,credit,300,i,gamescene,,s,nextservicetime,01/01/2000 00:00:00,s,"
                         "_FR_POS0,0,i,_FR_POS1,1,i,",
                         0),
              0u);
    EXPECT_TRUE(text.ends_with(",daycountdown,14,i"));
    // One header and three fields for each of 678 entries: 1 + 3 * 678 = 2035.
    EXPECT_EQ(std::count(text.begin(), text.end(), ',') + 1, 2035);

    DataPackString pack;
    ASSERT_TRUE(pack.decode(text));
    const auto layout = expectedLayout();
    ASSERT_EQ(layout.size(), 678u);
    ASSERT_EQ(pack.size(), 678u);
    // Compared by position, not by key, so an entry that moved fails even if its value is right.
    for (std::size_t k = 0; k < layout.size(); ++k) {
        const auto& [key, value] = pack.entries()[k];
        EXPECT_EQ(key, layout[k].first) << "entry " << k;
        // Turns the index of the value's type into its kind letter: 1 is b, 2 is i, 3 is f and 4
        // is s. Index 0 gives a question mark, which the layout does not contain.
        const char kind = "?bifs"[value.index()];
        EXPECT_EQ(kind, layout[k].second) << key;
    }
}

TEST_F(SavedGame, SaveThenLoadRestoresEveryFieldExactly) {
    auto g = launchGame();
    giveEveryFieldItsOwnValue(*g, 0);
    // The 750 milliseconds are there to be lost: the record's date text ends at the seconds, which
    // the check on this field below expects.
    g->state<record::GameScreenState>().nextBingoTime =
        DateTime::fromCivil({2031, 12, 31, 23, 59, 58, 750});
    // The text before the save is the reference for the loaded state.
    const std::string before = g->save.buildRecord().encode();
    ASSERT_TRUE(g->save.saveGamePlay());
    g.reset();

    auto back = launchGame();
    ASSERT_TRUE(back->save.loadGamePlay(true));
    // Covers all entries at once, but two keys swapped both in writing and in reading would still
    // give the same text. The checks on single fields below are for that.
    EXPECT_EQ(back->save.buildRecord().encode(), before);

    // The fields themselves, where a swapped key would show.
    const auto& gs = back->state<record::GameScreenState>();
    const auto& reels = back->state<reels::ReelManager3DState>();
    DataPackString pack;
    ASSERT_TRUE(pack.decode(before));
    // std::get throws if the entry is not an integer, so a changed kind cannot pass as a value.
    auto entry = [&pack](const std::string& key) {
        return std::get<std::int32_t>(pack.getData(key));
    };
    EXPECT_EQ(back->state<record::SaveDataState>().credit, entry("credit"));
    EXPECT_EQ(back->state<record::SaveDataState>().gameScene, "GameScreen");
    EXPECT_EQ(gs.bet, entry("bet"));
    EXPECT_EQ(gs.rightNextGame777, entry("rightNextGame777"));
    // Two arrays have keys that look alike: index 0 of datasFreeGame2 gives datasFreeGame20, and
    // index 2 of datasFreeGame gives datasFreeGame2. The three checks make sure that neither is
    // read for the other.
    EXPECT_EQ(gs.datasFreeGame2[0], entry("datasFreeGame20"));
    EXPECT_EQ(gs.datasFreeGame[2], entry("datasFreeGame2"));
    EXPECT_NE(gs.datasFreeGame2[0], gs.datasFreeGame[2]);
    EXPECT_EQ(gs.datasAllYaku[11][9], entry("datasAllYaku11-9"));
    EXPECT_EQ(gs.dayCountdown, entry("daycountdown"));
    EXPECT_EQ(gs.nextBingoTime, DateTime::fromCivil({2031, 12, 31, 23, 59, 58}));  // to the second
    EXPECT_EQ(reels.panelSymbols[3][1], entry("minisymbol3-1"));
    EXPECT_EQ(reels.reelTable[4][reels::ReelManager3DState::Slot::ScatterPos],
              entry("_FR_SCATTER_POS4"));
    EXPECT_EQ(reels.allFour1, entry("all4_1"));
    EXPECT_EQ(back->state<upper_reels::UpReelManagerState>().reelTable[2][3], entry("up_FR_STEP2"));
    EXPECT_EQ(back->state<bingo::BingoState>().hitCells[4][0], entry("bingohitpos4-0"));
    EXPECT_EQ(back->state<bingo::BingoState>().history[99], entry("history99"));
    EXPECT_EQ(back->state<bingo::BingoState>().now, entry("historynow"));
    EXPECT_EQ(back->state<presentation::RouletteWheelViewState>().step, 123.4567f);
    EXPECT_EQ(back->state<presentation::FreeGameCount5720SelectorState>().position,
              entry("g5720pos"));
    EXPECT_FALSE(back->state<presentation::MultiplierSelectorState>().displaying);
    EXPECT_TRUE(back->state<presentation::MultiplierSelectorState>().moving);
    EXPECT_EQ(back->state<record::ShopScreenState>().nextServiceTime.formatRecord(),
              std::get<std::string>(pack.getData("nextservicetime")));
}

// What a damaged store looks like: the rows of the current record are changed on disk.
struct Damage {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Gets its own SQLite connection, opened once the game has closed the store.
    std::function<void(sqlite3*)> apply;
    // Compared as the start of a log line, so it may stop where the rest of the message does not
    // matter.
    const char* expectedLine;  // the line that reports why the record did not load
};

// gtest finds this by its name and uses it to print the parameter; without it a failure would show
// the struct as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Changes the existing row only. An UPDATE that matches no row also ends in SQLITE_DONE, so the
// row must be there already.
void setPlayerData(sqlite3* db, const std::string& base64) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = 'PlayerData'", -1, &st,
                       nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(st, 1, base64.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
}

std::string currentPlayerData(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PlayerData'", -1, &st, nullptr);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Copied into a string before the statement is finalized, since the pointer SQLite returns is
    // not valid after that.
    std::string value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return value;
}

// Changes the record's text, keeping it validly armoured.
std::function<void(sqlite3*)> editText(std::function<void(std::string&)> edit) {
    // Armours the edited text again, so the damage gets past the Base64 and UTF-16 steps and meets
    // the pack reader or the typed reads. The edit is held by value, because the returned function
    // is kept in the damage table long after this call.
    return [edit](sqlite3* db) {
        std::string text = Utf16Le::toUtf8(Base64::decode(currentPlayerData(db)));
        edit(text);
        setPlayerData(db, armour(text));
    };
}

std::function<void(sqlite3*)> editBytes(std::function<void(std::vector<std::uint8_t>&)> edit) {
    // Works one layer lower: the Base64 stays valid and the damage is in the UTF-16 bytes.
    return [edit](sqlite3* db) {
        std::vector<std::uint8_t> bytes = Base64::decode(currentPlayerData(db));
        edit(bytes);
        setPlayerData(db, Base64::encode(bytes));
    };
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Fails the test if the text is not there. Otherwise the record would stay whole and the test
    // would run on an undamaged store.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Sets one integer entry of the record to `value`, keeping the text well-formed: a value play
// can never produce.
std::function<void(sqlite3*)> impossible(const std::string& key, long long value) {
    return editText([key, value](std::string& t) {
        // The commas on both sides pin the whole key, so win does not match inside originalWin or
        // freeWin. The sign is optional because some entries hold negative values.
        const std::regex entry("," + key + ",-?[0-9]+,i");
        ASSERT_TRUE(std::regex_search(t, entry)) << key;
        t = std::regex_replace(t, entry, "," + key + "," + std::to_string(value) + ",i",
                               std::regex_constants::format_first_only);
    });
}

std::function<void(sqlite3*)> sql(const char* statement) {
    // For damage to rows other than the record itself. A statement that fails also fails the test,
    // but one that matches no row does not.
    return [statement](sqlite3* db) {
        ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
    };
}

// The damages go through the layers of a load: the armour, the pack text and its kinds, the rows
// beside the record, and last the ranges. Each names the line that its layer logs, so an entry
// also checks that the fault is found by the right step.
const Damage kDamages[] = {
    {"EmptyText", [](sqlite3* db) { setPlayerData(db, ""); },
     "SaveData.LoadGamePlay : Failed (entry credit is missing)"},
    {"CutBase64",
     [](sqlite3* db) {
         // Base64 is read in groups of four characters, so dropping three leaves a broken last
         // group.
         const std::string b = currentPlayerData(db);
         setPlayerData(db, b.substr(0, b.size() - 3));
     },
     "SaveData.LoadGamePlay : Failed (invalid Base64"},
    {"FlippedByte",
     [](sqlite3* db) {
         std::string b = currentPlayerData(db);
         // Changes the character whatever it was. It holds the upper six bits of byte 30, which is
         // the last digit of the four-digit credit in both records: M becomes A, and the digit 1
         // (0x31) turns into the control character 0x01. The Base64 is still valid, so the fault
         // shows only later.
         b[40] = b[40] == 'A' ? 'B' : 'A';
         setPlayerData(db, b);
     },
     "SaveData.LoadGamePlay : Failed ("},
    {"OddByteCount", editBytes([](auto& bytes) { bytes.push_back(0x41); }),
     "SaveData.LoadGamePlay : Failed (invalid UTF-16: odd byte count"},
    {"LoneSurrogate", editBytes([](auto& bytes) {
         // 0x00 0xD8 is the code unit D800 in little-endian order, a high surrogate. Offset 20 is
         // even, so it goes in between two units, and the t of credit that follows cannot complete
         // the pair.
         bytes.insert(bytes.begin() + 20, {0x00, 0xD8});
     }),
     "SaveData.LoadGamePlay : Failed (invalid UTF-16: unpaired surrogate"},
    {"MissingEntry", editText([](std::string& t) { t.resize(t.rfind(",daycountdown,")); }),
     "SaveData.LoadGamePlay : Failed (entry daycountdown is missing)"},
    {"WrongKind", editText([](std::string& t) { replaceFirst(t, ",bet,16,i", ",bet,16,s"); }),
     "SaveData.LoadGamePlay : Failed (entry bet is not an integer)"},
    {"UnparsableInteger",
     editText([](std::string& t) { replaceFirst(t, ",bet,16,i", ",bet,1x6,i"); }),
     "SaveData.LoadGamePlay : Failed (entry bet: \"1x6\" is not an integer)"},
    {"OutOfRangeInteger",
     editText([](std::string& t) { replaceFirst(t, ",bet,16,i", ",bet,2147483648,i"); }),
     "SaveData.LoadGamePlay : Failed (entry bet: \"2147483648\" is not a 32-bit integer)"},
    {"WrongHeader", editText([](std::string& t) { t[3] = 'X'; }),
     "SaveData.LoadGamePlay : Failed (entry credit is missing)"},
    {"Version02", sql("UPDATE prefs SET value = 0.2 WHERE key = 'SaveDataVersion'"),
     "SaveData.CheckData : Version Error"},
    {"GroupKeyMissing", sql("DELETE FROM prefs WHERE key = 'SDG_GamePlay'"),
     "SaveData.CheckData : No Group Data"},
    {"NoVersion", sql("DELETE FROM prefs WHERE key = 'SaveDataVersion'"),
     "SaveData.CheckData : No Save Data"},
    {"VersionRowOfAnotherType", sql("UPDATE prefs SET value = '0.3' WHERE key = 'SaveDataVersion'"),
     "PrefsStore.Open : 1 unreadable rows ignored"},
    // Values normal play never produces: each would freeze the round or pay for nothing.
    {"StateBelowTheStates", impossible("state", -1),
     "SaveData.LoadGamePlay : Failed (entry state: -1 is outside 0..60)"},
    {"StatePastTheStates", impossible("state", 61),
     "SaveData.LoadGamePlay : Failed (entry state: 61 is outside 0..60)"},
    {"StateFarOut", impossible("state", 100000),
     "SaveData.LoadGamePlay : Failed (entry state: 100000 is outside 0..60)"},
    {"NegativeBet", impossible("bet", -8),
     "SaveData.LoadGamePlay : Failed (entry bet: -8 is outside 8..80 in steps of 8)"},
    {"ZeroBet", impossible("bet", 0),
     "SaveData.LoadGamePlay : Failed (entry bet: 0 is outside 8..80 in steps of 8)"},
    {"BetOffItsSteps", impossible("bet", 12),
     "SaveData.LoadGamePlay : Failed (entry bet: 12 is outside 8..80 in steps of 8)"},
    {"BetPastTheLargest", impossible("bet", 88),
     "SaveData.LoadGamePlay : Failed (entry bet: 88 is outside 8..80 in steps of 8)"},
    {"WinAtTheLowestInteger", impossible("win", std::numeric_limits<int>::min()),
     "SaveData.LoadGamePlay : Failed (entry win: -2147483648 is outside 0..2147483647)"},
    {"NegativeStake", impossible("originalWin", -5),
     "SaveData.LoadGamePlay : Failed (entry originalWin: -5 is outside 0..2147483647)"},
    {"NegativePaid", impossible("paid", -1000000),
     "SaveData.LoadGamePlay : Failed (entry paid: -1000000 is outside 0.."},
    {"PaidPastTheWin", impossible("paid", 2147483647),
     "SaveData.LoadGamePlay : Failed (entry paid: 2147483647 is outside 0.."},
    {"NegativeCredit", impossible("credit", -1),
     "SaveData.LoadGamePlay : Failed (entry credit: -1 is outside 0..2147483647)"},
    {"ReelPositionOffItsStrip", impossible("_FR_POS0", 32),
     "SaveData.LoadGamePlay : Failed (entry _FR_POS0: 32 is outside 0..31)"},
    {"ReelStepOffItsStrip", impossible("_FR_STEP8", -1),
     "SaveData.LoadGamePlay : Failed (entry _FR_STEP8: -1 is outside 0..3199)"},
    {"UpperReelOffItsStrip", impossible("up_FR_POS2", 10),
     "SaveData.LoadGamePlay : Failed (entry up_FR_POS2: 10 is outside 0..9)"},
    {"UpperStepOffItsStrip", impossible("up_FR_STEP0", 1200),
     "SaveData.LoadGamePlay : Failed (entry up_FR_STEP0: 1200 is outside 0..1199)"},
    {"SelectorPastItsLamps", impossible("g3579pos", 4),
     "SaveData.LoadGamePlay : Failed (entry g3579pos: 4 is outside 0..3)"},
    {"SmallSelectorPastItsLamps", impossible("g5720pos", 3),
     "SaveData.LoadGamePlay : Failed (entry g5720pos: 3 is outside 0..2)"},
    {"OddsSelectorBelowItsLamps", impossible("oddsselectpos", -1),
     "SaveData.LoadGamePlay : Failed (entry oddsselectpos: -1 is outside 0..3)"},
    // Two billion free spins, a count a lottery would take past the lowest integer, and one past
    // the most a series reaches.
    {"FreeGamesByTheBillion", impossible("ctFreeGame", std::numeric_limits<int>::max()),
     "SaveData.LoadGamePlay : Failed (entry ctFreeGame: 2147483647 is outside -1..99)"},
    {"FreeGamesAtTheLowestInteger", impossible("ctFreeGame", std::numeric_limits<int>::min()),
     "SaveData.LoadGamePlay : Failed (entry ctFreeGame: -2147483648 is outside -1..99)"},
    {"FreeGamesPastTheMost", impossible("ctFreeGame", 100),
     "SaveData.LoadGamePlay : Failed (entry ctFreeGame: 100 is outside -1..99)"},
    {"PrizesMultiplied", impossible("ctFreeGameOdds", 100000),
     "SaveData.LoadGamePlay : Failed (entry ctFreeGameOdds: 100000 is outside 1..1)"},
    {"PrizesTakenAway", impossible("ctFreeGameOdds", 0),
     "SaveData.LoadGamePlay : Failed (entry ctFreeGameOdds: 0 is outside 1..1)"},
    {"BingoCellOfNoKind", impossible("mydatas7bingoPos4", 10),
     "SaveData.LoadGamePlay : Failed (entry mydatas7bingoPos4: 10 is outside 0..9)"},
    {"CompleteMarkOfTwo", impossible("mydatascomplete8", 2),
     "SaveData.LoadGamePlay : Failed (entry mydatascomplete8: 2 is outside 0..1)"},
};

// Each test pairs one damage with the answer to whether an older save exists. The same damage must
// lead back to the older record in one case and to a fresh game in the other.
class DamagedStore : public SavedGame,
                     public ::testing::WithParamInterface<std::tuple<Damage, bool>> {
  protected:
    // Saves an older record (credit 1111) and then, when asked for a previous generation, a newer
    // one (credit 2222, bet 16) that is then damaged. Returns the older record's text.
    std::string prepare(bool withPrevious) {
        auto g = launchGame();
        giveEveryFieldItsOwnValue(*g, 1);
        g->state<record::SaveDataState>().credit = 1111;
        // The damages that edit the bet look for exactly this value in the text.
        g->state<record::GameScreenState>().bet = 16;
        EXPECT_TRUE(g->save.saveGamePlay());
        const std::string older = playerDataText(g->prefs);
        // The second save makes the first one the previous generation. Without it there is only
        // one generation, and the damage hits that.
        if (withPrevious) {
            g->state<record::SaveDataState>().credit = 2222;
            EXPECT_TRUE(g->save.saveGamePlay());
        }
        // Closes the game's store before the other connection changes the file.
        g.reset();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        std::get<0>(GetParam()).apply(db);
        sqlite3_close(db);
        // Clears the lines of the saves above, so that the test sees only the start-up on the
        // damaged store.
        log.clear();
        return older;
    }
};

TEST_P(DamagedStore, KeepsTheDamagedStoreAsideAndGoesBackOrStartsFresh) {
    const auto& [damage, withPrevious] = GetParam();
    const std::string older = prepare(withPrevious);

    auto g = launchGame();
    g->save.startupLoad(setRandomPos(*g));

    // The reason comes first, then the copy aside, before anything is deleted.
    const auto all = lines();
    const std::string reason = damage.expectedLine;
    const std::string aside = (dir / "prefs.sqlite.corrupt-20270102-130509").string();
    // Gives the place of the first line with this beginning, or the number of lines if there is
    // none.
    auto at = [&all](const std::string& prefix) {
        return std::find_if(all.begin(), all.end(),
                            [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
               all.begin();
    };
    const auto reasonAt = at(reason);
    ASSERT_LT(reasonAt, std::ssize(all)) << reason;
    // This alone would also hold if the copy were never logged, because a line that is not found
    // counts as coming after all others. The next check rules that out.
    EXPECT_LT(reasonAt, at("SaveData.Recovery : Saved data copied aside to " + aside));
    EXPECT_LT(at("SaveData.Recovery : Saved data copied aside to "), std::ssize(all));
    // Passes as well when no deletion is logged, since its place is then past the end.
    EXPECT_LT(at("SaveData.Recovery : Saved data copied aside to "),
              at("SaveData.DeleteAndInit : DeleteAll"));
    EXPECT_TRUE(std::filesystem::exists(aside));
    // The copy holds the damaged record as it was.
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 1);

    if (withPrevious) {
        EXPECT_TRUE(
            log.has(LogLevel::Warning, "SaveData.Recovery : Going on from the previous save"));
        // The reels keep the positions of the older record; fresh ones would change a saved round.
        EXPECT_EQ(freshPositions, 0);
        // 1111 is the older save. The newer one, with 2222, is the one that was damaged.
        EXPECT_EQ(g->state<record::SaveDataState>().credit, 1111);
        // The current record in the store is again the older text, character for character.
        EXPECT_EQ(playerDataText(g->prefs), older);
        g.reset();
        log.clear();
        auto next = launchGame();
        ASSERT_TRUE(next->save.loadGamePlay(true));  // written back as the current record
        EXPECT_EQ(next->state<record::SaveDataState>().credit, 1111);
    } else {
        EXPECT_TRUE(
            log.has(LogLevel::Warning, "SaveData.Recovery : No previous save to go back to"));
        EXPECT_TRUE(log.has(LogLevel::Info, "SaveData.DeleteAndInit : Init"));
        EXPECT_EQ(freshPositions, 1);
        // Nothing of the broken record leaks into the fresh game.
        EXPECT_EQ(g->state<record::SaveDataState>().credit, 300);
        // The damaged record had bet 16 and its own values in the history, so 8 and 0 can only
        // come from the reset.
        EXPECT_EQ(g->state<record::GameScreenState>().bet, 8);
        EXPECT_EQ(g->state<bingo::BingoState>().history[0], 0);
        EXPECT_EQ(g->state<record::SaveDataState>().gameScene, "");
    }
}

// Combine runs each damage twice, once without and once with a previous generation.
INSTANTIATE_TEST_SUITE_P(SavedGame, DamagedStore,
                         ::testing::Combine(::testing::ValuesIn(kDamages), ::testing::Bool()),
                         [](const auto& test) {
                             // Gives names such as CutBase64_PreviousGeneration, so a failing pair
                             // can be run alone.
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) ? "_PreviousGeneration"
                                                             : "_FreshGame");
                         });

TEST_F(SavedGame, ValuesAtTheEdgesOfTheirRangesLoadAsTheyAre) {
    using Reels = reels::ReelManager3DState;
    using UpReels = upper_reels::UpReelManagerState;
    // One row of values for the entries that have a range. The first row used below holds the
    // lowest accepted values and the second the highest, the same limits that the damage table
    // oversteps.
    struct Edge {
        int state, bet, credit, win, pos, step, upPos, upStep, lamp3579, lamp5720, lampOdds;
        int freeGames, kind, mark;
    };
    const int most = std::numeric_limits<int>::max();
    for (const Edge& e : {Edge{0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0},
                          Edge{60, 80, most, most, 31, 3199, 9, 1199, 3, 2, 3, 99, 9, 1}}) {
        auto g = launchGame();
        g->state<record::GameScreenState>().state = e.state;
        g->state<record::GameScreenState>().bet = e.bet;
        g->state<record::SaveDataState>().credit = e.credit;
        g->state<record::GameScreenState>().win = e.win;
        g->state<record::GameScreenState>().paid = e.win;  // all of it paid, the count-up's end
        g->state<record::GameScreenState>().originalWin = e.win;
        // All reels get the same edge value, so a limit that was wrong for a single reel would
        // show too.
        for (auto& row : g->state<Reels>().reelTable) {
            row[Reels::Slot::Pos] = e.pos;
            row[Reels::Slot::Step] = e.step;
        }
        for (auto& row : g->state<UpReels>().reelTable) {
            row[UpReels::Slot::Pos] = e.upPos;
            row[UpReels::Slot::Step] = e.upStep;
        }
        g->state<presentation::FreeGameCount3579SelectorState>().position = e.lamp3579;
        g->state<presentation::FreeGameCount5720SelectorState>().position = e.lamp5720;
        g->state<presentation::MultiplierSelectorState>().position = e.lampOdds;
        g->state<record::GameScreenState>().ctFreeGame = e.freeGames;
        g->state<record::GameScreenState>().mydatas7bingoPos.fill(e.kind);
        g->state<record::GameScreenState>().completeMarks.fill(e.mark);
        // Taken before the save and compared with the record after the load, so a value that was
        // quietly moved inside its range would fail as well.
        const std::string saved = g->save.buildRecord().encode();
        ASSERT_TRUE(g->save.saveGamePlay());
        g.reset();

        auto back = launchGame();
        ASSERT_TRUE(back->save.loadGamePlay(true)) << e.state;
        EXPECT_EQ(back->save.buildRecord().encode(), saved);
        // The log is not cleared between the two rows, so this covers every load so far.
        EXPECT_FALSE(log.contains("SaveData.LoadGamePlay : Failed"));
    }
}

// The file cannot be opened as a store at all, so there is no record to read and no previous
// generation to return to.
TEST_F(SavedGame, AFileThatIsNotADatabaseIsKeptAndAFreshGameMade) {
    TempDir::write(file, "garbage where the store was");
    auto g = launchGame();
    g->save.startupLoad(setRandomPos(*g));
    const std::string aside = (dir / "prefs.sqlite.corrupt-20270102-130509").string();
    // The copy holds the original bytes, although SQLite could make nothing of them.
    EXPECT_EQ(TempDir::read(aside), "garbage where the store was");
    // With the unreadable file out of the way the store is empty, so start-up goes the way of a
    // first launch.
    EXPECT_TRUE(log.has(LogLevel::Info, "SaveData.CheckData : No Save Data"));
    EXPECT_TRUE(log.has(LogLevel::Info, "SaveData.SaveGamePlay : End"));
    EXPECT_EQ(g->state<record::SaveDataState>().credit, 300);
}

TEST_F(SavedGame, AFailedSaveLosesNothingSavedBefore) {
    // Has to come before the launch, because the store opens its file through the VFS by name.
    FaultyVfs::install();
    auto g = launchGame(FaultyVfs::kName);
    g->save.startupLoad(setRandomPos(*g));
    g->state<record::SaveDataState>().credit = 4321;
    // This is the save that must survive; the faults start only after it succeeded.
    ASSERT_TRUE(g->save.saveGamePlay());

    g->state<record::SaveDataState>().credit = 99;
    log.clear();
    // Takes effect on the store that is already open: the VFS applies the code to the next writes
    // of any file opened through it.
    FaultyVfs::failWrites(SQLITE_FULL);
    EXPECT_FALSE(g->save.saveGamePlay());
    // The fault settings are static and would otherwise carry over into later tests in this
    // process.
    FaultyVfs::heal();
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "SaveData.SaveGamePlay : Failed (the preference store refused the write)"));
    // A refused save must not log its end line, which stands for a completed save.
    EXPECT_FALSE(log.has(LogLevel::Info, "SaveData.SaveGamePlay : End"));
    g.reset();

    // Started without the faulty VFS, so this reads the file as an ordinary launch would.
    auto back = launchGame();
    back->save.startupLoad(setRandomPos(*back));
    EXPECT_EQ(back->state<record::SaveDataState>().credit, 4321);
    // A refused write is not damage: the store still loads, so nothing is copied aside.
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 0);
}

// With false the load reads the rows beside the record and leaves the record's fields alone.
// Credit 7 and the date "(non)" differ from what was saved, 300 and the clock's time, so it shows
// which of them the load replaced.
TEST_F(SavedGame, LoadingOnlyTheHeaderChangesNoField) {
    auto g = launchGame();
    g->save.startupLoad(setRandomPos(*g));
    g->state<record::SaveDataState>().credit = 7;
    g->state<record::SaveDataState>().saveDate = "(non)";
    EXPECT_TRUE(g->save.loadGamePlay(false));
    EXPECT_EQ(g->state<record::SaveDataState>().credit, 7);
    EXPECT_EQ(g->state<record::SaveDataState>().saveDate, "01/02/2027 13:05:09");
}

}  // namespace
}  // namespace nf::persistence
