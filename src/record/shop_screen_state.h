#pragma once
// ShopScreenState: the shop's launch-lifetime fields and its free service coins. `nextServiceTime`
// is the earliest local time at which the next free service coins may be taken (saved with the
// game; it starts long past, so the first coins are due at once). The four flags tell whether a
// purchase is under way or how it ended, and `purchaseStartTime` when the purchase under way began
// (for its time-out). The store listener reports how a purchase ended here; the shop screen reads
// the flags.
#include <cstdint>
#include <optional>

#include "platform/services/date_time.h"

namespace nf::record {

struct ShopScreenState {
    // 2000-01-01 00:00:00 local, in milliseconds since 0001-01-01.
    static constexpr std::int64_t kServiceEpochMillis = 63082281600000LL;
    // The free service coins: how many, and how long after taking them the next are due.
    static constexpr int kServiceCoins = 50;
    static constexpr double kServiceIntervalSeconds = 4 * 60 * 60;

    services::DateTime nextServiceTime = services::DateTime::fromMillis(kServiceEpochMillis);
    bool isLoading = false;
    bool isEnded = false;
    bool isCanceled = false;
    bool isFailed = false;
    std::optional<services::DateTime> purchaseStartTime;

    // How the purchase under way ended.
    void purchaseSucceeded() {
        isLoading = false;
        isEnded = true;
    }
    void purchaseFailed() {
        isLoading = false;
        isFailed = true;
    }
    void purchaseCanceled() {
        isLoading = false;
        isCanceled = true;
    }
};

}  // namespace nf::record
