// The help pages, the settings panel and the out-of-credits hint drawn with the built pictures and
// fonts, at the design size, at 450 x 800 and at a 19.5:9 phone, written as screenshots (into
// NINEFOLD_SHOT_DIR, or a temp folder) for a person to look at. The checks only make sure that a
// picture was drawn and that the panel's words reached it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "help/auto_play_notice.h"
#include "help/credit_hint.h"
#include "help/help_handlers.h"
#include "help/help_panel.h"
#include "help/move_game_sheet.h"
#include "help/settings_panel.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/software_renderer.h"
#include "platform/services/move_files.h"
#include "play_fixture.h"

namespace nf::session::testing {
namespace {

namespace fs = std::filesystem;

fs::path shotDir() {
    const char* env = std::getenv("NINEFOLD_SHOT_DIR");
    fs::path dir = env ? fs::path(env) : fs::temp_directory_path() / "ninefold-shots";
    fs::create_directories(dir);
    return dir;
}

struct Shape {
    const char* name;
    int width, height;
    bool touch = false;  // played by touch: the help's words for a finger
};

class HelpShowcase : public ::testing::TestWithParam<Shape> {};

TEST_P(HelpShowcase, HelpPagesSettingsAndTheCreditHint) {
    const char* root = std::getenv("NINEFOLD_RESOURCES");
    if (root == nullptr)
        GTEST_SKIP() << "NINEFOLD_RESOURCES is not set";
    const Shape shape = GetParam();
    Cabinet c(21);
    sdl::SdlResources resources(root, &c.log);
    c.launch.services().resources = &resources;
    sdl::SoftwareRenderer renderer(root, &c.log, shape.width, shape.height);
    ASSERT_TRUE(renderer.valid());
    c.engine.setScreenSize(shape.width, shape.height);
    c.engine.setRenderBackend(&renderer);
    c.engine.setTouchInput(shape.touch);
    c.boot();
    c.frames(90);  // the fade in is over
    const std::string prefix = std::string("help_") + shape.name + "_";
    auto shoot = [&](const std::string& name) {
        c.frames(2);
        const fs::path path = shotDir() / (prefix + name + ".png");
        ASSERT_TRUE(renderer.savePng(path.string()));
        EXPECT_GT(fs::file_size(path), 10000u) << path;
    };
    shoot("play");
    GameScreen& s = c.screen();
    ASSERT_TRUE(c.press("OnClickHelpButton"));
    for (std::size_t page = 0; page < s.helpControls.helpPanel->pages().size(); ++page) {
        shoot("page" + std::to_string(page + 1));
        if (page == 0 && s.helpControls.helpPanel->lastFirstLine() > 0) {
            s.helpControls.helpPanel->scroll(s.helpControls.helpPanel->lastFirstLine());
            shoot("page1_end");
        }
        ASSERT_TRUE(c.press("OnClickHelpNextButton"));
    }
    ASSERT_TRUE(c.press("OnClickSettingsButton"));
    ASSERT_TRUE(c.press("OnClickSettingsMusicButton"));
    shoot("settings");
    ASSERT_TRUE(c.press("OnClickSettingsMusicButton"));
    ASSERT_TRUE(c.press("OnClickSettingsCloseButton"));
    ASSERT_TRUE(c.press("OnClickHelpCloseButton"));

    // Auto play that runs out of credit says why it stopped.
    c.save().credit = 12;
    ASSERT_TRUE(c.press("OnClickAutoButton"));
    auto notice = [&] {
        return c.engine.find("AutoPlayNotice")->getComponent<help::AutoPlayNotice>();
    };
    for (int i = 0; i < 3000 && !notice()->showing(); ++i)
        c.frames(1);
    ASSERT_TRUE(notice()->showing());
    shoot("auto_play_stopped");

    c.save().credit = 3;
    c.rec().win = 0;
    c.rec().state = record::RoundState::Gameover;
    c.frames(4);
    ASSERT_TRUE(c.press("OnClickStartButton"));
    ASSERT_TRUE(s.helpControls.creditHint->showing());
    shoot("no_credit");
}

// MOVE MY GAME's sheets on a phone of 390 x 844 (at three pixels a point): the settings with its
// row, the menu, an export, the wait for a file, what a file holds, a refused file, the game
// that came in, and the menu with UNDO IMPORT.
TEST(HelpShowcaseMoveGame, TheSheetsOnAPhone) {
    const char* root = std::getenv("NINEFOLD_RESOURCES");
    if (root == nullptr)
        GTEST_SKIP() << "NINEFOLD_RESOURCES is not set";
    const fs::path folder = shotDir() / "move_game_files";
    fs::remove_all(folder);
    fs::create_directories(folder);
    services::FolderMoveFiles files(folder, folder / "kept.ninefold");
    Cabinet c(22);
    sdl::SdlResources resources(root, &c.log);
    c.launch.services().resources = &resources;
    c.launch.services().moveFiles = &files;
    sdl::SoftwareRenderer renderer(root, &c.log, 1170, 2532);
    ASSERT_TRUE(renderer.valid());
    c.engine.setScreenSize(1170, 2532);
    c.engine.setRenderBackend(&renderer);
    c.boot();
    c.frames(90);
    auto shoot = [&](const std::string& name) {
        c.frames(2);
        const fs::path path = shotDir() / ("move_game_" + name + ".png");
        ASSERT_TRUE(renderer.savePng(path.string()));
        EXPECT_GT(fs::file_size(path), 10000u) << path;
    };
    auto drop = [&](const fs::path& file) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Drop;
        e.path = file.string();
        c.engine.pushInput(e);
    };
    help::MoveGameSheet& sheet = *c.screen().helpControls.moveGameSheet;
    ASSERT_TRUE(c.press(help::HelpHandlers::kSettings));
    shoot("settings");
    ASSERT_TRUE(c.press(help::HelpHandlers::kSettingsMoveGame));
    shoot("menu");
    ASSERT_TRUE(c.press(help::HelpHandlers::kMoveExport));
    shoot("exported");
    ASSERT_TRUE(c.press(help::HelpHandlers::kMoveBack));
    ASSERT_TRUE(c.press(help::HelpHandlers::kMoveImport));
    shoot("waiting");
    fs::path exported;
    for (const auto& entry : fs::directory_iterator(folder))
        exported = entry.path();
    drop(exported);
    shoot("confirm");
    ASSERT_EQ(sheet.step(), help::MoveGameSheet::Step::Confirm);
    ASSERT_TRUE(c.press(help::HelpHandlers::kMoveKeep));
    std::ofstream(folder / "damaged.ninefold") << "NINEFOLD SAVED GAME\nformat 1\ncheck 00000000\n";
    drop(folder / "damaged.ninefold");
    shoot("refused");
    ASSERT_TRUE(c.press(help::HelpHandlers::kMoveBack));
    drop(exported);
    c.frames(1);
    ASSERT_TRUE(c.press(help::HelpHandlers::kMoveReplace));
    c.frames(90);  // the scene made again, its fade in over
    shoot("imported");
    ASSERT_TRUE(c.press(help::HelpHandlers::kSettings));
    ASSERT_TRUE(c.press(help::HelpHandlers::kSettingsMoveGame));
    shoot("menu_undo");
}

// The design screen and a 450 x 800 window with keys, a 19.5:9 phone and a 390 x 844 phone at 2
// pixels a point played by touch.
INSTANTIATE_TEST_SUITE_P(Shapes, HelpShowcase,
                         ::testing::Values(Shape{"design", 640, 1136}, Shape{"small", 450, 800},
                                           Shape{"phone", 540, 1170, true},
                                           Shape{"phone390", 780, 1688, true}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::string(shape.param.name);
                         });

}  // namespace
}  // namespace nf::session::testing
