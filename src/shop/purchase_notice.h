#pragma once
// PurchaseNotice: the words that say a pack was credited, "+200 CREDITS" (the object
// "PurchaseNotice", its banner the child "Banner"). The shop shows it the moment the store
// listener credits a pack, and the shop returns to the game on its next tick as it always has:
// the notice lives for the whole launch (kept alive across scene loads, drawn over the fade), so
// the player reads it over the shop and the play screen coming in, `kShowSeconds` in all. A pack
// delivered late, or again at the next start of the store, is said the same way.
#include <string>

#include "platform/engine/component.h"

namespace nf::engine {
class Engine;
class Launch;
class Text;
}  // namespace nf::engine

namespace nf::shop {

// The credits of the last pack credited and how often one was: the notice says each once.
struct PurchaseNews {
    int credits = 0;
    int count = 0;
};

class PurchaseNotice : public engine::ComponentOf<PurchaseNotice> {
  public:
    static constexpr const char* kObjectName = "PurchaseNotice";
    static constexpr float kShowSeconds = 3;
    // Over the fade filter, so that the words stay while the screens change.
    static constexpr int kSortingOrder = 30001;

    engine::GameObject* banner = nullptr;
    engine::Text* words = nullptr;

    // The notice of this launch, made the first time (kept alive from then on).
    static PurchaseNotice& ensure(engine::Engine& engine);
    // What the store listener reports: `credits` were added to the balance.
    static void credited(engine::Launch& launch, int credits);
    // "+200 CREDITS".
    static std::string text(int credits);

    void update() override;
    bool showing() const;

  private:
    int said_ = 0;
    float left_ = 0;
};

}  // namespace nf::shop
