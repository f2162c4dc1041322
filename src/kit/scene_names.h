#pragma once
// SceneNames: the names of the game's scenes, written once. Screens jump by them, the scene list
// registers them, and the saved game keeps the play scene's name as its scene; scripts and logs
// show them, so they are data and never change.
#include <string_view>

namespace nf::kit {

struct SceneNames {
    static constexpr std::string_view kStartup = "Startup";
    static constexpr std::string_view kLogo = "LogoScreen";
    static constexpr std::string_view kTitle = "TitleScreen";
    static constexpr std::string_view kPlay = "GameScreen";
    static constexpr std::string_view kShop = "ShopScreen";
    static constexpr std::string_view kStatistics = "MydataScreen";
    static constexpr std::string_view kOtherApps = "OtherAppScreen";
};

}  // namespace nf::kit
