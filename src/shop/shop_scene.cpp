#include "shop/shop_scene.h"

#include <string>
#include <string_view>

#include "kit/scene_kit.h"
#include "platform/engine/design_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "shop/consts.h"
#include "shop/purchase_notice.h"
#include "shop/purchaser.h"
#include "shop/shop_handlers.h"
#include "shop/shop_screen.h"

namespace nf::shop {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kLayerBackground = kit::SceneKit::kLayerBackground;
constexpr int kLayerPicture = kit::SceneKit::kLayerPicture;
constexpr int kLayerText = kit::SceneKit::kLayerText;
constexpr int kLayerButton = kit::SceneKit::kLayerButton;
constexpr int kLayerSheet = 40;
constexpr int kLayerAlert = 50;

constexpr Color kGold = kit::SceneKit::kGold;
constexpr Color kPale = kit::SceneKit::kPale;
constexpr Color kPlate{0.55f, 0.32f, 0.95f, 0.95f};  // sheet and alert buttons without pictures
constexpr Color kShade{0.02f, 0.01f, 0.08f, 0.6f};

constexpr std::string_view kBackground = "Sprites/cabinet/backpanel";
constexpr std::string_view kHeader = "Sprites/shop/header";
constexpr std::string_view kService = "Sprites/shop/button_service";
constexpr std::string_view kServiceLamp = "Sprites/shop/button_service_lamp";
constexpr std::string_view kAlert = "Sprites/shop/alert";
constexpr std::string_view kPackCoins = "Sprites/shop/packcoins";
constexpr std::string_view kReturn = "Sprites/ui/button_return";
constexpr std::string_view kWhite = "Sprites/ui/white";
constexpr std::string_view kBuy = "Sprites/shop/button_buy";
constexpr std::string_view kCancel = "Sprites/shop/button_cancel";
constexpr std::string_view kClose = "Sprites/shop/button_close";
constexpr float kSheetButtonWidth = 200, kSheetButtonHeight = 76;
constexpr std::string_view kPackPicture[Consts::kPacks] = {
    "Sprites/shop/pack200", "Sprites/shop/pack400", "Sprites/shop/pack800", "Sprites/shop/pack2000",
    "Sprites/shop/pack5000"};

using kit::SceneKit;

// The shop's texts are in the bold body face.
engine::Text& text(Engine& engine, std::string name, GameObject* parent, Vec3 position, float width,
                   float height, float size, Color color, int order) {
    engine::Text& t = kit::SceneKit::text(engine, std::move(name), position, parent, width, height,
                                          size, color, order);
    t.font = engine::FontFace::Body;
    t.bold = true;
    return t;
}

// A button of the purchase sheet or the alert. Its picture carries its word; without the
// picture a tinted plate shows the word instead, so the button still reads and answers.
GameObject& sheetButton(Engine& engine, std::string name, std::string_view path, std::string label,
                        Vec3 position, std::string_view handler, int order, GameObject* parent) {
    GameObject& object =
        kit::SceneKit::button(engine, std::move(name), path, position, handler, kSheetButtonWidth,
                              kSheetButtonHeight, order, parent);
    auto* image = object.getComponent<engine::Image>();
    if (!image->sprite) {
        image->sprite = kit::SceneKit::sprite(engine, kWhite);
        image->color = kPlate;
        engine::Text& t = text(engine, "label", &object, Vec3{}, kSheetButtonWidth,
                               kSheetButtonHeight, 34, engine::Color::white(), order + 1);
        t.text = std::move(label);
    }
    return object;
}

// A dim veil over the whole screen behind a panel, for looks only (presses are the panel's).
engine::Image& veil(Engine& engine, GameObject& parent, int order) {
    engine::Image& shade =
        kit::SceneKit::sizedPicture(engine, "shade", kWhite, Vec3{}, order, &parent, 4096, 4096);
    shade.color = kShade;
    return shade;
}

}  // namespace

void ShopScene::build(Engine& engine) {
    kit::SceneKit::createCamera(engine);
    auto& screen = kit::SceneKit::screen<ShopScreen>(engine, ShopScreen::kSceneName);
    // Before the store listener, which may credit a pack the store delivers again at once.
    PurchaseNotice::ensure(engine);
    engine.createObject("purchaser").addComponent<Purchaser>();

    kit::SceneKit::sizedPicture(engine, "Background", kBackground, Vec3{}, kLayerBackground,
                                nullptr, engine::DesignScreen::kWidth,
                                engine::DesignScreen::kHeight);
    kit::SceneKit::sizedPicture(engine, "Header", kHeader, Vec3{0, 480, 0}, kLayerPicture, nullptr,
                                560, 100);
    // The player's credit between the header and the service button, in the meters' face and
    // lined up with the buttons' edges.
    engine::Text& creditLabel =
        text(engine, "CreditLabel", nullptr, Vec3{-90, 392, 0}, 240, 60, 46, kPale, kLayerText);
    creditLabel.text = "CREDIT";
    creditLabel.align = engine::TextAlign::MiddleLeft;
    creditLabel.font = engine::FontFace::Display;
    creditLabel.bold = false;  // the face is bold already
    screen.credit =
        &text(engine, "Credit", nullptr, Vec3{90, 392, 0}, 240, 60, 54, kGold, kLayerText);
    screen.credit->align = engine::TextAlign::MiddleRight;
    screen.credit->font = engine::FontFace::Display;
    screen.credit->bold = false;

    GameObject& service = kit::SceneKit::button(engine, "ServiceButton", kService, Vec3{0, 285, 0},
                                                ShopHandlers::kService, 420, 130, kLayerButton);
    // The lit lamp of the service button: the shop keeps it hidden.
    screen.image = &kit::SceneKit::sizedPicture(engine, "image", kServiceLamp, Vec3{},
                                                kLayerButton + 1, &service, 420, 130)
                        .gameObject();
    screen.msg = &text(engine, "msg", nullptr, Vec3{0, 160, 0}, 560, 110, 30, kGold, kLayerText);

    // The packs a little left of the middle, each with the price the store gives it on its
    // right.
    constexpr float kFirstPackY = 40, kPackPitch = 115, kPackX = -40, kPriceX = 245;
    for (int i = 0; i < Consts::kPacks; ++i) {
        const std::string number = std::to_string(i + 1);
        const float y = kFirstPackY - kPackPitch * static_cast<float>(i);
        GameObject& pack = kit::SceneKit::button(
            engine, "SKU" + number + "Button", kPackPicture[i], Vec3{kPackX, y, 0},
            ShopHandlers::kPacks[static_cast<std::size_t>(i)], 420, 110, kLayerButton);
        kit::SceneKit::sizedPicture(engine, "coins", kPackCoins, Vec3{-160, 0, 0}, kLayerButton + 1,
                                    &pack, 90, 90);
        screen.prices[static_cast<std::size_t>(i)] =
            &text(engine, "SKU" + number + "Price", nullptr, Vec3{kPriceX, y, 0}, 130, 100, 34,
                  kGold, kLayerText);
    }
    // RETURN gets a touch area of 48 dp; the last pack gives up the strip of it they share.
    kit::SceneKit::touchArea(kit::SceneKit::button(engine, "RetButton", kReturn, Vec3{0, -512, 0},
                                                   ShopHandlers::kReturn, 160, 70, kLayerButton));
    kit::SceneKit::touchArea(*engine.find("SKU5Button"), engine::Vec2{420, 98});

    // The store's purchase sheet, shown while the store waits for the player's answer.
    GameObject& sheet = engine.createObject("StoreSheet");
    veil(engine, sheet, kLayerSheet).raycastTarget = true;  // the sheet waits for its answer
    // Above the centre, where the system's busy spinner turns meanwhile.
    constexpr float kSheetY = 260;
    kit::SceneKit::sizedPicture(engine, "panel", kAlert, Vec3{0, kSheetY, 0}, kLayerSheet + 1,
                                &sheet, 560, 360)
        .raycastTarget = true;
    screen.sheetMessage = &text(engine, "sheetmsg", &sheet, Vec3{0, kSheetY + 45, 0}, 500, 200, 32,
                                kPale, kLayerSheet + 2);
    sheetButton(engine, "BuyButton", kBuy, "BUY", Vec3{-120, kSheetY - 110, 0},
                ShopHandlers::kStoreBuy, kLayerSheet + 2, &sheet);
    sheetButton(engine, "CancelButton", kCancel, "CANCEL", Vec3{120, kSheetY - 110, 0},
                ShopHandlers::kStoreCancel, kLayerSheet + 2, &sheet);
    sheet.setActive(false);
    screen.sheet = &sheet;

    GameObject& alert = engine.createObject("alert");
    veil(engine, alert, kLayerAlert);
    kit::SceneKit::sizedPicture(engine, "panel", kAlert, Vec3{}, kLayerAlert + 1, &alert, 560, 360)
        .raycastTarget = true;
    screen.alertMessage =
        &text(engine, "alertmsg", &alert, Vec3{0, 45, 0}, 500, 200, 32, kPale, kLayerAlert + 2);
    sheetButton(engine, "CloseButton", kClose, "CLOSE", Vec3{0, -110, 0}, "alertoff",
                kLayerAlert + 2, &alert);
    alert.setActive(false);
    screen.alert = &alert;
}

}  // namespace nf::shop
