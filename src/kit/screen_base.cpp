#include "kit/screen_base.h"

#include "kit/app_sound.h"
#include "kit/fade_filter.h"
#include "kit/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "platform/services/browser.h"
#include "platform/services/log.h"
#include "record/app_consts.h"

namespace nf::kit {

void ScreenBase::update() {
    advanceFrameTimers(engine().deltaTime());
}

void ScreenBase::addFrameTime(float frameSeconds) {
    for (float* timer :
         {&time60s, &time1s, &time100ms, &time300ms, &time16ms, &time32ms, &time10ms, &time2ms})
        *timer += frameSeconds;
}

int ScreenBase::wholePeriods(float& timer, float period) {
    int periods = 0;
    while (timer > period) {
        timer -= period;
        ++periods;
    }
    return periods;
}

void ScreenBase::advanceFrameTimers(float frameSeconds) {
    using record::AppConsts;
    addFrameTime(frameSeconds);
    wholePeriods(time60s, AppConsts::TIME_60S);
    wholePeriods(time100ms, AppConsts::TIME_100MS);
    wholePeriods(time300ms, AppConsts::TIME_300MS);
    wholePeriods(time32ms, AppConsts::TIME_32MS);
    wholePeriods(time16ms, AppConsts::TIME_16MS);
}

void ScreenBase::SceneJump() {
    auto* log = launch().services().log;
    // A screen that is not there: say so and stay, rather than fade into nothing.
    if (!engine().hasScene(jumpSceneName)) {
        if (log)
            log->error("Scene not registered: " + jumpSceneName);
        return;
    }
    if (log)
        log->info("Start Game : " + jumpSceneName);
    engine().loadScene(jumpSceneName);
}

void ScreenBase::ScheduleSceneJump() {
    engine().scheduler().invoke(gameObject(), 0.0f, [this] { SceneJump(); });
}

void ScreenBase::StartTitleMusicAndFadeIn() {
    if (AppSound* sound = AppSound::instance(launch()); sound && sound->BGM_TITLE) {
        sound->BGM_TITLE->play();
    }
    if (FadeFilter* fade = FadeFilter::instance(launch())) {
        fade->FadeIn(engine::Color::black(), kSceneFadeSeconds);
    }
}

void ScreenBase::LeaveEffects() {
    if (FadeFilter* fade = FadeFilter::instance(launch())) {
        fade->FadeOut(engine::Color::white(), kSceneFadeSeconds);
    }
    if (SoundManager* manager = SoundManager::GetInstance(engine(), SoundManager::kObjectName)) {
        manager->StopAllSound();
    }
    PlayMenuOk();
}

void ScreenBase::PlayMenuOk() {
    if (AppSound* sound = AppSound::instance(launch()); sound && sound->SE_MENU_OK) {
        sound->SE_MENU_OK->play();
    }
}

void ScreenBase::OpenOutside(const std::string& address) {
    if (auto* log = launch().services().log)
        log->info("Android");
    if (auto* browser = launch().services().browser)
        browser->open(address);
}

}  // namespace nf::kit
