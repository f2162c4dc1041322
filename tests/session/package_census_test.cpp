// The web build's packages (web/packages.txt) against what each scene of the real game loads and
// plays with the built resources: the logo, the title and the fonts come first (before the game
// starts), then what the play screen draws before its first spin and the sounds it plays, then
// the rest of its pictures (the features': banners, wheels, selectors, the bingo card, which
// the play screen lays out as they come and waits for only should it draw one before it has),
// then the other screens', the music loops and the effects. Each scene waits for the packages
// that hold what it asks for, but for the features' pictures. The list is
// made from this census, so a picture a scene starts to use cannot land in a later package
// unseen: the test fails until the list is made again with
//   NINEFOLD_WRITE_PACKAGES=1 ctest --preset ci -R PackageCensus
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/scenes.h"
#include "kit/scene_names.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/services/capture_log.h"
#include "platform/services/date_time.h"
#include "platform/services/fake_clock.h"
#include "platform/services/local_test_store.h"
#include "platform/services/mt_random.h"
#include "platform/services/settable_network.h"
#include "platform/services/silent_audio_output.h"
#include "platform/services/sqlite_prefs_store.h"
#include "session/play_handlers.h"
#include "shell/shell_handlers.h"

namespace nf::session::testing {
namespace {

namespace fs = std::filesystem;
using Names = kit::SceneNames;

// What the scene on screen (or being built) asks for, by resource path; and what is drawn while
// `drawing` is set, by picture file.
struct Census {
    const engine::Engine* engine = nullptr;
    std::map<std::string, std::set<std::string>> byScene;
    bool drawing = false;
    std::set<std::string> drawn;
    void note(std::string_view path) {
        if (engine != nullptr)
            byScene[engine->activeSceneName()].insert(std::string(path));
    }
};

// A screen that draws nothing but notes the picture of every quad it is given.
class CountedScreen : public engine::RenderBackend {
  public:
    explicit CountedScreen(Census& census) : census_(census) {}
    void render(const engine::DrawList& list) override {
        if (!census_.drawing)
            return;
        for (const engine::DrawCommand& command : list.commands)
            if (const auto* quad = std::get_if<engine::DrawQuad>(&command.item);
                quad != nullptr && quad->sprite && quad->sprite->image)
                census_.drawn.insert(quad->sprite->image->path);
    }
    int pixelWidth() const override { return 640; }
    int pixelHeight() const override { return 1136; }

  private:
    Census& census_;
};

// The built resources, noting every picture and sheet asked for.
class CountedResources : public services::Resources {
  public:
    CountedResources(services::Resources& real, Census& census) : real_(real), census_(census) {}
    services::SpritePtr sprite(std::string_view path) override {
        census_.note(path);
        return real_.sprite(path);
    }
    std::vector<services::SpritePtr> sheet(std::string_view path) override {
        census_.note(path);
        return real_.sheet(path);
    }
    // Every clip is loaded when the sound table is made: what counts is what plays.
    services::AudioClipPtr clip(std::string_view path) override { return real_.clip(path); }
    std::string root() const override { return real_.root(); }

  private:
    services::Resources& real_;
    Census& census_;
};

// No device; notes every clip played.
class CountedAudio : public services::SilentAudioOutput {
  public:
    explicit CountedAudio(Census& census) : census_(census) {}
    void play(services::VoiceId voice, const services::AudioClipPtr& clip, bool loop,
              float volume) override {
        if (clip)
            census_.note(clip->path);
        SilentAudioOutput::play(voice, clip, loop, volume);
    }
    void playOneShot(services::VoiceId voice, const services::AudioClipPtr& clip,
                     float volume) override {
        if (clip)
            census_.note(clip->path);
        SilentAudioOutput::playOneShot(voice, clip, volume);
    }

  private:
    Census& census_;
};

// A resource path's files in the resources folder: "Sprites/reel" is reel.png and reel.sheet; a
// sprite that is a named part of its folder's sheet is that sheet.
std::string resourceOf(const fs::path& root, const std::string& path) {
    std::error_code ec;
    for (const char* extension : {".png", ".sheet", ".ogg", ".wav", ".ttf"})
        if (fs::is_regular_file(root / (path + extension), ec))
            return path;
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : resourceOf(root, path.substr(0, slash));
}

// Every resource of the folder (paths without extension), sorted.
std::set<std::string> resourcesUnder(const fs::path& root, const std::string& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::string rel = fs::relative(entry.path(), root).replace_extension().generic_string();
        out.insert(std::move(rel));
    }
    return out;
}

struct Package {
    std::string name;
    std::set<std::string> resources;
};

struct Taken {
    std::map<std::string, std::set<std::string>> byScene;
    std::set<std::string> playDrawn;  // resource paths the play screen draws before its first spin
};

// Plays through every screen: the logo into the title, START, five seconds of the play screen
// before a spin, one spin, then each other screen.
Taken takeCensus(const fs::path& root) {
    Census census;
    services::CaptureLog log;
    services::FakeClock clock{*services::DateTime::parseIso("2027-01-02 13:05:09")};
    services::MtRandom random{5};
    CountedAudio audio{census};
    services::SqlitePrefsStore prefs{std::string(services::SqlitePrefsStore::kInMemory), clock,
                                     log};
    services::LocalTestStore store{prefs, log};
    services::SettableNetwork network{true};
    sdl::SdlResources real{root, &log};
    CountedResources resources{real, census};
    services::Services s;
    s.log = &log;
    s.clock = &clock;
    s.random = &random;
    s.resources = &resources;
    s.audio = &audio;
    s.prefs = &prefs;
    s.network = &network;
    s.purchases = &store;
    engine::Launch launch{s};
    engine::Engine engine{launch};
    CountedScreen screen{census};
    engine.setRenderBackend(&screen);
    census.engine = &engine;
    app::registerGameScenes(engine);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60.0f);
    };
    engine.loadScene(Names::kStartup);
    frames(240);  // the logo's 2.8 s, into the title
    EXPECT_EQ(engine.activeSceneName(), Names::kTitle);
    frames(60);
    engine.invokeHandler(shell::ShellHandlers::kTitleStart);
    while (engine.activeSceneName() != Names::kPlay && engine.frameCount() < 100000)
        frames(1);
    census.drawing = true;
    frames(300);
    census.drawing = false;
    EXPECT_EQ(engine.activeSceneName(), Names::kPlay);
    engine.invokeHandler(PlayHandlers::kStart);
    frames(900);  // one spin to its end
    for (std::string_view scene : {Names::kShop, Names::kStatistics, Names::kOtherApps}) {
        engine.loadScene(scene);
        frames(120);
        EXPECT_EQ(engine.activeSceneName(), scene);
    }
    census.engine = nullptr;
    engine.setRenderBackend(nullptr);
    Taken taken{census.byScene, {}};
    for (const std::string& file : census.drawn) {
        const std::string path =
            fs::relative(fs::path(file), root).replace_extension().generic_string();
        if (std::string r = resourceOf(root, path); !r.empty())
            taken.playDrawn.insert(r);
    }
    return taken;
}

// The packages in the order the page fetches them, and the packages each scene waits for.
std::string packageList(const fs::path& root) {
    const Taken taken = takeCensus(root);
    const auto& census = taken.byScene;
    auto of = [&](std::initializer_list<std::string_view> scenes) {
        std::set<std::string> out;
        for (std::string_view scene : scenes) {
            auto it = census.find(std::string(scene));
            if (it == census.end())
                continue;
            for (const std::string& path : it->second)
                if (std::string r = resourceOf(root, path); !r.empty())
                    out.insert(r);
        }
        return out;
    };
    std::set<std::string> placed;
    std::vector<Package> packages;
    auto add = [&](std::string name, std::set<std::string> wanted) {
        Package p{std::move(name), {}};
        for (const std::string& r : wanted)
            if (placed.insert(r).second)
                p.resources.insert(r);
        packages.push_back(std::move(p));
    };
    // Before the game starts: the fonts and what start-up, the logo and the title show and play.
    std::set<std::string> boot = resourcesUnder(root, "Fonts");
    for (const std::string& r : of({Names::kStartup, Names::kLogo, Names::kTitle}))
        boot.insert(r);
    add("boot", boot);
    // The play screen's pictures and sounds, and every picture but the other screens' own: the
    // play screen loads some only when they first show (a butterfly piece, a win's symbol), so
    // the other screens keep only pictures of folders the play screen never drew from.
    std::set<std::string> play = of({Names::kPlay});
    std::set<std::string> playFolders;
    for (const std::string& r : play)
        playFolders.insert(fs::path(r).parent_path().generic_string());
    std::set<std::string> screens;
    for (const std::string& r : of({Names::kShop, Names::kStatistics, Names::kOtherApps}))
        if (!play.contains(r) && !playFolders.contains(fs::path(r).parent_path().generic_string()))
            screens.insert(r);
    for (const std::string& r : resourcesUnder(root, "Sprites"))
        if (!screens.contains(r))
            play.insert(r);
    // Of those, what the play screen draws before its first spin, every sheet (a sheet's sprites
    // are cut by its index, which must be there) and every sound come first; the others are the
    // features' pictures, which follow.
    std::set<std::string> first, features;
    std::error_code ec;
    for (const std::string& r : play) {
        const bool picture = r.starts_with("Sprites/");
        if (!picture || taken.playDrawn.contains(r) ||
            fs::is_regular_file(root / (r + ".sheet"), ec))
            first.insert(r);
        else
            features.insert(r);
    }
    add("play", first);
    add("features", features);
    add("screens", screens);
    add("music", resourcesUnder(root, "Sounds/BGM"));
    add("effects", resourcesUnder(root, "Sounds/SE"));

    std::ostringstream out;
    out << "# The web build's packages, in the order the page fetches them: the first before the\n"
           "# game starts, the others behind the logo and the title. Each line under a package is\n"
           "# a resource path (its files, whatever their extension, come in it); a file listed\n"
           "# nowhere comes in the last package. Each scene waits for the packages named on its\n"
           "# line. Made by tests/session/package_census_test.cpp from what each scene loads:\n"
           "#   NINEFOLD_WRITE_PACKAGES=1 ctest --preset ci -R PackageCensus\n";
    for (const Package& p : packages) {
        out << "package " << p.name << "\n";
        for (const std::string& r : p.resources)
            out << "  " << r << "\n";
    }
    auto waitsFor = [&](std::initializer_list<std::string_view> scenes) {
        const std::set<std::string> wanted = of(scenes);
        std::string line;
        for (const Package& p : packages) {
            bool needed = p.name == "boot" || p.name == "play";
            for (const std::string& r : wanted)
                needed = needed || (p.name != "features" && p.resources.contains(r));
            if (needed)
                line += " " + p.name;
        }
        return line;
    };
    for (std::string_view scene : {Names::kStartup, Names::kLogo, Names::kTitle})
        out << "scene " << scene << " boot\n";
    // The play screen and the screens reached from it: the play screen's package too (they
    // share its pictures, and the play screen comes back after them).
    for (std::string_view scene :
         {Names::kPlay, Names::kShop, Names::kStatistics, Names::kOtherApps})
        out << "scene " << scene << waitsFor({scene}) << "\n";
    return out.str();
}

TEST(PackageCensus, TheWebPackagesHoldWhatEachSceneLoads) {
    const char* root = std::getenv("NINEFOLD_RESOURCES");
    if (root == nullptr)
        GTEST_SKIP() << "NINEFOLD_RESOURCES is not set";
    const std::string made = packageList(root);
    const fs::path listFile = NINEFOLD_PACKAGE_LIST;
    if (const char* write = std::getenv("NINEFOLD_WRITE_PACKAGES"); write && *write == '1') {
        std::ofstream(listFile, std::ios::binary) << made;
        GTEST_SKIP() << "written " << listFile;
    }
    std::ifstream in(listFile, std::ios::binary);
    std::ostringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(stored.str(), made) << listFile << " is not what the scenes load: make it again with "
                                  << "NINEFOLD_WRITE_PACKAGES=1 ctest --preset ci -R PackageCensus";
}

}  // namespace
}  // namespace nf::session::testing
