#pragma once
// ShopScreen: the shop. Free service coins (50 credits, at most once every 4 hours) and five
// credit packs bought through the store listener. The purchase flow lives in ShopScreenState's
// four flags: idle -> under way (`isLoading`) -> ended (`isEnded`: back to the game on the next
// tick), failed (`isFailed`) or cancelled (`isCanceled`), each with its alert, or timed out after
// 59 s with no answer (back to idle with the no-response alert). While a purchase is under way or
// a failure alert is open the shop's buttons do nothing; the alert's close button returns every
// path to idle, and entering the shop does too. The screen's work runs in 16 ms ticks.
//
// The store-driven handlers (`codeless_...`) are kept for a store that runs its own buttons; this
// shop's pack buttons use onClickSku1Button..5 and the store listener, so no button, key or
// script reaches the codeless ones and each pack is credited by one path only.
// Each pack shows the price the store gives for it; a pack credited says so (PurchaseNotice).
// Keys: Esc returns (or closes an open alert).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/scene_names.h"
#include "kit/screen_base.h"
#include "platform/services/date_time.h"
#include "shop/consts.h"

namespace nf::engine {
class GameObject;
class Image;
class Text;
}  // namespace nf::engine

namespace nf::shop {

class ShopScreen : public kit::ScreenBase {
  public:
    static constexpr std::string_view kSceneName = kit::SceneNames::kShop;
    static constexpr std::string_view kReturnScene = kit::SceneNames::kPlay;
    static constexpr double kNoResponseSeconds = 59;
    static constexpr float kTick = 0.016f;
    static constexpr int kBlinkTicks = 24;  // "\nSERVICE" shown and hidden 0.384 s each

    static constexpr std::string_view kNoNetworkText =
        "Cannot Purchase.\nPlease connect to the Internet.";
    static constexpr std::string_view kFailedText =
        "Purchase Failed.\nBilling process has been aborted.";
    static constexpr std::string_view kCanceledText = "Purchase cancelled.";
    static constexpr std::string_view kNoResponseText =
        "Cannot Purchase.\nThere was no response.Billing process has been aborted.";
    static constexpr std::string_view kServiceText = "\nSERVICE";
    static constexpr std::string_view kCountdownText = "Time until next\nService coins\n";
    // The store's purchase sheet: the pack by its name on the shop's button and what it costs
    // in this store, which takes no money.
    static constexpr std::string_view kSheetTitle = "TEST STORE";
    static constexpr std::string_view kSheetPriceText = "Price: FREE (test store)";

    // Bound by the scene layout; null parts are skipped.
    engine::GameObject* image = nullptr;
    engine::Text* msg = nullptr;
    engine::GameObject* alert = nullptr;
    engine::Text* alertMessage = nullptr;
    engine::Text* credit = nullptr;
    engine::GameObject* sheet = nullptr;  // the store's purchase sheet
    engine::Text* sheetMessage = nullptr;
    // Beside each pack, the price the store gives for it.
    std::array<engine::Text*, Consts::kPacks> prices{};
    int pat = 0;

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<ShopScreen>(*this);
    }
    void start() override;
    void update() override;
    bool invoke(std::string_view handler) override;
    void onKey(engine::Key key) override;
    static std::vector<std::string> handlerNames();

    void onClickServiceButton();
    void onClickSku1Button() { purchaseButtonPushed(0); }
    void onClickSku2Button() { purchaseButtonPushed(1); }
    void onClickSku3Button() { purchaseButtonPushed(2); }
    void onClickSku4Button() { purchaseButtonPushed(3); }
    void onClickSku5Button() { purchaseButtonPushed(4); }
    void onClickRetButton();
    void hideAlert();
    // The store's purchase sheet: the player's answer.
    void onClickStoreBuy();
    void onClickStoreCancel();
    // The sheet's text for a product identifier: "Buy 200 CREDITS?" and the price, never the
    // identifier itself.
    static std::string sheetText(std::string_view productId);

    void codelessOnClickButton();
    void codelessPurchaseOkSku1() { codelessPurchaseOk(0); }
    void codelessPurchaseOkSku2() { codelessPurchaseOk(1); }
    void codelessPurchaseOkSku3() { codelessPurchaseOk(2); }
    void codelessPurchaseOkSku4() { codelessPurchaseOk(3); }
    void codelessPurchaseOkSku5() { codelessPurchaseOk(4); }
    void codelessPurchaseFailedEnd() { purchaseFailedEnd(launch()); }

    // How a purchase made without the store ends (the store's purchases end in the purchaser,
    // which reports to the same state).
    static void purchaseOkEnd(engine::Launch& launch);
    static void purchaseFailedEnd(engine::Launch& launch);

    // "Time until next\nService coins\n" and h:m:s of what is left, no leading zeros.
    static std::string countdownText(double secondsLeft);

  private:
    bool busy() const;
    bool alertShowing() const;
    void showAlert(std::string_view text);
    void purchaseButtonPushed(int pack);
    // Steps 1 and 2 of a purchase press; false when the press is refused.
    bool purchaseAllowed();
    void beginWaiting();
    void purchaseButtonCancelSet();
    void codelessPurchaseOk(int pack);
    void refreshScreen();
    void purchaseCheck();
    void refreshOverlays();
    services::DateTime now() const;
    static const std::array<Handler<ShopScreen>, 10> kHandlers;
};

}  // namespace nf::shop
