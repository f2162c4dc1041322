#pragma once
// SelectorLamps: the lamp row of a count selector. Its lamps are the selector's children named
// "Image" followed by the lamp index, each carrying a lamp; a missing lamp is skipped.
#include <span>

#include "platform/engine/game_object.h"
#include "presentation/chase_selector.h"

namespace nf::presentation {

class SelectorLamps {
  public:
    static constexpr int kMaxLamps = 4;
    // Computes the lamp commands of the chase and applies them to the children.
    static void show(const engine::GameObject& selector, const ChaseSelector& chase);
};

}  // namespace nf::presentation
