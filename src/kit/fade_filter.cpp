/*
 * A fade request only records a direction, start time, length and colour; the per-frame update
 * then turns elapsed game time into an alpha and puts it on the drawables of the filter object.
 * When the time has run out, update paints the end look once and goes idle. The launch state
 * points at the filter that awoke last, and screens reach it through that pointer.
 */
#include "kit/fade_filter.h"

#include <string>

#include "kit/fade_filter_state.h"
#include "platform/engine/drawable.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/services/log.h"

namespace nf::kit {

FadeFilter* FadeFilter::instance(engine::Launch& launch) {
    return launch.state<FadeFilterState>().instance;
}

void FadeFilter::awake() {
    // A filter object assigned beforehand wins; the child is looked up only while the handle is
    // empty.
    if (!fadeFilterObject) {
        if (engine::GameObject* child = gameObject().findChild(kFadeFilterChildName)) {
            fadeFilterObject = child->handle();
        }
    }
    fadeState = FadeState::NON;
    launch().state<FadeFilterState>().instance = this;
}

void FadeFilter::onDestroy() {
    auto& state = launch().state<FadeFilterState>();
    // Only the registered filter clears the pointer, so removing an older filter leaves a newer
    // one in place.
    if (state.instance == this)
        state.instance = nullptr;
}

void FadeFilter::fadeIn(engine::Color color, float time) {
    setFadeAction(FadeState::IN, color, time);
}

void FadeFilter::fadeOut(engine::Color color, float time) {
    setFadeAction(FadeState::OUT, color, time);
}

void FadeFilter::setFadeAction(FadeState state, engine::Color color, float time) {
    fadeState = state;
    startTime = engine().time();
    fadeTime = time;
    fadeColor = color;
}

void FadeFilter::update() {
    engine::GameObject* filter = fadeFilterObject.get();
    // Following comes before the idle check below, because a finished fade-out must keep covering
    // the view while the camera moves.
    if (!attacheObject.empty() && filter != nullptr) {
        // Without a follow point the filter simply stays where it is.
        if (engine::GameObject* point = engine().find(attacheObject)) {
            filter->transform().setPosition(point->transform().position());
        }
    }
    if (fadeState == FadeState::NON)
        return;  // the filter keeps its last look

    // Linear in game time; a fade of no time (or one that has run out) ends on this frame.
    const double elapsed = engine().time() - startTime;
    // With a fade time of 0.5 and 0.2 s elapsed, progress is 0.4, so the alpha is 0.4 going out
    // and 0.6 coming in. A zero or negative time skips the division; 2.0 then gives 2 or -1, both
    // outside 0..1, which selects an end branch.
    const double progress = fadeTime > 0 ? elapsed / fadeTime : 2.0;
    const double a = fadeState == FadeState::OUT ? progress : 1.0 - progress;
    if (a >= 0.0 && a <= 1.0) {
        fadeColor.a = static_cast<float>(a);
        setFadeFilterColor(true, fadeColor);
    } else if (fadeState == FadeState::OUT) {
        fadeState = FadeState::NON;
        fadeColor.a = 1.0f;
        setFadeFilterColor(true, fadeColor);  // the screen stays covered by the full colour
    } else {
        fadeState = FadeState::NON;
        fadeColor.a = 0.0f;
        setFadeFilterColor(false, fadeColor);  // the filter vanishes
    }
}

void FadeFilter::setFadeFilterColor(bool enabled, engine::Color color) {
    engine::GameObject* filter = fadeFilterObject.get();
    if (filter == nullptr)
        return;
    const auto drawables = filter->getComponents<engine::Drawable>();
    for (engine::Drawable* drawable : drawables) {
        drawable->setEnabled(enabled);
        drawable->color = color;
    }
    if (drawables.empty())
        return;
    // This also wakes the object again for a fade that follows a finished fade-in.
    filter->setActive(enabled);
    if (auto* log = launch().services().log)
        log->debug("[sprite] " + filter->name());
}

}  // namespace nf::kit
