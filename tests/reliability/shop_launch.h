#pragma once
// ShopLaunch: one launch of the game on a store file with the local test store, started as the
// game starts: the saved game loaded (or a fresh one made), then the store listener initialised,
// which delivers again every purchase the store has not heard completed. A pack is bought through
// the shop's own path (buyProduct, the purchase sheet answered with Buy, processPurchase with
// its save); no scene is needed for that.
#include <string>

#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/local_test_store.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "record/wrap_int.h"
#include "shop/consts.h"
#include "shop/purchaser.h"

namespace nf::reliability {

class ShopLaunch {
  public:
    ShopLaunch(const std::string& store, services::Log& log)
        : prefs_(store, clock_, log),
          purchases_(prefs_, log),
          launch_(services::Services{
              .clock = &clock_, .log = &log, .prefs = &prefs_, .purchases = &purchases_}) {}

    // The start-up; false when the store listener did not come up.
    bool start() {
        persistence::SaveData(launch_).startupLoad({});
        shop::Purchaser::initializePurchasing(launch_);
        return shop::Purchaser::isInitialized(launch_);
    }
    int credit() { return launch_.state<record::SaveDataState>().credit; }

    // Buys pack `pack` (0..4) and answers its sheet with Buy; true when the shop heard the
    // purchase end well and the balance rose by exactly the pack.
    bool buy(int pack) {
        const int before = credit();
        auto& shop = launch_.state<record::ShopScreenState>();
        shop.isEnded = false;
        shop::Purchaser::buyProduct(launch_, shop::Consts::SKU[pack]);
        if (purchases_.sheetProduct() != std::string(shop::Consts::SKU[pack]))
            return false;
        purchases_.answerSheet(true);
        return shop.isEnded && credit() == record::wrapAdd(before, shop::Consts::ITEM[pack]);
    }

  private:
    services::SystemClock clock_;
    services::SqlitePrefsStore prefs_;
    services::LocalTestStore purchases_;
    engine::Launch launch_;
};

}  // namespace nf::reliability
