#pragma once
// SuperPanel (historical name: panelsuper): marks the super panel, the row of ten mission lamps;
// the panel refresher switches its lamps. It has no behaviour of its own.
#include "platform/engine/component.h"

namespace nf::bingo {

class SuperPanel : public engine::ComponentOf<SuperPanel> {};

}  // namespace nf::bingo
