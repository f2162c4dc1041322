/*
 * Recolours the object's picture directly, while the cycling switch sits in launch state that the
 * panels share. A switch on one panel therefore stops the cycle for the others too. Colour and
 * opacity are set by separate pairs of methods, so darkened and translucent can be combined
 * freely.
 */
#include "presentation/lower_panels.h"

#include <sstream>

#include "platform/engine/launch.h"
#include "platform/services/log.h"
#include "presentation/lower_panels_state.h"
#include "presentation/picture_of.h"

namespace nf::presentation {

void LowerPanels::start() {
    launch().state<LowerPanelsState>().change = false;
}

void LowerPanels::update() {
    if (!launch().state<LowerPanelsState>().change)
        return;
    auto* p = PictureOf::get(gameObject());
    if (!p)
        return;
    if (auto* log = launch().services().log) {
        std::ostringstream line;
        line << "color:(" << p->color.r << "," << p->color.g << "," << p->color.b << ",";
        log->debug(line.str());
    }
    // The channels step alike, so a panel that starts white or evenly darkened runs through greys.
    for (float* c : {&p->color.r, &p->color.g, &p->color.b}) {
        *c += kCycleStep;
        // The excess is dropped, not carried over: about 0.9 goes to 1.05 and then to 0.
        if (*c > 1.0f)
            *c = 0.0f;
    }
}

void LowerPanels::on() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color = {1, 1, 1, p->color.a};
    // Cleared even when the object has no picture, since the flag also drives other panels.
    launch().state<LowerPanelsState>().change = false;
}

void LowerPanels::off() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color = {kDark, kDark, kDark, p->color.a};
    launch().state<LowerPanelsState>().change = false;
}

void LowerPanels::con() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color.a = 1;
    launch().state<LowerPanelsState>().change = false;
}

void LowerPanels::dim() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color.a = kTranslucent;
    launch().state<LowerPanelsState>().change = false;
}

void LowerPanels::startColourCycle() {
    launch().state<LowerPanelsState>().change = true;
}

}  // namespace nf::presentation
