/*
 * Asks the chase for one command per lamp, then passes each to the matching child's lamp.
 */
#include "presentation/selector_lamps.h"

#include <array>
#include <string>

#include "presentation/lamp.h"

namespace nf::presentation {

void SelectorLamps::show(const engine::GameObject& selector, const ChaseSelector& chase) {
    std::array<ChaseSelector::LampCmd, kMaxLamps> cmds{};
    const auto count = static_cast<std::size_t>(chase.lampCount());
    // lampCount() must lie in 0..kMaxLamps, since the span covers that many entries of the fixed
    // array.
    chase.lampCommands(std::span(cmds.data(), count));
    for (std::size_t i = 0; i < count; ++i) {
        auto* child = selector.findChild("Image" + std::to_string(i));
        auto* l = child ? child->getComponent<Lamp>() : nullptr;
        // Skipping keeps the numbering: without Image1, cmds[2] still goes to Image2.
        if (!l)
            continue;
        switch (cmds[i]) {
            case ChaseSelector::LampCmd::Off:
                l->lampOff();
                break;
            case ChaseSelector::LampCmd::On:
                l->lampOn();
                break;
            case ChaseSelector::LampCmd::Half:
                l->lampHalf();
                break;
        }
    }
}

}  // namespace nf::presentation
