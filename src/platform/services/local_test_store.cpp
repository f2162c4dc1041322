#include "platform/services/local_test_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/services/log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/sqlite_statement.h"

namespace nf::services {

namespace {

constexpr const char* kCreateLedger =
    "CREATE TABLE IF NOT EXISTS purchase_ledger(token TEXT PRIMARY KEY, product TEXT NOT NULL, "
    "state TEXT NOT NULL CHECK(state IN ('purchased','granted','consumed')))";
constexpr const char* kInsert =
    "INSERT INTO purchase_ledger(token, product, state) VALUES(?1, ?2, 'purchased')";
constexpr const char* kUpdate = "UPDATE purchase_ledger SET state = ?2 WHERE token = ?1";
constexpr const char* kGrant =
    "UPDATE purchase_ledger SET state = 'granted' WHERE token = ?1 AND state = 'purchased'";
constexpr const char* kSelectOne = "SELECT state FROM purchase_ledger WHERE token = ?1";
constexpr const char* kSelectOpen =
    "SELECT token, product, state FROM purchase_ledger WHERE state != 'consumed' ORDER BY rowid";

}  // namespace

LocalTestStore::LocalTestStore(SqlitePrefsStore& prefs, Log& log) : prefs_(prefs), log_(log) {
    prefs_.setSaveHook([this](sqlite3* db) { return writeGrants(db); });
}

LocalTestStore::~LocalTestStore() {
    prefs_.setSaveHook({});
}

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

bool LocalTestStore::ensureTable() {
    sqlite3* db = prefs_.connection();
    return db != nullptr && sqlite3_exec(db, kCreateLedger, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void LocalTestStore::Initialize(StoreListener& listener, const PurchaseConfiguration& config) {
    ++initializeCalls_;
    listener_ = &listener;
    if (!ensureTable()) {
        log_.warning("LocalTestStore : the purchase ledger cannot be kept");
        listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    for (const auto& registration : config.products) {
        Product product;
        product.definition.id = registration.id;
        product.definition.type = registration.type;
        const auto google = registration.storeIds.find(PurchaseConfiguration::kGooglePlay);
        product.definition.storeSpecificId =
            google != registration.storeIds.end() ? google->second : registration.id;
        product.availableToPurchase = true;
        products_.push_back(std::move(product));
    }
    if (products_.empty()) {
        listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    listener.OnInitialized(*this, *this);
    // Purchases the game has not completed yet: credited ones are only consumed.
    for (const Entry& e : unconsumed()) {
        if (e.state == kGranted) {
            setState(e.token, kConsumed);
        } else {
            deliver(e.token, e.product);
        }
    }
}

const Product* LocalTestStore::WithID(std::string_view id) const {
    auto it = std::find_if(products_.begin(), products_.end(),
                           [id](const Product& p) { return p.definition.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

void LocalTestStore::InitiatePurchase(const Product& product) {
    if (!listener_)
        return;
    if (sheet_) {
        listener_->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    sheet_ = product.definition.id;
}

std::optional<std::string> LocalTestStore::sheetProduct() const {
    return sheet_;
}

void LocalTestStore::answerSheet(bool buy) {
    if (!sheet_ || !listener_)
        return;
    const std::string productId = *sheet_;
    sheet_.reset();
    const Product* product = WithID(productId);
    if (!product)
        return;
    if (!buy) {
        listener_->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
        return;
    }
    const std::string token = newToken();
    SqliteStatement insert(prefs_.connection(), kInsert);
    if (!(insert.bindText(1, token) && insert.bindText(2, productId) && insert.done())) {
        log_.warning("LocalTestStore : the purchase could not be recorded");
        listener_->OnPurchaseFailed(*product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    deliver(token, productId);
}

void LocalTestStore::deliver(const std::string& token, const std::string& productId) {
    // A product no longer registered is still delivered: the listener decides what it is worth.
    Product unknown;
    unknown.definition.id = productId;
    unknown.definition.storeSpecificId = productId;
    const Product* product = WithID(productId);
    const PurchaseEventArgs args{product ? *product : unknown, token};
    if (listener_->ProcessPurchase(args) == PurchaseProcessingResult::Complete)
        setState(token, kConsumed);
    pendingGrants_.erase(std::remove(pendingGrants_.begin(), pendingGrants_.end(), token),
                         pendingGrants_.end());
}

bool LocalTestStore::setState(std::string_view token, std::string_view state) {
    SqliteStatement update(prefs_.connection(), kUpdate);
    const bool ok = update.bindText(1, token) && update.bindText(2, state) && update.done();
    if (!ok)
        log_.warning("LocalTestStore : the purchase ledger could not be updated");
    return ok;
}

std::vector<LocalTestStore::Entry> LocalTestStore::unconsumed() const {
    std::vector<Entry> out;
    SqliteStatement select(prefs_.connection(), kSelectOpen);
    while (select.step() == SQLITE_ROW)
        out.push_back({select.text(0), select.text(1), select.text(2)});
    return out;
}

std::optional<std::string> LocalTestStore::ledgerState(std::string_view transactionID) const {
    SqliteStatement select(prefs_.connection(), kSelectOne);
    if (select.bindText(1, transactionID) && select.step() == SQLITE_ROW)
        return select.text(0);
    return std::nullopt;
}

bool LocalTestStore::isGranted(std::string_view transactionID) const {
    if (std::find(pendingGrants_.begin(), pendingGrants_.end(), transactionID) !=
        pendingGrants_.end())
        return true;
    const auto state = ledgerState(transactionID);
    return state && *state != kPurchased;
}

void LocalTestStore::recordGranted(std::string_view transactionID) {
    pendingGrants_.emplace_back(transactionID);
}

void LocalTestStore::withdrawGranted(std::string_view transactionID) {
    pendingGrants_.erase(std::remove(pendingGrants_.begin(), pendingGrants_.end(), transactionID),
                         pendingGrants_.end());
}

bool LocalTestStore::writeGrants(sqlite3* db) {
    if (pendingGrants_.empty())
        return true;
    if (sqlite3_exec(db, kCreateLedger, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    for (const std::string& token : pendingGrants_) {
        SqliteStatement grant(db, kGrant);
        if (!(grant.bindText(1, token) && grant.done()))
            return false;
    }
    return true;
}

std::string LocalTestStore::newToken() {
    // Unique across launches: a random part and the time, then a counter within the launch.
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device seed;
    std::mt19937_64 bits(
        static_cast<std::uint64_t>(seed()) << 32 ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string token = "test-";
    for (std::uint64_t v = bits(), i = 0; i < 16; ++i, v >>= 4)
        token += kHex[v & 0xF];
    token += "-" + std::to_string(++tokenCounter_);
    return token;
}

}  // namespace nf::services
