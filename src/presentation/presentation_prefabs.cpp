#include "presentation/presentation_prefabs.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/image.h"
#include "platform/engine/particle_emitter.h"
#include "platform/engine/rigid_body.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/services/resources.h"
#include "presentation/big_win_picture.h"
#include "presentation/lamp.h"
#include "presentation/prefab_parts.h"

namespace nf::presentation {

namespace {

constexpr auto& spriteAt = PrefabParts::spriteAt;
constexpr auto& object = PrefabParts::object;
constexpr auto& picture = PrefabParts::picture;

// A selector with its row of lamps "Image0".. centred on it: the unlit cell on the selector's
// child "Cell<i>", the lit cell on the lamp object.
engine::GameObject& selector(engine::Engine& e, std::string name, engine::GameObject* parent,
                             engine::Vec3 position, std::span<const std::string_view> names,
                             int order) {
    auto& selector = object(e, std::move(name), parent, position);
    const int count = static_cast<int>(names.size());
    const float first = -PresentationPrefabs::kCellPitch * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const engine::Vec3 at{first + PresentationPrefabs::kCellPitch * static_cast<float>(i), 0,
                              0};
        const std::string base =
            "Sprites/selector/" + std::string(names[static_cast<std::size_t>(i)]);
        auto& cell = object(e, "Cell" + std::to_string(i), &selector, at);
        picture(e, cell, base, PresentationPrefabs::kCellWidth, PresentationPrefabs::kCellHeight,
                order);
        auto& lit = object(e, "Image" + std::to_string(i), &selector, at);
        picture(e, lit, base + "_lamp", PresentationPrefabs::kCellWidth,
                PresentationPrefabs::kCellHeight, order + 1)
            .color.a = 0;
        lit.addComponent<Lamp>();
    }
    return selector;
}

}  // namespace

FreeGameCount3579Selector& PresentationPrefabs::buildG3579(engine::Engine& e,
                                                           engine::GameObject* parent,
                                                           engine::Vec3 position, int order) {
    static constexpr std::array<std::string_view, 4> names = {"count_3", "count_5", "count_7",
                                                              "count_9"};
    return selector(e, "g3579", parent, position, names, order)
        .addComponent<FreeGameCount3579Selector>();
}

FreeGameCount5720Selector& PresentationPrefabs::buildG5720(engine::Engine& e,
                                                           engine::GameObject* parent,
                                                           engine::Vec3 position, int order) {
    static constexpr std::array<std::string_view, 3> names = {"count20_5", "count20_7",
                                                              "count20_20"};
    return selector(e, "g5720", parent, position, names, order)
        .addComponent<FreeGameCount5720Selector>();
}

MultiplierSelector& PresentationPrefabs::buildOddsselect(engine::Engine& e,
                                                         engine::GameObject* parent,
                                                         engine::Vec3 position, int order) {
    static constexpr std::array<std::string_view, 4> names = {"odds_x1", "odds_x2", "odds_x3",
                                                              "odds_x5"};
    return selector(e, "oddsselectobj", parent, position, names, order)
        .addComponent<MultiplierSelector>();
}

RouletteWheelView& PresentationPrefabs::buildRoulet(engine::Engine& e, engine::GameObject* parent,
                                                    engine::Vec3 position, int order) {
    auto& holder = object(e, "roulette", parent, position);
    auto& wheel = object(e, "roulet", &holder, {});
    auto& face = object(e, "face", &wheel, {});
    face.transform().localEulerAngles.z = kWheelPictureTurn;
    picture(e, face, "Sprites/parts/roulette", kWheelSize, kWheelSize, order);
    auto& pointer = object(e, "pointer", &holder, {0, kWheelSize / 2 + 10, 0});
    picture(e, pointer, "Sprites/parts/roulette_pointer", 60, 80, order + 1);
    return wheel.addComponent<RouletteWheelView>();
}

JackpotStar& PresentationPrefabs::buildStar(engine::Engine& e, engine::GameObject* parent, int n,
                                            int order) {
    auto& o = object(e, "star" + std::to_string(n), parent, {});
    auto& sparks = o.addComponent<engine::ParticleEmitter>();
    sparks.sortingOrder = order;
    sparks.color = {1.0f, 0.85f, 0.3f, 1};
    return o.addComponent<JackpotStar>();
}

DoubleResultBanner& PresentationPrefabs::buildDispwin(engine::Engine& e, engine::GameObject* parent,
                                                      engine::Vec3 position, int order) {
    auto& o = object(e, "dispwin", parent, position);
    picture(e, o, "Sprites/rogo/win", 520, 150, order);
    auto& banner = o.addComponent<DoubleResultBanner>();
    o.setActive(false);
    return banner;
}

InfoBar& PresentationPrefabs::buildInfo(engine::Engine& e, engine::GameObject* parent, int order) {
    auto& o = object(e, "info", parent, {InfoBar::kStartX, InfoBar::kStartY, 0});
    picture(e, o, "Sprites/rogo/selectyourreel", 640, 96, order);
    return o.addComponent<InfoBar>();
}

BlinkingNotice& PresentationPrefabs::buildInfo2(engine::Engine& e, engine::GameObject* parent,
                                                engine::Vec3 position, int order) {
    auto& o = object(e, "info2", parent, position);
    picture(e, o, "Sprites/rogo/good luck", 560, 120, order).setEnabled(false);
    return o.addComponent<BlinkingNotice>();
}

engine::GameObject& PresentationPrefabs::buildBigwin(engine::Engine& e, engine::GameObject* parent,
                                                     engine::Vec3 position, int order) {
    auto& o = object(e, "bigwin", parent, position);
    picture(e, o, "Sprites/parts/bigwin", 600, 340, order);
    o.addComponent<BigWinPicture>();
    o.setActive(false);
    return o;
}

DragonEffect& PresentationPrefabs::buildDragon(engine::Engine& e, engine::GameObject* parent,
                                               int order) {
    auto& o = object(e, "dragonpanel", parent, {0, -1000, 0});
    picture(e, o, "Sprites/parts/dragon", 540, 360, order).color.a = 0;
    o.addComponent<Lamp>();
    return o.addComponent<DragonEffect>();
}

engine::GameObject& PresentationPrefabs::buildCoinTemplate(engine::Engine& e,
                                                           engine::GameObject* parent, int order) {
    auto& o = object(e, "coin", parent, {0, -400, -200});
    o.addComponent<engine::RigidBody>();
    o.addComponent<PayoutCoin>();
    auto& face = object(e, "face", &o, {});
    face.transform().localScale = {kCoinPictureScale, kCoinPictureScale, 1};
    auto& sprite = face.addComponent<engine::SpriteRenderer>();
    sprite.sprite = spriteAt(e, "Sprites/parts/coin");
    sprite.sortingOrder = order;
    o.setActive(false);
    return o;
}

}  // namespace nf::presentation
