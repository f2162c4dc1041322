#include "app/scenes.h"

#include "platform/engine/engine.h"
#include "session/game_screen.h"
#include "session/play_scene.h"
#include "shell/shell_scenes.h"
#include "shop/shop_scene.h"
#include "shop/shop_screen.h"
#include "statistics/statistics_scene.h"
#include "statistics/statistics_screen.h"

namespace nf::app {

void registerGameScenes(engine::Engine& engine) {
    // Start-up and logo ("Startup", the first scene), title and other apps.
    shell::ShellScenes::registerScenes(engine);
    // The play screen.
    engine.registerScene({std::string(session::GameScreen::kSceneName), &session::PlayScene::build,
                          session::GameScreen::handlerNames()});
    // The statistics screen.
    engine.registerScene({std::string(statistics::StatisticsScreen::kSceneName),
                          &statistics::StatisticsScene::build,
                          statistics::StatisticsScreen::handlerNames()});
    // The shop.
    engine.registerScene({std::string(shop::ShopScreen::kSceneName), &shop::ShopScene::build,
                          shop::ShopScreen::handlerNames()});
}

}  // namespace nf::app
