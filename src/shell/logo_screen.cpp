/*
 * Runs the logo as one routine started on this object: two fades with a wait after each, then the
 * scene change.
 */
#include "shell/logo_screen.h"

#include "kit/fade_filter.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"

namespace nf::shell {

void LogoScreen::start() {
    engine().scheduler().startRoutine(gameObject(), logoWork());
}

engine::Routine LogoScreen::logoWork() {
    if (kit::FadeFilter* fade = kit::FadeFilter::instance(launch())) {
        fade->fadeIn(engine::Color::black(), kLogoFadeSeconds);
    }
    co_await engine::waitSeconds(kLogoFadeSeconds);
    // The filter is looked up again after the wait. If there is none, the fade is skipped but the
    // timing stays the same.
    if (kit::FadeFilter* fade = kit::FadeFilter::instance(launch())) {
        fade->fadeOut(engine::Color::black(), kLogoFadeSeconds);
    }
    co_await engine::waitSeconds(kLogoFadeSeconds);
    engine().loadScene(kNextScene);
}

}  // namespace nf::shell
