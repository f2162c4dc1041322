/*
 * Runs a purchase from the sheet to the listener, with the ledger as its record between launches.
 * initialize must come first: it sets the listener that initiatePurchase and answerSheet need, and
 * without one both return silently. initiatePurchase only remembers a product id, and answerSheet
 * turns that into a cancellation or a new ledger entry handed to deliver. Purchases left over from
 * before take the same deliver path, so the listener sees new and repeated ones alike. While the
 * listener processes one, it can call recordGranted, which keeps the token in pendingGrants_ and
 * queues it for the ledger's next save.
 */
#include "platform/services/local_test_store.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/services/log.h"

namespace nf::services {

LocalTestStore::LocalTestStore(PurchaseLedger& ledger, Log& log) : ledger_(ledger), log_(log) {}

std::string LocalTestStore::platformName() const {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

void LocalTestStore::initialize(StoreListener& listener, const PurchaseConfiguration& config) {
    ++initializeCalls_;
    listener_ = &listener;
    if (!ledger_.openLedger()) {
        log_.warning("LocalTestStore : the purchase ledger cannot be kept");
        listener.onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    for (const auto& registration : config.products) {
        Product product;
        product.definition.id = registration.id;
        product.definition.type = registration.type;
        // The Google Play id is used on every platform when the registration has one; otherwise
        // the product's own id stands in.
        const auto google = registration.storeIds.find(PurchaseConfiguration::kGooglePlay);
        product.definition.storeSpecificId =
            google != registration.storeIds.end() ? google->second : registration.id;
        product.availableToPurchase = true;
        product.price = std::string(kPrice);
        products_.push_back(std::move(product));
    }
    if (products_.empty()) {
        listener.onInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // The listener receives the controller and extensions before any leftover purchase reaches it,
    // so processPurchase never runs ahead of onInitialized.
    listener.onInitialized(*this, *this);
    // Purchases the game has not completed yet: credited ones are only consumed.
    for (const PurchaseLedger::Entry& e : ledger_.unconsumedPurchases()) {
        if (e.state == kGranted) {
            setState(e.token, kConsumed);
        } else {
            deliver(e.token, e.product);
        }
    }
}

const Product* LocalTestStore::withId(std::string_view id) const {
    auto it = std::find_if(products_.begin(), products_.end(),
                           [id](const Product& p) { return p.definition.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

void LocalTestStore::initiatePurchase(const Product& product) {
    if (!listener_)
        return;
    if (sheet_) {
        listener_->onPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // Only the id is kept, so the answer looks the product up again and does nothing if it is no
    // longer registered.
    sheet_ = product.definition.id;
}

std::optional<std::string> LocalTestStore::sheetProduct() const {
    return sheet_;
}

void LocalTestStore::answerSheet(bool buy) {
    if (!sheet_ || !listener_)
        return;
    const std::string productId = *sheet_;
    // The sheet closes before any callback, so a listener that starts another purchase from inside
    // one is not refused with ExistingPurchasePending. The id was copied first because reset
    // destroys it.
    sheet_.reset();
    const Product* product = withId(productId);
    if (!product)
        return;
    if (!buy) {
        listener_->onPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
        return;
    }
    const std::string token = newToken();
    if (!ledger_.addPurchase(token, productId)) {
        log_.warning("LocalTestStore : the purchase could not be recorded");
        listener_->onPurchaseFailed(*product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    deliver(token, productId);
}

void LocalTestStore::deliver(const std::string& token, const std::string& productId) {
    // A product no longer registered is still delivered: the listener decides what it is worth.
    Product unknown;
    unknown.definition.id = productId;
    unknown.definition.storeSpecificId = productId;
    const Product* product = withId(productId);
    const PurchaseEventArgs args{product ? *product : unknown, token};
    // Any result but Complete leaves the ledger state alone, so a token still "purchased" is
    // delivered again at the next initialisation. Either way forgetGrant then drops the token, so
    // a grant not saved during this call does not go out with a later save.
    if (listener_->processPurchase(args) == PurchaseProcessingResult::Complete)
        setState(token, kConsumed);
    forgetGrant(token);
}

bool LocalTestStore::setState(std::string_view token, std::string_view state) {
    const bool ok = ledger_.setPurchaseState(token, state);
    if (!ok)
        log_.warning("LocalTestStore : the purchase ledger could not be updated");
    return ok;
}

std::optional<std::string> LocalTestStore::ledgerState(std::string_view transactionID) const {
    return ledger_.purchaseState(transactionID);
}

bool LocalTestStore::isGranted(std::string_view transactionID) const {
    // A grant counts from recordGranted on, before the ledger shows it. After that the ledger
    // decides: "granted" and "consumed" give true, "purchased" or an unknown token false.
    if (std::find(pendingGrants_.begin(), pendingGrants_.end(), transactionID) !=
        pendingGrants_.end())
        return true;
    const auto state = ledgerState(transactionID);
    return state && *state != kPurchased;
}

void LocalTestStore::recordGranted(std::string_view transactionID) {
    pendingGrants_.emplace_back(transactionID);
    ledger_.grantWithNextSave(transactionID);
}

void LocalTestStore::withdrawGranted(std::string_view transactionID) {
    forgetGrant(transactionID);
}

void LocalTestStore::forgetGrant(std::string_view token) {
    pendingGrants_.erase(std::remove(pendingGrants_.begin(), pendingGrants_.end(), token),
                         pendingGrants_.end());
    ledger_.withdrawFromNextSave(token);
}

std::string LocalTestStore::newToken() {
    // Unique across launches: a random part and the time, then a counter within the launch.
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device seed;
    std::mt19937_64 bits(
        static_cast<std::uint64_t>(seed()) << 32 ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string token = "test-";
    // Sixteen hex digits, lowest four bits first: a value ending in 0x1f starts "f1". The launch's
    // first token ends in "-1".
    for (std::uint64_t v = bits(), i = 0; i < 16; ++i, v >>= 4)
        token += kHex[v & 0xF];
    token += "-" + std::to_string(++tokenCounter_);
    return token;
}

}  // namespace nf::services
