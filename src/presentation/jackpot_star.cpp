/*
 * Pulls a star to the jackpot counter while a separate routine raises the count. set() resets the
 * pull, places the star and starts the routine, and update() then moves the star. The two share no
 * state, so the count does not wait for the star to arrive.
 */
#include "presentation/jackpot_star.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/particle_emitter.h"
#include "presentation/sound_cue.h"
#include "record/game_screen_state.h"
#include "record/wrap_int.h"

namespace nf::presentation {

void JackpotStar::start() {
    time = 0;
    if (auto* sparks = gameObject().getComponent<engine::ParticleEmitter>())
        sparks->setEnabled(false);
}

// Reads a single digit, so "star12" gives 1.
int JackpotStar::getThisNo() const {
    const std::string& name = gameObject().name();
    if (name.size() < 5 || name[4] < '0' || name[4] > '9')
        return 0;
    return name[4] - '0';
}

void JackpotStar::set() {
    gx = gy = 0;
    time = 0;
    if (auto* sparks = gameObject().getComponent<engine::ParticleEmitter>()) {
        sparks->setEnabled(true);
        sparks->emitting = true;
    }
    const float n = static_cast<float>(getThisNo());
    // Numbers 0, 1 and 2 start at x -210, 0 and 210.
    transform().setPosition({kStartSpacing * n - kStartSpacing, kStartY, kStartZ});
    engine().scheduler().startRoutine(gameObject(), raiseJackpotCount());
}

engine::Routine JackpotStar::raiseJackpotCount() {
    co_await engine::waitSeconds(kCountDelay);
    // Looked up after the wait, so the star adds to the count as it stands then.
    int& count = launch().state<record::GameScreenState>().jackpotCount;
    count = record::wrapAdd(count, 1);
    if (auto* chime = SoundCue::player(launch(), &kit::AppSound::SE_HIT_03)) {
        chime->setVolume(kChimeVolume);
        chime->play();
    }
}

void JackpotStar::update() {
    time += engine().deltaTime();
    // Summing the elapsed time makes the pull grow roughly with its square: at 60 frames a second
    // gx is about 19.6 after 48 frames, a pull of 0.98.
    gx += time;
    gy += time;
    if (time > kEmitSeconds) {
        time = kEmitSeconds;
        if (auto* sparks = gameObject().getComponent<engine::ParticleEmitter>())
            sparks->emitting = false;
    }
    // Once the pull passes the whole distance the star sits on the counter; left unclamped the
    // growing pull would overshoot further every frame and fling the star off the screen.
    const float pullX = std::min(gx / kPullDivisor, 1.0f);
    const float pullY = std::min(gy / kPullDivisor, 1.0f);
    engine::Vec3 p = transform().position();
    p.x += pullX * (static_cast<float>(destx) - p.x);
    p.y += pullY * (static_cast<float>(desty) - p.y);
    transform().setPosition(p);
}

}  // namespace nf::presentation
