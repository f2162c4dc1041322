/*
 * Connects the shop to the platform's purchase service through static methods that share the
 * launch's PurchaserState. Awake leads to initializePurchasing, which registers the packs and
 * hands the service a LaunchListener; the service's answer in onInitialized fills the pointers
 * that buying, pricing and restoring depend on. A purchase started by buyProduct has no direct
 * result: it comes back through processPurchase or onPurchaseFailed, which write to the launch
 * state that the shop's screen polls. Purchase and restore requests made before the service has
 * answered are logged and dropped.
 */
#include "shop/purchaser.h"

#include <exception>

#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/activity_indicator.h"
#include "platform/services/log.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "record/wrap_int.h"
#include "shop/purchase_notice.h"
#include "shop/purchaser_state.h"
#include "shop/store_public_key.inc"

namespace nf::shop {

namespace {

using services::PurchaseConfiguration;

void info(engine::Launch& launch, const std::string& line) {
    if (auto* log = launch.services().log)
        log->info(line);
}

// The purchase under way has ended: the busy spinner stops and the shop's state says how.
record::ShopScreenState& purchaseEnded(engine::Launch& launch) {
    if (auto* activity = launch.services().activity)
        activity->stop();
    return launch.state<record::ShopScreenState>();
}

// Forwards the service's calls to the store listener's operations over the launch.
class LaunchListener final : public services::StoreListener {
  public:
    explicit LaunchListener(engine::Launch& launch) : launch_(launch) {}
    void onInitialized(services::StoreController& c, services::StoreExtensions& e) override {
        Purchaser::onInitialized(launch_, c, e);
    }
    void onInitializeFailed(services::InitializationFailureReason reason) override {
        Purchaser::onInitializeFailed(launch_, reason);
    }
    services::PurchaseProcessingResult processPurchase(
        const services::PurchaseEventArgs& args) override {
        return Purchaser::processPurchase(launch_, args);
    }
    void onPurchaseFailed(const services::Product& p,
                          services::PurchaseFailureReason reason) override {
        Purchaser::onPurchaseFailed(launch_, p, reason);
    }

  private:
    engine::Launch& launch_;
};

}  // namespace

void Purchaser::awake() {
    // A shop opened again before the service has answered still gets past this test, and is then
    // stopped by the listener check in initializePurchasing.
    if (launch().state<PurchaserState>().storeController == nullptr)
        initializePurchasing(launch());
}

// Both pointers are set together in onInitialized. Callers dereference them without a further
// check once this returns true, so it has to keep testing both.
bool Purchaser::isInitialized(engine::Launch& launch) {
    const auto& s = launch.state<PurchaserState>();
    return s.storeController != nullptr && s.storeExtensionProvider != nullptr;
}

void Purchaser::initializePurchasing(engine::Launch& launch) {
    if (isInitialized(launch))
        return;
    auto& state = launch.state<PurchaserState>();
    services::PurchaseService* service = launch.services().purchases;
    // Started once per launch: a service that has not answered yet, or refused, is not asked
    // again (the shop then times out on each purchase).
    if (service == nullptr || state.listener)
        return;
    PurchaseConfiguration config;
    config.useMockBilling = true;
    if (!kStorePublicKey.empty())
        config.googlePlayPublicKey = std::string(kStorePublicKey);
    // One index stands for the same pack in kProductID, the store name tables, Consts::SKU and
    // Consts::ITEM, so all must keep the same order. Consumable lets a pack be bought again.
    for (std::size_t i = 0; i < Consts::kPacks; ++i) {
        config.addProduct(
            std::string(kProductID[i]), services::ProductType::Consumable,
            {{std::string(PurchaseConfiguration::kAppleAppStore),
              std::string(kProductNameApple[i])},
             {std::string(PurchaseConfiguration::kGooglePlay),
              std::string(kProductNameGooglePlay[i])},
             {std::string(PurchaseConfiguration::kMacAppStore), std::string(kProductNameMac[i])},
             {std::string(PurchaseConfiguration::kAmazonApps),
              std::string(kProductNameAmazon[i])}});
    }
    // Stored before initialize is called: the service gets a plain reference that must stay valid
    // after this method returns, and a callback arriving during the call already finds the
    // listener in place. From here on the check above blocks a second start.
    state.listener = std::make_unique<LaunchListener>(launch);
    service->initialize(*state.listener, config);
}

void Purchaser::onInitialized(engine::Launch& launch, services::StoreController& controller,
                              services::StoreExtensions& extensions) {
    info(launch, "OnInitialized: PASS");
    auto& state = launch.state<PurchaserState>();
    state.storeController = &controller;
    state.storeExtensionProvider = &extensions;
    info(launch, "controller: " + controller.toString());
    info(launch, "extensions: " + extensions.toString());
    for (std::string_view id : kProductID) {
        if (const services::Product* product = controller.withId(id))
            static_cast<void>(product->hasReceipt);
    }
}

void Purchaser::onInitializeFailed(engine::Launch& launch,
                                   services::InitializationFailureReason reason) {
    info(launch,
         "OnInitializeFailed InitializationFailureReason:" + std::string(services::nameOf(reason)));
}

void Purchaser::buyProduct(engine::Launch& launch, std::string_view productId) {
    // The early return tells the shop nothing. ShopScreen::purchaseButtonPushed starts its wait
    // regardless, and the time limit in purchaseCheck is what ends it; a pack that is not found or
    // not available ends the same way.
    if (!isInitialized(launch)) {
        info(launch, "BuyProductID FAIL. Not initialized.");
        return;
    }
    try {
        services::StoreController& controller = *launch.state<PurchaserState>().storeController;
        const services::Product* product = controller.withId(productId);
        if (product != nullptr && product->availableToPurchase) {
            info(launch, "Purchasing product asychronously: '" + product->definition.id + "' - '" +
                             product->definition.storeSpecificId + "'");
            controller.initiatePurchase(*product);
        } else {
            info(launch,
                 "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                 "available for purchase");
        }
    } catch (const std::exception& e) {
        info(launch, std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
    }
}

// Credits a delivered pack in a fixed order: check the ledger, add the credits, mark the
// transaction, save, then tell the player. Pending is returned only when the save fails; the other
// paths end in Complete.
services::PurchaseProcessingResult Purchaser::processPurchase(
    engine::Launch& launch, const services::PurchaseEventArgs& args) {
    const std::string& id = args.purchasedProduct.definition.id;
    for (std::size_t i = 0; i < Consts::kPacks; ++i) {
        if (id != kProductID[i])
            continue;
        info(launch, "ProcessPurchase: PASS. Product: '" + id + "'");
        if (id != Consts::SKU[i])
            continue;
        services::PurchaseService* service = launch.services().purchases;
        if (service != nullptr && service->isGranted(args.transactionID))
            continue;  // credited before; the store only needs to hear it is complete
        int& credit = launch.state<record::SaveDataState>().credit;
        // Kept so that a failed save can put back the exact balance instead of subtracting: if 300
        // became 500 with a pack of 200, it returns to 300. As credit refers into SaveDataState,
        // the shop's balance text follows both changes.
        const int before = credit;
        credit = record::balanceAdd(credit, Consts::ITEM[i]);
        // Marked before saveGamePlay so that one save covers both the credits and the mark;
        // marking afterwards could leave a saved pack that a repeated delivery credits again.
        if (service != nullptr)
            service->recordGranted(args.transactionID);
        if (!persistence::SaveData(launch).saveGamePlay()) {
            // Not kept: take the pack back out and let the store deliver it again.
            credit = before;
            // Without this the next delivery would pass for one already credited at the isGranted
            // test, and the player would lose the pack.
            if (service != nullptr)
                service->withdrawGranted(args.transactionID);
            if (auto* log = launch.services().log)
                log->warning("ProcessPurchase: PENDING. The credits of '" + id +
                             "' could not be saved; the store will deliver them again.");
            return services::PurchaseProcessingResult::Pending;
        }
        // Comes after the save, so the player is not told of credits that are then taken back.
        PurchaseNotice::credited(launch, Consts::ITEM[i]);
        purchaseEnded(launch).purchaseSucceeded();
    }
    return services::PurchaseProcessingResult::Complete;
}

void Purchaser::onPurchaseFailed(engine::Launch& launch, const services::Product& product,
                                 services::PurchaseFailureReason reason) {
    info(launch, "OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                     "', PurchaseFailureReason: " + std::string(services::nameOf(reason)));
    // The player's own No is a cancellation, not a failure.
    if (reason == services::PurchaseFailureReason::UserCancelled)
        purchaseEnded(launch).purchaseCanceled();
    else
        purchaseEnded(launch).purchaseFailed();
}

std::string Purchaser::priceOf(engine::Launch& launch, std::string_view productId) {
    // Tests the controller alone, since the extensions play no part in a price. The screen asks
    // for each pack on every frame, so a missing answer is not logged.
    const services::StoreController* controller = launch.state<PurchaserState>().storeController;
    const services::Product* product = controller ? controller->withId(productId) : nullptr;
    return product ? product->price : std::string();
}

void Purchaser::restorePurchases(engine::Launch& launch) {
    if (!isInitialized(launch)) {
        info(launch, "RestorePurchases FAIL. Not initialized.");
        return;
    }
    services::PurchaseService* service = launch.services().purchases;
    services::AppleExtensions* apple =
        launch.state<PurchaserState>().storeExtensionProvider->apple();
    if (apple != nullptr) {
        info(launch, "RestorePurchases started ...");
        // The callback may run after this method has returned, so it holds only the launch, which
        // must still exist by then, and no local variable.
        apple->restoreTransactions([&launch](bool result) {
            info(launch, std::string("RestorePurchases continuing: ") +
                             (result ? "True" : "False") +
                             ". If no further messages, no purchases available to restore.");
        });
        return;
    }
    info(launch, "RestorePurchases FAIL. Not supported on this platform. Current = " +
                     (service ? service->platformName() : std::string()));
}

}  // namespace nf::shop
