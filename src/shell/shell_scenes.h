#pragma once
// ShellScenes: the scene layouts of the start-up, title and other-apps screens, and the scene
// pieces every screen shares. Layout is on the 640 x 1136 design screen, origin at its centre, y
// up. Draw layers of these screens: 0 background, 10 pictures, 20 buttons;
// the fade filter draws above all at PelkFadeFilter::kSortingOrder.
//
// The first scene, "Startup", holds ApplicationStartup, the logo and the object loader that makes
// the launch's sound manager ("PelkSoundManager"), sound table ("AppSound") and fade filter
// ("PelkFadeFilter"); they stay alive for the whole launch, so every later scene has them.
#include <string_view>

#include "kit/scene_names.h"
#include "platform/engine/math.h"

namespace nf::engine {
class Engine;
class GameObject;
}  // namespace nf::engine

namespace nf::shell {

class ShellScenes {
  public:
    static constexpr std::string_view kStartupScene = kit::SceneNames::kStartup;
    static constexpr std::string_view kLoaderName = "PelkObjectLoader";
    static constexpr std::string_view kAppSoundName = "AppSound";
    static constexpr std::string_view kFadeFilterName = "PelkFadeFilter";
    static constexpr float kFadeQuadSize = 4096.0f;  // covers any window shape at any camera size

    // Registers "Startup", "TitleScreen" and "OtherAppScreen" with their handler tables.
    static void registerScenes(engine::Engine& engine);

    // The templates of the launch objects and the loader that makes them once per launch. The
    // first scene calls it; a test fixture of any screen may call it to get sound and fades.
    static engine::GameObject& createLaunchObjects(engine::Engine& engine);

    static void buildStartup(engine::Engine& engine);
    static void buildTitleScreen(engine::Engine& engine);
    static void buildOtherAppScreen(engine::Engine& engine);
};

}  // namespace nf::shell
