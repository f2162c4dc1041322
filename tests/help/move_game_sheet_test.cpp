// MOVE MY GAME's sheet on the real play screen: the settings' row opens it, EXPORT writes the saved
// game as a file, a file handed in shows what it holds and waits for REPLACE or KEEP MINE, a
// refused file says why and changes nothing, a replace puts the file's game in memory exactly as a
// start-up load would (and the next save continues it), and UNDO IMPORT brings the replaced game
// back.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "help/help_handlers.h"
#include "help/move_game_sheet.h"
#include "help/settings_panel.h"
#include "kit/game_settings.h"
#include "persistence/save_data.h"
#include "persistence/save_transfer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "platform/services/move_files.h"
#include "play_fixture.h"

namespace nf::session::testing {
namespace {

namespace fs = std::filesystem;
using help::HelpHandlers;
using help::MoveGameSheet;
using persistence::SaveTransfer;
using Step = MoveGameSheet::Step;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The saved game's lines of a moved game's file, up to its settings, purchases and checksum.
std::string gameLines(const std::string& file) {
    std::size_t end = file.size();
    for (const char* next : {"\nsetting ", "\nconsumed ", "\ncheck "})
        end = std::min(end, file.find(next));
    return file.substr(0, end);
}

// A folder of the test's own (`tag` tells two devices of one test apart): the store's file, the
// game an import keeps beside it, and the exported files (in "out").
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() / ("ninefold-move-" + std::string(info->name()) + "-" +
                                            tag + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "out");
    }
    ~TempFolder() { fs::remove_all(path); }
};

// A device: a cabinet on a store file, with MOVE MY GAME's files in a folder and the kept game
// beside the store, booted into the play scene and at rest.
struct MovingCabinet {
    TempFolder home;
    fs::path storePath = home.path / "prefs.sqlite";
    struct {
        fs::path path;
    } store{storePath};
    struct {
        fs::path path;
    } folder{home.path / "out"};
    Cabinet c;
    services::FolderMoveFiles files;

    MovingCabinet(std::uint32_t seed, const std::string& tag)
        : home(tag),
          c(seed, storePath.string()),
          files(folder.path, SaveTransfer::beforeImportPath(storePath)) {
        c.launch.services().moveFiles = &files;
        c.boot();
        c.frames(40);
    }
    help::HelpController& help() { return c.screen().helpControls; }
    MoveGameSheet& sheet() { return *help().moveGameSheet; }
    bool keyShown(MoveGameSheet::KeyId k) {
        return sheet().keys[static_cast<std::size_t>(k)]->activeSelf();
    }
    void openSheet() {
        ASSERT_TRUE(c.press(HelpHandlers::kSettings));
        ASSERT_TRUE(c.press(HelpHandlers::kSettingsMoveGame));
        ASSERT_TRUE(sheet().isOpen());
    }
    void drop(const fs::path& file) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Drop;
        e.path = file.string();
        c.engine.pushInput(e);
        c.frames(1);
    }
    // A spin played to its end.
    void spin() {
        ASSERT_TRUE(c.press("OnClickStartButton"));
        c.frames(900);
        ASSERT_TRUE(c.rec().state == record::RoundState::Ready ||
                    c.rec().state == record::RoundState::Gameover)
            << c.rec().state;
    }
    // The saved game's rows as the store holds them, and the game in memory as a record's text.
    std::string stored() { return SaveTransfer::write(c.prefs, &c.prefs).value_or(""); }
    // The saved game's own lines of it (the settings and purchases after them left out).
    std::string storedGame() { return gameLines(stored()); }
    std::string inMemory() { return persistence::SaveData(c.launch).buildRecord().encode(); }
};

// The game a store holds, loaded by a launch of its own, as a record's text.
std::string loadedFrom(Cabinet& c) {
    services::Services s;
    s.log = &c.log;
    s.clock = &c.clock;
    s.prefs = &c.prefs;
    engine::Launch probe(s);
    EXPECT_TRUE(persistence::SaveData(probe).loadGamePlay(true));
    return persistence::SaveData(probe).buildRecord().encode();
}

TEST(MoveGameSheet, TheRowOpensTheSheetAndExportWritesTheSavedGame) {
    MovingCabinet m(31, "here");
    // Not during a round (the settings open in any state, the sheet only between rounds).
    m.c.rec().autoPlay = true;
    ASSERT_TRUE(m.c.press(HelpHandlers::kSettings));
    ASSERT_TRUE(m.c.press(HelpHandlers::kSettingsMoveGame));
    EXPECT_FALSE(m.sheet().isOpen());
    ASSERT_TRUE(m.c.press(HelpHandlers::kSettingsClose));
    m.c.rec().autoPlay = false;
    m.openSheet();
    EXPECT_EQ(m.sheet().step(), Step::Menu);
    EXPECT_TRUE(m.keyShown(MoveGameSheet::Export));
    EXPECT_TRUE(m.keyShown(MoveGameSheet::Import));
    EXPECT_FALSE(m.keyShown(MoveGameSheet::Undo));  // no import to undo yet
    // Under the sheet the settings take nothing.
    const int volume = kit::SoundSettings::current(m.c.launch).volume;
    EXPECT_TRUE(m.c.press(HelpHandlers::kSettingsVolumeDown));
    EXPECT_EQ(kit::SoundSettings::current(m.c.launch).volume, volume);

    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveExport));
    EXPECT_EQ(m.sheet().step(), Step::Message);
    const fs::path file = m.folder.path / "ninefold-20270102-130509.ninefold";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(slurp(file), m.stored());
    EXPECT_NE(m.sheet().saying().find(file.string().substr(0, 10)), std::string::npos);
    // A second export in the same second never writes over the first.
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveBack));
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveExport));
    EXPECT_TRUE(fs::exists(m.folder.path / "ninefold-20270102-130509-2.ninefold"));

    // On the desktop IMPORT asks for a drop; Esc goes back a step, then closes the sheet.
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveBack));
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveImport));
    EXPECT_EQ(m.sheet().step(), Step::Waiting);
    EXPECT_EQ(m.sheet().saying(), "DROP A .NINEFOLD FILE ON THE WINDOW");
    m.c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::Escape});
    m.c.frames(1);
    EXPECT_EQ(m.sheet().step(), Step::Menu);
    m.c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::Escape});
    m.c.frames(1);
    EXPECT_FALSE(m.sheet().isOpen());
    EXPECT_TRUE(m.help().settingsOpen());
    // A drop with the sheet shut is nobody's.
    m.drop(file);
    EXPECT_FALSE(m.sheet().isOpen());
}

TEST(MoveGameSheet, ARefusedFileSaysWhyAndChangesNothing) {
    MovingCabinet from(32, "old");
    const std::string good = from.stored();
    MovingCabinet m(33, "new");
    std::string flipped = good;
    flipped[good.find("record ") + 30] ^= 0x01;
    const fs::path link = m.folder.path / "link.ninefold";
    const fs::path target = m.folder.path / "target.ninefold";
    std::ofstream(target, std::ios::binary) << good;
    fs::create_symlink(target, link);
    struct Case {
        const char* name;
        std::string bytes;  // written to a file of its own; empty name: the path as it is
        fs::path path;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a flipped bit", flipped, {}, "CHECKSUM"},
        {"cut short", good.substr(0, good.size() / 2), {}, "CUT SHORT"},
        {"a foreign file", "PK\x03\x04 a picture\n", {}, "NOT A NINEFOLD SAVED GAME"},
        {"a link", "", link, "PLAIN FILE"},
        {"a folder", "", m.folder.path, "PLAIN FILE"},
        {"nothing there", "", m.folder.path / "none.ninefold", "PLAIN FILE"},
    };
    const std::string before = m.stored();
    const std::string memory = m.inMemory();
    m.openSheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = c.path;
        if (file.empty()) {
            file = m.folder.path / "bad.ninefold";
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        }
        m.drop(file);
        EXPECT_EQ(m.sheet().step(), Step::Message);
        EXPECT_NE(m.sheet().saying().find(c.says), std::string::npos) << m.sheet().saying();
        EXPECT_NE(m.sheet().saying().find("YOUR GAME IS AS IT WAS"), std::string::npos);
        EXPECT_EQ(m.stored(), before);
        EXPECT_EQ(m.inMemory(), memory);
        EXPECT_FALSE(fs::exists(SaveTransfer::beforeImportPath(m.store.path)));
        ASSERT_TRUE(m.c.press(HelpHandlers::kMoveBack));
    }
}

TEST(MoveGameSheet, AReplacedGameIsInMemoryAsAfterAStartUpAndAnUndoBringsTheOldOneBack) {
    MovingCabinet from(34, "old");
    from.spin();
    from.c.rec().bet = 16;  // a bet that differs from a fresh game's, saved by the next spin
    from.spin();
    const fs::path file = from.folder.path / "moved.ninefold";
    std::ofstream(file, std::ios::binary) << from.stored();
    const std::string moved = loadedFrom(from.c);

    MovingCabinet m(35, "new");
    m.spin();
    const std::string mine = m.storedGame();
    const std::string mineLoaded = loadedFrom(m.c);
    ASSERT_NE(moved, mineLoaded);

    // The file's contents are shown, and KEEP MINE changes nothing.
    m.openSheet();
    m.drop(file);
    ASSERT_EQ(m.sheet().step(), Step::Confirm) << m.sheet().saying();
    const std::string holds = std::to_string(from.c.save().credit) + " CREDITS, SAVED 2027/01/02";
    EXPECT_NE(m.sheet().saying().find(holds), std::string::npos) << m.sheet().saying();
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveKeep));
    EXPECT_EQ(m.sheet().step(), Step::Menu);
    EXPECT_TRUE(m.storedGame() == mine);

    // REPLACE: the store holds the file's game, the scene is made again, and memory holds the
    // game exactly as a start-up load of that store makes it.
    m.drop(file);
    ASSERT_EQ(m.sheet().step(), Step::Confirm);
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveReplace));
    m.c.frames(1);  // the old scene runs no more of its round; the new one is made at the end
    EXPECT_TRUE(m.inMemory() == moved);
    EXPECT_TRUE(loadedFrom(m.c) == moved);
    const std::string file0 = slurp(file);
    EXPECT_TRUE(m.storedGame() == gameLines(file0));
    m.c.frames(2);
    ASSERT_NE(m.c.screenOrNull(), nullptr);
    EXPECT_FALSE(m.help().settingsOpen());  // a new scene, the panels shut
    EXPECT_EQ(m.c.rec().bet, 16);
    EXPECT_TRUE(fs::exists(SaveTransfer::beforeImportPath(m.store.path)));
    auto* notice = m.c.engine.find("MoveGameNotice");
    ASSERT_NE(notice, nullptr);
    auto* words = notice->findChild("Banner")->findChild("Text")->getComponent<engine::Text>();
    EXPECT_NE(words->text.find("YOUR MOVED GAME IS IN PLAY"), std::string::npos);

    // The next save carries the moved game on: one more game in its statistics.
    const int games = m.c.rec().datasNormal[0];
    m.c.frames(60);
    m.spin();
    record::SaveDataState save;
    record::GameScreenState rec;
    ASSERT_TRUE(Cabinet::probeStore(m.c, save, rec));
    EXPECT_EQ(rec.datasNormal[0], games + 1);
    EXPECT_EQ(rec.bet, 16);

    // UNDO IMPORT: the game before the import comes back, in the store and in memory.
    m.openSheet();
    EXPECT_TRUE(m.keyShown(MoveGameSheet::Undo));
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveUndo));
    ASSERT_EQ(m.sheet().step(), Step::Confirm);
    ASSERT_TRUE(m.c.press(HelpHandlers::kMoveReplace));
    m.c.frames(1);
    EXPECT_TRUE(m.storedGame() == mine);
    EXPECT_TRUE(m.inMemory() == mineLoaded);
}

}  // namespace
}  // namespace nf::session::testing
