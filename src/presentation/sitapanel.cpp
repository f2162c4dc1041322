/*
 * Sets a panel's brightness or opacity, or cycles its colour each frame while a launch-wide switch
 * is on. Because the switch is shared, setchange() on one panel sets all of them cycling, and
 * on(), off(), con() or coff() on any one ends it for all.
 */
#include "presentation/sitapanel.h"

#include <sstream>

#include "platform/engine/launch.h"
#include "platform/services/log.h"
#include "presentation/picture_of.h"
#include "presentation/sitapanel_state.h"

namespace nf::presentation {

void sitapanel::start() {
    // A panel that starts also ends a cycle already running on the others.
    launch().state<SitapanelState>().change = false;
}

void sitapanel::update() {
    if (!launch().state<SitapanelState>().change)
        return;
    auto* p = PictureOf::get(gameObject());
    if (!p)
        return;
    if (auto* log = launch().services().log) {
        std::ostringstream line;
        line << "color:(" << p->color.r << "," << p->color.g << "," << p->color.b << ",";
        log->debug(line.str());
    }
    // Each channel gets the same step, so colours left equal by on() or off() stay equal and cycle
    // through greys.
    for (float* c : {&p->color.r, &p->color.g, &p->color.b}) {
        *c += kCycleStep;
        if (*c > 1.0f)
            *c = 0.0f;
    }
}

void sitapanel::on() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color = {1, 1, 1, p->color.a};
    launch().state<SitapanelState>().change = false;
}

void sitapanel::off() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color = {kDark, kDark, kDark, p->color.a};
    // Cleared even when this panel has no picture, since other panels read the switch too.
    launch().state<SitapanelState>().change = false;
}

void sitapanel::con() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color.a = 1;
    launch().state<SitapanelState>().change = false;
}

void sitapanel::coff() {
    if (auto* p = PictureOf::get(gameObject()))
        p->color.a = kTranslucent;
    launch().state<SitapanelState>().change = false;
}

void sitapanel::setchange() {
    launch().state<SitapanelState>().change = true;
}

}  // namespace nf::presentation
