#pragma once
// Purchaser: the store listener. It registers the five credit packs with the platform's purchase
// service once per launch (the first time the component is created; the connection then lives in
// PurchaserState across scenes), starts the purchases the shop asks for, credits a completed pack
// and saves, and reports the outcome to the shop's state (ShopScreenState), never to the screen
// itself.
//
// Every pack is credited exactly once: the purchase is marked granted in the store's ledger in the
// same write as the save that credits it; when that save fails the pack's credits are taken back
// out and the purchase is left pending, so the store delivers it again at the next launch.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/services/purchase_service.h"
#include "shop/consts.h"

namespace nf::engine {
class Launch;
}

namespace nf::shop {

class Purchaser : public engine::ComponentOf<Purchaser> {
  public:
    // The identifiers the packs are registered under, and their names in each store.
    static constexpr std::array<std::string_view, Consts::kPacks> kProductID = Consts::SKU;
    static constexpr std::array<std::string_view, Consts::kPacks> kProductNameApple = Consts::SKU;
    static constexpr std::array<std::string_view, Consts::kPacks> kProductNameGooglePlay =
        Consts::SKU;
    static constexpr std::array<std::string_view, Consts::kPacks> kProductNameMac = Consts::SKU;
    static constexpr std::array<std::string_view, Consts::kPacks> kProductNameAmazon = Consts::SKU;

    void awake() override;

    static void initializePurchasing(engine::Launch& launch);
    static bool isInitialized(engine::Launch& launch);
    static void buyProduct(engine::Launch& launch, std::string_view productId);
    static void restorePurchases(engine::Launch& launch);
    // The price the store gives for a pack, as it shows it; empty before the store has answered
    // or when it gives none.
    static std::string priceOf(engine::Launch& launch, std::string_view productId);

    // What the purchase service calls, through the launch's listener.
    static void onInitialized(engine::Launch& launch, services::StoreController& controller,
                              services::StoreExtensions& extensions);
    static void onInitializeFailed(engine::Launch& launch,
                                   services::InitializationFailureReason reason);
    static services::PurchaseProcessingResult processPurchase(
        engine::Launch& launch, const services::PurchaseEventArgs& args);
    static void onPurchaseFailed(engine::Launch& launch, const services::Product& product,
                                 services::PurchaseFailureReason reason);
};

}  // namespace nf::shop
