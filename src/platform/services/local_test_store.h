#pragma once
// LocalTestStore: the purchase service of this platform, a store that takes no money. Buying a
// pack opens an in-game purchase sheet naming it; Buy completes the purchase, Cancel reports it
// failed as cancelled by the player. The sheet waits for as long as the player (or a script)
// takes, so a late answer and no answer at all can both be played.
//
// Its ledger of purchases (token, product, state) is kept by the preference store (a
// PurchaseLedger). A bought purchase is written "purchased" before the game hears of it; the
// game's grant is handed to the ledger to turn it "granted" inside the transaction of the save
// that credits it; completion turns it "consumed". At every initialisation purchases still
// "purchased" are delivered again, and ones "granted" but never consumed (the game stopped
// between its save and the completion) are only consumed, never credited a second time.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/purchase_ledger.h"
#include "platform/services/purchase_service.h"

namespace nf::services {

class Log;

class LocalTestStore final : public PurchaseService, StoreController, StoreExtensions {
  public:
    static constexpr std::string_view kPurchased = "purchased";
    static constexpr std::string_view kGranted = "granted";
    static constexpr std::string_view kConsumed = "consumed";
    // What every pack costs here.
    static constexpr std::string_view kPrice = "FREE";

    // `ledger` (which must outlive this store) keeps the purchases.
    LocalTestStore(PurchaseLedger& ledger, Log& log);
    ~LocalTestStore() override = default;
    LocalTestStore(const LocalTestStore&) = delete;
    LocalTestStore& operator=(const LocalTestStore&) = delete;

    void initialize(StoreListener& listener, const PurchaseConfiguration& config) override;
    std::string platformName() const override;
    bool isGranted(std::string_view transactionID) const override;
    void recordGranted(std::string_view transactionID) override;
    void withdrawGranted(std::string_view transactionID) override;
    std::optional<std::string> sheetProduct() const override;
    void answerSheet(bool buy) override;

    // StoreController
    const Product* withId(std::string_view id) const override;
    void initiatePurchase(const Product& product) override;
    std::string toString() const override { return "LocalTestStore"; }

    // The ledger's state of a token ("purchased", "granted", "consumed"), or nothing.
    std::optional<std::string> ledgerState(std::string_view transactionID) const;
    int initializeCalls() const { return initializeCalls_; }
    int registeredProducts() const { return static_cast<int>(products_.size()); }

  private:
    bool setState(std::string_view token, std::string_view state);
    void deliver(const std::string& token, const std::string& productId);
    void forgetGrant(std::string_view token);
    std::string newToken();

    PurchaseLedger& ledger_;
    Log& log_;
    StoreListener* listener_ = nullptr;
    std::vector<Product> products_;
    std::optional<std::string> sheet_;
    std::vector<std::string> pendingGrants_;  // granted, to be written with the next save
    int initializeCalls_ = 0;
    unsigned long long tokenCounter_ = 0;
};

}  // namespace nf::services
