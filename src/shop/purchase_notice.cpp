#include "shop/purchase_notice.h"

#include "kit/keep_alive.h"
#include "kit/scene_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"

namespace nf::shop {

namespace {

// Between the shop's service button and its first pack; over the top reels in the game.
constexpr engine::Vec3 kAt{0, 157, 0};
constexpr engine::Color kRim{0.85f, 0.66f, 0.22f, 1};
constexpr engine::Color kFace{0.05f, 0.30f, 0.12f, 0.96f};
constexpr float kWidth = 520, kHeight = 116;

engine::Image& plate(engine::Engine& e, const char* name, engine::GameObject& parent, float w,
                     float h, engine::Color c) {
    engine::GameObject& o = kit::SceneKit::node(e, name, {}, &parent);
    auto& image = o.addComponent<engine::Image>();
    image.width = w;
    image.height = h;
    image.color = c;
    image.sortingOrder = PurchaseNotice::kSortingOrder;
    return image;
}

}  // namespace

PurchaseNotice& PurchaseNotice::ensure(engine::Engine& e) {
    if (engine::GameObject* found = e.find(kObjectName))
        if (auto* notice = found->getComponent<PurchaseNotice>())
            return *notice;
    engine::GameObject& root = kit::SceneKit::node(e, kObjectName, kAt);
    auto& notice = root.addComponent<PurchaseNotice>();
    engine::GameObject& banner = kit::SceneKit::node(e, "Banner", {}, &root);
    plate(e, "Rim", banner, kWidth, kHeight, kRim);
    plate(e, "Face", banner, kWidth - 8, kHeight - 8, kFace);
    engine::Text& words =
        kit::SceneKit::text(e, "Text", {0, -2, 0}, &banner, kWidth - 20, kHeight - 10, 64,
                            kit::SceneKit::kGold, kSortingOrder + 1);
    notice.banner = &banner;
    notice.words = &words;
    // Only what is credited from now on: the shop makes the notice before it starts the store.
    notice.said_ = e.launch().state<PurchaseNews>().count;
    banner.setActive(false);
    kit::KeepAlive::keep(root);
    return notice;
}

void PurchaseNotice::credited(engine::Launch& launch, int credits) {
    PurchaseNews& news = launch.state<PurchaseNews>();
    news.credits = credits;
    ++news.count;
}

std::string PurchaseNotice::text(int credits) {
    return "+" + std::to_string(credits) + " CREDITS";
}

void PurchaseNotice::update() {
    const PurchaseNews& news = launch().state<PurchaseNews>();
    if (news.count != said_) {
        said_ = news.count;
        if (words)
            words->text = text(news.credits);
        left_ = kShowSeconds;
        if (banner)
            banner->setActive(true);
    }
    if (left_ <= 0)
        return;
    left_ -= engine().deltaTime();
    if (left_ <= 0 && banner)
        banner->setActive(false);
}

bool PurchaseNotice::showing() const {
    return banner && banner->activeSelf();
}

}  // namespace nf::shop
