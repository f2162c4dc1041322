#pragma once
// panelsuper: marks the super panel, the row of ten mission lamps; the panel refresher switches
// its lamps. It has no behaviour of its own.
#include "platform/engine/component.h"

namespace nf::bingo {

class panelsuper : public engine::ComponentOf<panelsuper> {};

}  // namespace nf::bingo
