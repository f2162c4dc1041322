#include "shell/shell_scenes.h"

#include <string>

#include "kit/app_sound.h"
#include "kit/fade_filter.h"
#include "kit/object_loader.h"
#include "kit/outside_pages.h"
#include "kit/scene_kit.h"
#include "kit/screen_adjust.h"
#include "kit/sound_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "shell/application_startup.h"
#include "shell/logo_screen.h"
#include "shell/other_app_screen.h"
#include "shell/shell_handlers.h"
#include "shell/title_screen.h"

namespace nf::shell {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// Draw layers of the shell's screens.
constexpr int kLayerBackground = kit::SceneKit::kLayerBackground;
constexpr int kLayerPicture = kit::SceneKit::kLayerPicture;
constexpr int kLayerButton = kit::SceneKit::kLayerButton;

// Pictures of the shell's screens, by resource path.
constexpr std::string_view kLogoPicture = "Sprites/title/logo";
constexpr std::string_view kTitleBackground = "Sprites/title/background";
// A picture path, not to be confused with ShellHandlers::kTitleStart, which is the handler name;
// the start button is given both. The same holds for kTitlePrivacy.
constexpr std::string_view kTitleStart = "Sprites/ui/button_title_start";
constexpr std::string_view kTitlePrivacy = "Sprites/ui/button_privacy";
constexpr std::string_view kOtherAppBackground = "Sprites/cabinet/backpanel";
constexpr std::string_view kOtherAppHeader = "Sprites/apps/header";
constexpr std::string_view kOtherAppReturn = "Sprites/ui/button_return";
constexpr std::string_view kFadeQuadPicture = "Sprites/ui/white";
// The six tiles in button order, matching the pages OutsidePages opens.
constexpr std::string_view kOtherAppTiles[] = {
    "Sprites/apps/tile_howto",    "Sprites/apps/tile_controls", "Sprites/apps/tile_butterflies",
    "Sprites/apps/tile_paytable", "Sprites/apps/tile_credits",  "Sprites/apps/tile_licences"};

}  // namespace

void ShellScenes::registerScenes(Engine& engine) {
    // Each entry joins a scene name, the function that builds it and the handler names its screen
    // answers. Only the address of the builder is passed, so nothing is created here.
    engine.registerScene({std::string(kStartupScene), &buildStartup, LogoScreen::handlerNames()});
    engine.registerScene(
        {std::string(TitleScreen::kSceneName), &buildTitleScreen, TitleScreen::handlerNames()});
    engine.registerScene({std::string(OtherAppScreen::kSceneName), &buildOtherAppScreen,
                          OtherAppScreen::handlerNames()});
}

GameObject& ShellScenes::createLaunchObjects(Engine& engine) {
    // Templates: inactive objects of this scene (made inactive before their components arrive,
    // so no template ever wakes), copied once per launch by the loader.
    auto inactive = [&engine](std::string_view name, GameObject* parent = nullptr) -> GameObject& {
        // The parent is optional: the fade quad is created under the fade filter, while the other
        // templates stand at the top level.
        GameObject& object = engine.createObject(std::string(name), parent);
        object.setActive(false);
        return object;
    };
    GameObject& manager = inactive(kit::SoundManager::kObjectName);
    manager.addComponent<kit::SoundManager>();

    GameObject& sound = inactive(kAppSoundName);
    sound.addComponent<kit::AppSound>();

    GameObject& fade = inactive(kFadeFilterName);
    fade.addComponent<kit::FadeFilter>();
    // The quad has to carry the name kFadeFilterChildName, the filter's own constant for its
    // child.
    GameObject& quad = inactive(kit::FadeFilter::kFadeFilterChildName, &fade);
    auto& image = quad.addComponent<engine::Image>();
    image.sprite =
        kit::SceneKit::sprite(engine, kFadeQuadPicture);  // white; without it a solid quad
    image.width = kFadeQuadSize;
    image.height = kFadeQuadSize;
    // The quad starts both transparent and switched off, so it covers nothing until a fade uses
    // it.
    image.color = Color::clear();
    image.sortingOrder = kit::FadeFilter::kSortingOrder;
    image.setEnabled(false);

    // The manager before the table: the table looks the manager up by name when it is created.
    // The loader wakes only once its lists are set.
    GameObject& loaderObject = inactive(kLoaderName);
    auto& loader = loaderObject.addComponent<kit::ObjectLoader>();
    // The list holds handles to the templates, and its order matters: the sound manager comes
    // before the sound table. The quad is not listed because it belongs to the fade filter's tree.
    loader.awakeObjects = {manager.handle(), sound.handle(), fade.handle()};
    // Waking the loader is the last step, since all three templates must be complete, with their
    // components and settings, before it copies them.
    loaderObject.setActive(true);
    return loaderObject;
}

void ShellScenes::buildStartup(Engine& engine) {
    kit::SceneKit::createCamera(engine);
    kit::SceneKit::screen<ApplicationStartup>(engine, "ApplicationStartup");
    GameObject& logo =
        kit::SceneKit::screen<LogoScreen>(engine, kit::SceneNames::kLogo).gameObject();
    kit::SceneKit::pictureNode(engine, "Logo", kLogoPicture, Vec3{0, 0, 0}, kLayerPicture, &logo);
    // Last: the loader moves itself to the launch's persistent objects when it wakes.
    createLaunchObjects(engine);
}

void ShellScenes::buildTitleScreen(Engine& engine) {
    kit::SceneKit::createCamera(engine);
    kit::SceneKit::screen<TitleScreen>(engine, TitleScreen::kSceneName);
    kit::SceneKit::pictureNode(engine, "Background", kTitleBackground, Vec3{0, 0, 0},
                               kLayerBackground);
    kit::SceneKit::pictureNode(engine, "TitleLogo", kLogoPicture, Vec3{0, 190, 0}, kLayerPicture);
    kit::SceneKit::button(engine, "StartButton", kTitleStart, Vec3{0, -230, 0},
                          ShellHandlers::kTitleStart, 320, 120, kLayerButton);
    kit::SceneKit::touchArea(kit::SceneKit::button(engine, "PrivacyButton", kTitlePrivacy,
                                                   Vec3{0, -420, 0}, ShellHandlers::kTitlePrivacy,
                                                   200, 60, kLayerButton));
}

void ShellScenes::buildOtherAppScreen(Engine& engine) {
    kit::SceneKit::createCamera(engine);
    kit::SceneKit::screen<OtherAppScreen>(engine, OtherAppScreen::kSceneName);
    kit::SceneKit::pictureNode(engine, "Background", kOtherAppBackground, Vec3{0, 0, 0},
                               kLayerBackground);
    kit::SceneKit::pictureNode(engine, "Header", kOtherAppHeader, Vec3{0, 420, 0}, kLayerPicture);
    // Two columns of three tiles.
    constexpr float kTileW = 270, kTileH = 200, kColumnX = 142, kTopRowY = 240, kRowStep = 215;
    for (int i = 0; i < kit::OutsidePages::kOtherAppCount; ++i) {
        const float x = (i % 2 == 0) ? -kColumnX : kColumnX;
        const int row = i / 2;
        const float y = kTopRowY - kRowStep * static_cast<float>(row);
        const std::string number = std::to_string(i + 1);
        kit::SceneKit::button(engine, "AppButton" + number, kOtherAppTiles[i], Vec3{x, y, 0},
                              ShellHandlers::kOtherAppTiles[static_cast<std::size_t>(i)], kTileW,
                              kTileH, kLayerButton);
    }
    kit::SceneKit::touchArea(kit::SceneKit::button(engine, "ReturnButton", kOtherAppReturn,
                                                   Vec3{0, -420, 0}, ShellHandlers::kReturn, 160,
                                                   70, kLayerButton));
}

}  // namespace nf::shell
