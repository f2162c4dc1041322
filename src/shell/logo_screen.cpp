#include "shell/logo_screen.h"

#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "shell/pelk_fade_filter.h"

namespace nf::shell {

void LogoScreen::start() {
    engine().scheduler().startRoutine(gameObject(), LogoWork());
}

engine::Routine LogoScreen::LogoWork() {
    if (PelkFadeFilter* fade = PelkFadeFilter::instance(launch())) {
        fade->FadeIn(engine::Color::black(), kLogoFadeSeconds);
    }
    co_await engine::waitSeconds(kLogoFadeSeconds);
    if (PelkFadeFilter* fade = PelkFadeFilter::instance(launch())) {
        fade->FadeOut(engine::Color::black(), kLogoFadeSeconds);
    }
    co_await engine::waitSeconds(kLogoFadeSeconds);
    engine().loadScene(kNextScene);
}

}  // namespace nf::shell
