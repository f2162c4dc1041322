#pragma once
// PurchaseService: the device's in-app purchase service, as the store listener sees it. The game
// registers its consumable credit packs and a listener once per launch; the service answers
// through the listener (initialised or not, a purchase to credit, a purchase that failed), always
// on the game thread. A purchase stays unconsumed until the listener reports it complete, and
// unconsumed purchases are delivered again at the next initialisation, so a pack the game could
// not save is never lost.
//
// The ledger operations keep every purchase credited exactly once: the listener marks a purchase
// as granted just before the save that credits it, and the service writes that mark in the same
// durable write as the save (a failed save takes the mark back with `withdrawGranted`).
//
// A service may show its own purchase sheet inside the game (the local test store does): while
// `sheetProduct()` names a product, the screen shows the sheet and passes the player's answer on.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::services {

enum class ProductType { Consumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

enum class PurchaseProcessingResult { Complete, Pending };

constexpr std::string_view nameOf(InitializationFailureReason r) {
    switch (r) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

constexpr std::string_view nameOf(PurchaseFailureReason r) {
    switch (r) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    // The price as the store shows it to the player, in the player's currency ("1,99 €"); empty
    // when the store has given none.
    std::string price;
};

struct PurchaseEventArgs {
    const Product& purchasedProduct;
    std::string transactionID;  // the purchase's token in the store's ledger
};

// The products and options the game starts the service with.
struct PurchaseConfiguration {
    // Store names of the per-store identifiers.
    static constexpr std::string_view kAppleAppStore = "AppleAppStore";
    static constexpr std::string_view kGooglePlay = "GooglePlay";
    static constexpr std::string_view kMacAppStore = "MacAppStore";
    static constexpr std::string_view kAmazonApps = "AmazonApps";

    struct Registration {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::map<std::string, std::string, std::less<>> storeIds;  // store name -> identifier
    };

    bool useMockBilling = false;      // the standard module's test billing
    std::string googlePlayPublicKey;  // the store account's key; empty when none is set
    std::vector<Registration> products;

    void addProduct(std::string id, ProductType type,
                    std::map<std::string, std::string, std::less<>> storeIds) {
        products.push_back({std::move(id), type, std::move(storeIds)});
    }
};

class StoreController {
  public:
    virtual ~StoreController() = default;
    // The registered product of that identifier, or null.
    virtual const Product* withId(std::string_view id) const = 0;
    virtual void initiatePurchase(const Product& product) = 0;
    virtual std::string toString() const = 0;
};

// Restoring earlier purchases, where the platform's store offers it (Apple platforms).
class AppleExtensions {
  public:
    virtual ~AppleExtensions() = default;
    virtual void restoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreExtensions {
  public:
    virtual ~StoreExtensions() = default;
    virtual std::string toString() const = 0;
    // Null where the platform has no such store.
    virtual AppleExtensions* apple() { return nullptr; }
};

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void onInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void onInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult processPurchase(const PurchaseEventArgs& args) = 0;
    virtual void onPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
  public:
    virtual ~PurchaseService() = default;
    // Starts the service; the listener must live as long as the service.
    virtual void initialize(StoreListener& listener, const PurchaseConfiguration& config) = 0;
    // The platform's name as the log shows it ("Linux", "Android", ...).
    virtual std::string platformName() const = 0;

    // The ledger (see above).
    virtual bool isGranted(std::string_view transactionID) const = 0;
    virtual void recordGranted(std::string_view transactionID) = 0;
    virtual void withdrawGranted(std::string_view transactionID) = 0;

    // The in-game purchase sheet, for services that show one.
    virtual std::optional<std::string> sheetProduct() const { return std::nullopt; }
    virtual void answerSheet(bool /*buy*/) {}
};

}  // namespace nf::services
