/*
 * Assembles the presentation objects in code, each builder making a node, adding its behaviour
 * component and attaching the pictures at the given drawing order. The objects come out hidden in
 * one of two ways: either the whole object is inactive, or only its picture or emitter is disabled
 * while the object stays active. Whoever shows them has to undo the matching one. Some behaviours
 * also depend on the name, scale or picture pointer given here, so those values have to change
 * together with the component that reads them.
 */
#include "presentation/presentation_prefabs.h"

#include <string>

#include "kit/scene_kit.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_emitter.h"
#include "platform/engine/rigid_body.h"
#include "presentation/big_win_picture.h"
#include "presentation/lamp.h"
#include "presentation/prefab_parts.h"

namespace nf::presentation {

using kit::SceneKit;

FreeGameCount3579Selector& PresentationPrefabs::buildG3579(engine::Engine& e, engine::Vec3 position,
                                                           int order) {
    engine::GameObject& o = SceneKit::node(e, "g3579", position);
    auto& selector = o.addComponent<FreeGameCount3579Selector>();
    PrefabParts::selectorLamps(e, o, {"count_3", "count_5", "count_7", "count_9"}, order);
    return selector;
}

FreeGameCount5720Selector& PresentationPrefabs::buildG5720(engine::Engine& e, engine::Vec3 position,
                                                           int order) {
    engine::GameObject& o = SceneKit::node(e, "g5720", position);
    auto& selector = o.addComponent<FreeGameCount5720Selector>();
    // The cells follow the order of the lit lamp's index, which freeGamesAt() turns into 5, 7 or
    // 20; reordering them would show a count other than the one played.
    PrefabParts::selectorLamps(e, o, {"count20_5", "count20_7", "count20_20"}, order);
    return selector;
}

MultiplierSelector& PresentationPrefabs::buildOddsselect(engine::Engine& e, engine::Vec3 position,
                                                         int order) {
    engine::GameObject& o = SceneKit::node(e, "oddsselect", position);
    auto& selector = o.addComponent<MultiplierSelector>();
    // Same order as oddsAt(): lamp 0 stands for x1 and lamp 3 for x5.
    PrefabParts::selectorLamps(e, o, {"odds_x1", "odds_x2", "odds_x3", "odds_x5"}, order);
    return selector;
}

RouletteWheelView& PresentationPrefabs::buildRoulet(engine::Engine& e, int order) {
    engine::GameObject& o =
        SceneKit::pictureNode(e, "roulet", "Sprites/parts/roulette", {0, 0, 0}, order);
    // The wheel is only drawn while a roulette runs; its angle stays saved either way.
    o.getComponent<engine::Image>()->setEnabled(false);
    return o.addComponent<RouletteWheelView>();
}

JackpotStar& PresentationPrefabs::buildStar(engine::Engine& e, engine::GameObject* parent, int n,
                                            int order) {
    // JackpotStar::getThisNo() reads n back from the fifth character, so the prefix must stay four
    // letters long and n must be 0 to 9. No position is needed, because JackpotStar::set() places
    // the star.
    engine::GameObject& o = SceneKit::node(e, "star" + std::to_string(n), {}, parent);
    auto& sparks = o.addComponent<engine::ParticleEmitter>();
    sparks.sortingOrder = order;
    sparks.color = {1.0f, 0.85f, 0.3f, 1};
    return o.addComponent<JackpotStar>();
}

DoubleResultBanner& PresentationPrefabs::buildDispwin(engine::Engine& e, engine::Vec3 position,
                                                      int order) {
    engine::GameObject& o = SceneKit::node(e, "dispwin", position);
    auto& banner = o.addComponent<DoubleResultBanner>();
    banner.picture = &SceneKit::picture(e, o, "Sprites/rogo/win", order);
    // The whole object is switched off, so showing the banner takes activating it, not just
    // enabling its picture.
    o.setActive(false);
    return banner;
}

InfoBar& PresentationPrefabs::buildInfo(engine::Engine& e, int order) {
    engine::GameObject& o = SceneKit::node(e, "info", {InfoBar::kStartX, InfoBar::kStartY, 0});
    auto& bar = o.addComponent<InfoBar>();
    // InfoBar::set() loads its sprite into this same picture and enables it, so the art chosen
    // here is only what the bar holds before the first set().
    bar.messagePicture = &SceneKit::picture(e, o, "Sprites/rogo/selectyourreel", order);
    bar.messagePicture->setEnabled(false);
    return bar;
}

BlinkingNotice& PresentationPrefabs::buildInfo2(engine::Engine& e, engine::Vec3 position,
                                                int order) {
    engine::GameObject& o = SceneKit::node(e, "info2", position);
    auto& notice = o.addComponent<BlinkingNotice>();
    notice.img = &SceneKit::picture(e, o, "Sprites/rogo/something happen", order);
    // Only the picture is hidden; the object itself stays active.
    notice.img->setEnabled(false);
    return notice;
}

engine::GameObject& PresentationPrefabs::buildBigwin(engine::Engine& e, engine::Vec3 position,
                                                     int order) {
    engine::GameObject& o =
        SceneKit::pictureNode(e, "bigwin", "Sprites/parts/bigwin", position, order);
    o.addComponent<BigWinPicture>();
    o.setActive(false);
    return o;
}

engine::GameObject& PresentationPrefabs::buildCoinTemplate(engine::Engine& e, int order) {
    engine::GameObject& o = SceneKit::node(e, "coin", {0, -400, -200});
    // Made inactive before the body and the coin behaviour are added, so the template is not live
    // while it is being put together.
    o.setActive(false);
    o.transform().localScale = {kCoinScale, kCoinScale, 1};
    o.addComponent<engine::RigidBody>();
    o.addComponent<PayoutCoin>();
    engine::GameObject& face =
        SceneKit::pictureNode(e, "Face", "Sprites/parts/coin", {}, order, &o);
    // Cancels the parent's scale: 32 times 1/32 draws the face at scale 1. When the coin has grown
    // to 48, the face is drawn at 1.5. Changing kCoinScale keeps the starting size but alters how
    // fast the face appears to grow.
    face.transform().localScale = {1.0f / kCoinScale, 1.0f / kCoinScale, 1};
    return o;
}

}  // namespace nf::presentation
