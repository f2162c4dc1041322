#include "shell/shell_scenes.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "platform/services/resources.h"
#include "shell/app_sound.h"
#include "shell/application_startup.h"
#include "shell/logo_screen.h"
#include "shell/other_app_screen.h"
#include "shell/pelk_fade_filter.h"
#include "shell/pelk_object_loader.h"
#include "shell/pelk_screen_adjust.h"
#include "shell/pelk_sound_manager.h"
#include "shell/title_screen.h"

namespace nf::shell {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// Draw layers of the shell's screens.
constexpr int kLayerBackground = 0;
constexpr int kLayerPicture = 10;
constexpr int kLayerButton = 20;
constexpr int kLayerCaption = 30;

// Pictures of the shell's screens, by resource path.
constexpr std::string_view kLogoPicture = "Sprites/logo/logo";
constexpr std::string_view kTitleBackground = "Sprites/title/back";
constexpr std::string_view kTitleLogo = "Sprites/title/title";
constexpr std::string_view kTitleStart = "Sprites/title/start";
constexpr std::string_view kTitlePrivacy = "Sprites/title/privacy";
constexpr std::string_view kOtherAppBackground = "Sprites/otherapp/back";
constexpr std::string_view kOtherAppHeader = "Sprites/otherapp/header";
constexpr std::string_view kOtherAppTile = "Sprites/otherapp/tile";
constexpr std::string_view kOtherAppReturn = "Sprites/otherapp/return";

// What the six other-app tiles open (the pages of OutsidePages, in button order).
constexpr std::string_view kOtherAppCaptions[] = {"HOW TO PLAY",    "CONTROLS",
                                                  "BUTTERFLIES",    "DOUBLE-UP\n& BINGO",
                                                  "SHOP &\nSAVING", "CREDITS &\nLICENCES"};

services::SpritePtr spriteAt(Engine& engine, std::string_view path) {
    services::Resources* resources = engine.services().resources;
    return resources ? resources->sprite(path) : nullptr;
}

// A picture at its own pixel size; a missing picture draws nothing.
GameObject& picture(Engine& engine, std::string name, std::string_view path, Vec3 position,
                    int order, GameObject* parent = nullptr) {
    GameObject& object = engine.createObject(std::move(name), parent);
    object.transform().localPosition = position;
    auto& image = object.addComponent<engine::Image>();
    image.sprite = spriteAt(engine, path);
    image.sortingOrder = order;
    if (image.sprite) {
        image.setNativeSize();
    } else {
        image.setEnabled(false);
    }
    return object;
}

// A button: its picture is its hit area. Without its picture it still answers, on a faint plate
// of the given size, so the screen stays usable.
GameObject& button(Engine& engine, std::string name, std::string_view path, Vec3 position,
                   std::string_view handler, float width, float height) {
    GameObject& object = engine.createObject(std::move(name));
    object.transform().localPosition = position;
    auto& image = object.addComponent<engine::Image>();
    image.sprite = spriteAt(engine, path);
    image.sortingOrder = kLayerButton;
    image.width = width;
    image.height = height;
    if (!image.sprite)
        image.color = Color{1, 1, 1, 0.15f};
    object.addComponent<engine::Button>(std::string(handler));
    return object;
}

engine::Text& caption(Engine& engine, GameObject& parent, std::string_view text, float size,
                      float width, float height) {
    GameObject& object = engine.createObject(parent.name() + "Caption", &parent);
    auto& label = object.addComponent<engine::Text>();
    label.text = std::string(text);
    label.size = size;
    label.width = width;
    label.height = height;
    label.sortingOrder = kLayerCaption;
    return label;
}

template <class S>
GameObject& screenObject(Engine& engine, std::string_view name) {
    GameObject& object = engine.createObject(std::string(name));
    object.addComponent<S>();
    return object;
}

}  // namespace

void ShellScenes::registerScenes(Engine& engine) {
    engine.registerScene({std::string(kStartupScene), &buildStartup, LogoScreen::handlerNames()});
    engine.registerScene(
        {std::string(TitleScreen::kSceneName), &buildTitleScreen, TitleScreen::handlerNames()});
    engine.registerScene({std::string(OtherAppScreen::kSceneName), &buildOtherAppScreen,
                          OtherAppScreen::handlerNames()});
}

GameObject& ShellScenes::createCamera(Engine& engine, Color background) {
    GameObject& object = engine.createObject(std::string(kCameraName));
    auto& camera = object.addComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.background = background;
    object.addComponent<PelkScreenAdjust>().UpdateScreenAdjust = true;  // windows can be resized
    engine.createObject(std::string(kFadeFilterPoint), &object);
    return object;
}

GameObject& ShellScenes::createLaunchObjects(Engine& engine) {
    // Templates: inactive objects of this scene, copied once per launch by the loader.
    GameObject& manager = engine.createObject(std::string(PelkSoundManager::kObjectName));
    manager.addComponent<PelkSoundManager>();
    manager.setActive(false);

    GameObject& sound = engine.createObject(std::string(kAppSoundName));
    sound.addComponent<AppSound>();
    sound.setActive(false);

    GameObject& fade = engine.createObject(std::string(kFadeFilterName));
    fade.addComponent<PelkFadeFilter>();
    GameObject& quad =
        engine.createObject(std::string(PelkFadeFilter::kFadeFilterChildName), &fade);
    auto& image = quad.addComponent<engine::Image>();
    image.width = kFadeQuadSize;
    image.height = kFadeQuadSize;
    image.color = Color::clear();
    image.sortingOrder = PelkFadeFilter::kSortingOrder;
    image.setEnabled(false);
    quad.setActive(false);
    fade.setActive(false);

    // The manager before the table: the table looks the manager up by name when it is created.
    GameObject& loaderObject = engine.createObject(std::string(kLoaderName));
    auto& loader = loaderObject.addComponent<PelkObjectLoader>();
    loader.awakeObjects = {manager.handle(), sound.handle(), fade.handle()};
    return loaderObject;
}

void ShellScenes::buildStartup(Engine& engine) {
    createCamera(engine);
    createLaunchObjects(engine);
    screenObject<ApplicationStartup>(engine, "ApplicationStartup");
    GameObject& logo = screenObject<LogoScreen>(engine, "LogoScreen");
    picture(engine, "Logo", kLogoPicture, Vec3{0, 0, 0}, kLayerPicture, &logo);
}

void ShellScenes::buildTitleScreen(Engine& engine) {
    createCamera(engine);
    screenObject<TitleScreen>(engine, "TitleScreen");
    picture(engine, "Background", kTitleBackground, Vec3{0, 0, 0}, kLayerBackground);
    picture(engine, "TitleLogo", kTitleLogo, Vec3{0, 200, 0}, kLayerPicture);
    button(engine, "StartButton", kTitleStart, Vec3{0, -250, 0}, "OnClickButton2", 360, 120);
    button(engine, "PrivacyButton", kTitlePrivacy, Vec3{0, -440, 0}, "OnClickButtonP", 260, 60);
}

void ShellScenes::buildOtherAppScreen(Engine& engine) {
    createCamera(engine);
    screenObject<OtherAppScreen>(engine, "OtherAppScreen");
    picture(engine, "Background", kOtherAppBackground, Vec3{0, 0, 0}, kLayerBackground);
    picture(engine, "Header", kOtherAppHeader, Vec3{0, 440, 0}, kLayerPicture);
    // Two columns of three tiles.
    constexpr float kTileW = 260, kTileH = 180, kColumnX = 145, kTopRowY = 230, kRowStep = 220;
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 2 == 0) ? -kColumnX : kColumnX;
        const float y = kTopRowY - kRowStep * static_cast<float>(i / 2);
        const std::string number = std::to_string(i + 1);
        GameObject& tile = button(engine, "AppButton" + number, kOtherAppTile, Vec3{x, y, 0},
                                  "OnClickButton" + number, kTileW, kTileH);
        caption(engine, tile, kOtherAppCaptions[i], 34, kTileW - 20, kTileH - 20);
    }
    button(engine, "ReturnButton", kOtherAppReturn, Vec3{0, -440, 0}, "OnClickRetButton", 260, 90);
}

}  // namespace nf::shell
