/*
 * Runs the shop while it is open: named handlers answer the buttons, and update advances whole
 * ticks and then redraws the overlays. A pack button asks Purchaser for the pack and starts a
 * wait; the store listener writes the outcome into the launch's ShopScreenState, where
 * purchaseCheck finds it on a later tick and shows an alert or leaves the shop. While a wait,
 * failure or cancellation is flagged there, busy() refuses further purchases and service coins.
 */
#include "shop/shop_screen.h"

#include "kit/page_news.h"
#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/network.h"
#include "platform/services/purchase_service.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "record/wrap_int.h"
#include "shop/consts.h"
#include "shop/purchaser.h"
#include "shop/shop_handlers.h"

namespace nf::shop {

namespace {

void stopIndicator(engine::Launch& launch) {
    if (auto* activity = launch.services().activity)
        activity->stop();
}

}  // namespace

// The array size is part of the type, so a new entry needs the count raised. "alertoff" is written
// out both here and for the scene's close button; the two must stay the same.
const std::array<kit::ScreenBase::Handler<ShopScreen>, 10> ShopScreen::kHandlers = {{
    {ShopHandlers::kService, &ShopScreen::onClickServiceButton},
    {ShopHandlers::kPacks[0], &ShopScreen::onClickSku1Button},
    {ShopHandlers::kPacks[1], &ShopScreen::onClickSku2Button},
    {ShopHandlers::kPacks[2], &ShopScreen::onClickSku3Button},
    {ShopHandlers::kPacks[3], &ShopScreen::onClickSku4Button},
    {ShopHandlers::kPacks[4], &ShopScreen::onClickSku5Button},
    {ShopHandlers::kReturn, &ShopScreen::onClickRetButton},
    {"alertoff", &ShopScreen::hideAlert},
    {ShopHandlers::kStoreBuy, &ShopScreen::onClickStoreBuy},
    {ShopHandlers::kStoreCancel, &ShopScreen::onClickStoreCancel},
}};

std::vector<std::string> ShopScreen::handlerNames() {
    return namesOf(kHandlers);
}

bool ShopScreen::invoke(std::string_view handler) {
    return invokeFrom(*this, kHandlers, handler);
}

void ShopScreen::onKey(engine::Key key) {
    if (key != engine::Key::Escape)
        return;
    // Closing goes through hideAlert so that the purchase flags are cleared as well; a second
    // Escape then leaves the shop.
    if (alertShowing()) {
        hideAlert();
    } else {
        onClickRetButton();
    }
}

services::DateTime ShopScreen::now() const {
    const services::Clock* clock = launch().services().clock;
    return clock ? clock->now() : services::DateTime{};
}

void ShopScreen::start() {
    startTitleMusicAndFadeIn();
    kit::PageNews::screenOpened(launch(), "SHOP");
    auto& s = launch().state<record::ShopScreenState>();
    // The state outlives the screen and may hold the outcome of an earlier visit; left in place,
    // isEnded would send the player straight out on the first tick and isFailed would open an old
    // alert.
    s.isLoading = s.isEnded = s.isCanceled = s.isFailed = false;
    Purchaser::restorePurchases(launch());
}

void ShopScreen::update() {
    const float dt = engine().deltaTime();
    // The 16 ms accumulator counts whole ticks here instead of wrapping.
    const float ticks = time16Ms + dt;
    advanceFrameTimers(dt);
    time16Ms = ticks;
    // A long frame runs several ticks and the remainder is carried over: with a 16 ms tick, 40 ms
    // on the accumulator gives two ticks and leaves 8 ms.
    while (time16Ms >= kTick) {
        time16Ms -= kTick;
        refreshScreen();
        purchaseCheck();
    }
    refreshOverlays();
}

bool ShopScreen::busy() const {
    const auto& s = launch().state<record::ShopScreenState>();
    return s.isLoading || s.isFailed || s.isCanceled;
}

bool ShopScreen::alertShowing() const {
    return alert && alert->activeSelf();
}

void ShopScreen::showAlert(std::string_view text) {
    if (alertMessage)
        alertMessage->text = std::string(text);
    if (alert)
        alert->setActive(true);
}

void ShopScreen::onClickServiceButton() {
    if (busy())
        return;
    auto& s = launch().state<record::ShopScreenState>();
    const services::DateTime t = now();
    // The comparison is strict, as in refreshScreen, so the message and the button change over at
    // the same moment.
    if (!(t > s.nextServiceTime))
        return;
    playMenuOk();
    int& balance = launch().state<record::SaveDataState>().credit;
    balance = record::balanceAdd(balance, record::ShopScreenState::kServiceCoins);
    // Counted from this press and not from the previous due time, so intervals that went by unused
    // are not made up.
    s.nextServiceTime = t.addSeconds(record::ShopScreenState::kServiceIntervalSeconds);
    persistence::SaveData(launch()).saveGamePlay();
}

std::string ShopScreen::countdownText(double secondsLeft) {
    // The fraction is cut off and the parts are not padded: 3725.9 seconds become 3725, shown as
    // 1:2:5.
    const auto total = static_cast<long long>(secondsLeft);  // whole seconds, as a span shows
    return std::string(kCountdownText) + std::to_string(total / 3600) + ":" +
           std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

void ShopScreen::refreshScreen() {
    ++pat;
    const auto& s = launch().state<record::ShopScreenState>();
    const services::DateTime t = now();
    if (msg) {
        if (t > s.nextServiceTime) {
            // Shown for kBlinkTicks ticks, then blank for as many: if it were 30, pat 0 to 29
            // would show the text and 30 to 59 would hide it.
            msg->text = (pat / kBlinkTicks) % 2 == 0 ? std::string(kServiceText) : std::string();
        } else {
            msg->text = countdownText(s.nextServiceTime.secondsSince(t));
        }
    }
    if (image)
        image->setActive(false);
}

bool ShopScreen::purchaseAllowed() {
    if (busy())
        return false;
    const services::Network* network = launch().services().network;
    if (network == nullptr || !network->reachable()) {
        if (!alertShowing())
            showAlert(kNoNetworkText);
        return false;
    }
    return true;
}

void ShopScreen::beginWaiting() {
    auto& s = launch().state<record::ShopScreenState>();
    s.purchaseStartTime = now();
    playMenuOk();
    // The system's spinner (its large style); it keeps turning until the purchase ends.
    if (auto* activity = launch().services().activity)
        activity->start();
}

void ShopScreen::purchaseButtonPushed(int pack) {
    if (!purchaseAllowed())
        return;
    launch().state<record::ShopScreenState>().isLoading = true;
    Purchaser::buyProduct(launch(), Consts::SKU[static_cast<std::size_t>(pack)]);
    beginWaiting();
}

void ShopScreen::codelessOnClickButton() {
    if (!purchaseAllowed())
        return;
    launch().state<record::ShopScreenState>().isLoading = true;
    beginWaiting();
}

void ShopScreen::codelessPurchaseOk(int pack) {
    if (auto* log = launch().services().log)
        log->info("kimasitayo");
    int& balance = launch().state<record::SaveDataState>().credit;
    balance = record::balanceAdd(balance, Consts::ITEM[static_cast<std::size_t>(pack)]);
    persistence::SaveData(launch()).saveGamePlay();
    purchaseOkEnd(launch());
}

void ShopScreen::purchaseCheck() {
    auto& s = launch().state<record::ShopScreenState>();
    if (s.isEnded) {
        onClickRetButton();
        return;
    }
    std::string_view text;
    if (s.isFailed) {
        text = kFailedText;
    } else if (s.isCanceled) {
        text = kCanceledText;
    } else if (s.isLoading && s.purchaseStartTime &&
               now() > s.purchaseStartTime->addSeconds(kNoResponseSeconds)) {
        // Dropping isLoading makes this branch run once per wait and lets the player buy again.
        // The store is not told, so a late answer still reaches Purchaser and is handled there.
        s.isEnded = false;
        s.isLoading = false;
        stopIndicator(launch());
        text = kNoResponseText;
    } else {
        return;
    }
    // isFailed and isCanceled stay set until hideAlert, so this line is reached on every tick
    // meanwhile; the test avoids reopening the alert each time.
    if (!alertShowing())
        showAlert(text);
}

void ShopScreen::purchaseButtonCancelSet() {
    auto& s = launch().state<record::ShopScreenState>();
    s.isEnded = false;
    s.isLoading = false;
    stopIndicator(launch());
}

void ShopScreen::onClickRetButton() {
    // Ends the wait first, or the spinner could go on turning after the shop is left. The purchase
    // itself is not withdrawn.
    if (launch().state<record::ShopScreenState>().isLoading)
        purchaseButtonCancelSet();
    leaveEffects();
    jumpSceneName = std::string(kReturnScene);
    scheduleSceneJump();
}

void ShopScreen::hideAlert() {
    auto& s = launch().state<record::ShopScreenState>();
    // The flags must fall with the alert: with isFailed or isCanceled still set, purchaseCheck
    // would open it again on the next tick and busy() would keep refusing purchases.
    s.isLoading = s.isEnded = s.isCanceled = s.isFailed = false;
    if (alert)
        alert->setActive(false);
}

void ShopScreen::onClickStoreBuy() {
    if (auto* store = launch().services().purchases)
        store->answerSheet(true);
}

void ShopScreen::onClickStoreCancel() {
    if (auto* store = launch().services().purchases)
        store->answerSheet(false);
}

void ShopScreen::purchaseOkEnd(engine::Launch& launch) {
    stopIndicator(launch);
    launch.state<record::ShopScreenState>().purchaseSucceeded();
}

void ShopScreen::purchaseFailedEnd(engine::Launch& launch) {
    stopIndicator(launch);
    launch.state<record::ShopScreenState>().purchaseFailed();
}

// Polled on every frame, so credits added by Purchaser and prices that arrive late show up without
// a notification; a widget that is null is skipped.
void ShopScreen::refreshOverlays() {
    if (credit)
        credit->text = std::to_string(launch().state<record::SaveDataState>().credit);
    for (std::size_t i = 0; i < Consts::kPacks; ++i)
        if (prices[i])
            prices[i]->text = Purchaser::priceOf(launch(), Consts::SKU[i]);
    if (sheet) {
        const services::PurchaseService* store = launch().services().purchases;
        const auto product = store ? store->sheetProduct() : std::nullopt;
        sheet->setActive(product.has_value());
        if (product && sheetMessage)
            sheetMessage->text = sheetText(*product);
    }
}

std::string ShopScreen::sheetText(std::string_view productId) {
    // Stands when the id matches no pack; a match on a pack worth 200 gives "200 CREDITS".
    std::string pack = "this pack";
    for (std::size_t i = 0; i < Consts::kPacks; ++i)
        if (Consts::SKU[i] == productId)
            pack = std::to_string(Consts::ITEM[i]) + " CREDITS";
    return std::string(kSheetTitle) + "\n\nBuy " + pack + "?\n" + std::string(kSheetPriceText);
}

}  // namespace nf::shop
