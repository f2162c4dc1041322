/*
 * Gives screens their shared frame timing, scene changes and common effects. A button-driven leave
 * goes through leaveEffects and scheduleSceneJump; the scheduler later calls sceneJump, which
 * checks the scene name before loading it. Sound, fade, log and browser are looked up at each use
 * and skipped when absent, so a screen also runs without them.
 */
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
         {&time60S, &time1s, &time100Ms, &time300Ms, &time16Ms, &time32Ms, &time10Ms, &time2Ms})
        *timer += frameSeconds;
}

int ScreenBase::wholePeriods(float& timer, float period) {
    int periods = 0;
    // The test is strict: a timer equal to its period waits for the next frame. With period 0.1
    // and timer 0.25 it returns 2 and leaves about 0.05. The period must be above zero, or the
    // loop would not end.
    while (timer > period) {
        timer -= period;
        ++periods;
    }
    return periods;
}

void ScreenBase::advanceFrameTimers(float frameSeconds) {
    using record::AppConsts;
    addFrameTime(frameSeconds);
    // The counts are dropped here, so a screen that needs these beats calls addFrameTime and
    // wholePeriods itself.
    wholePeriods(time60S, AppConsts::TIME_60S);
    wholePeriods(time100Ms, AppConsts::TIME_100MS);
    wholePeriods(time300Ms, AppConsts::TIME_300MS);
    wholePeriods(time32Ms, AppConsts::TIME_32MS);
    wholePeriods(time16Ms, AppConsts::TIME_16MS);
}

void ScreenBase::sceneJump() {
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

void ScreenBase::scheduleSceneJump() {
    // The lambda holds the screen, not the name: jumpSceneName is read when the task runs.
    engine().scheduler().invoke(gameObject(), 0.0f, [this] { sceneJump(); });
}

void ScreenBase::startTitleMusicAndFadeIn() {
    if (AppSound* sound = AppSound::instance(launch()); sound && sound->BGM_TITLE) {
        sound->BGM_TITLE->play();
    }
    if (FadeFilter* fade = FadeFilter::instance(launch())) {
        fade->fadeIn(engine::Color::black(), kSceneFadeSeconds);
    }
}

void ScreenBase::leaveEffects() {
    if (FadeFilter* fade = FadeFilter::instance(launch())) {
        fade->fadeOut(engine::Color::white(), kSceneFadeSeconds);
    }
    if (SoundManager* manager = SoundManager::getInstance(engine(), SoundManager::kObjectName)) {
        manager->stopAllSound();
    }
    // Comes after stopAllSound, which would cut it off if its player sat under the manager.
    playMenuOk();
}

void ScreenBase::playMenuOk() {
    if (AppSound* sound = AppSound::instance(launch()); sound && sound->SE_MENU_OK) {
        sound->SE_MENU_OK->play();
    }
}

void ScreenBase::openOutside(const std::string& address) {
    if (auto* log = launch().services().log)
        log->info("Android");
    if (auto* browser = launch().services().browser)
        browser->open(address);
}

}  // namespace nf::kit
