#pragma once
// PurchaserState: the store connection, kept for the whole launch so that the purchase service is
// started once per run whatever the scene. `listener` is what the service calls back (it outlives
// every shop scene, so a late answer still finds it); the controller and the extension provider
// are set when the service reports itself initialised. Not part of the saved game: a fresh game
// keeps the connection.
#include <memory>

#include "platform/services/purchase_service.h"

namespace nf::shop {

struct PurchaserState {
    services::StoreController* storeController = nullptr;
    services::StoreExtensions* storeExtensionProvider = nullptr;
    std::unique_ptr<services::StoreListener> listener;
};

}  // namespace nf::shop
