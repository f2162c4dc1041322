#pragma once
// ShopScene: the layout of the shop on the 640 x 1136 design screen: the header and the balance,
// the service-coin button with its message beneath, the five pack buttons, the return button, and
// over them the store's purchase sheet and the alert with its close button (the busy spinner is the
// engine's own, drawn over everything at the centre, so the sheet stands above the centre).
// The store listener (Purchaser) sits on the object "purchaser".
// Draw layers: 0 background, 10 pictures, 15 texts, 20 buttons, 40 sheet, 50 alert;
// the fade filter draws above all.
namespace nf::engine {
class Engine;
}

namespace nf::shop {

class ShopScene {
  public:
    static void build(engine::Engine& engine);
};

}  // namespace nf::shop
