#pragma once
// PurchaseLedger: the local test store's record of purchases (token, product, state), kept in the
// same durable store as the saved game, so that a purchase can turn "granted" in the very write
// that saves its credits. Every change but a grant is written at once, on its own; a grant is
// handed to the ledger before the save that credits it and written inside that save's
// transaction: the credits and the mark reach the file together or not at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::services {

class PurchaseLedger {
  public:
    struct Entry {
        std::string token, product, state;
    };

    virtual ~PurchaseLedger() = default;
    // Makes the ledger ready; false when it cannot be kept (no file to keep it in).
    virtual bool openLedger() = 0;
    // A new purchase in state "purchased", written at once; false when it was not written.
    virtual bool addPurchase(std::string_view token, std::string_view product) = 0;
    // Sets a purchase's state at once; false when it was not written.
    virtual bool setPurchaseState(std::string_view token, std::string_view state) = 0;
    // The state of a purchase, or nothing when the ledger does not know it.
    virtual std::optional<std::string> purchaseState(std::string_view token) const = 0;
    // Every purchase not yet consumed, oldest first.
    virtual std::vector<Entry> unconsumedPurchases() const = 0;
    // Every purchase the ledger knows, consumed ones too, oldest first.
    virtual std::vector<Entry> allPurchases() const = 0;
    // Marks a "purchased" purchase "granted" in the next save's transaction (and in every later
    // one until a save succeeds or the mark is withdrawn).
    virtual void grantWithNextSave(std::string_view token) = 0;
    virtual void withdrawFromNextSave(std::string_view token) = 0;
};

}  // namespace nf::services
