/*
 * Resolves a slot to its player in the launch's sound table and forwards the call to it.
 */
#include "presentation/sound_cue.h"

namespace nf::presentation {

engine::AudioSource* SoundCue::player(engine::Launch& launch, Slot slot) {
    // Looked up anew on each call, so cues begin to work once the table exists.
    kit::AppSound* table = kit::AppSound::instance(launch);
    return table ? table->*slot : nullptr;
}

void SoundCue::play(engine::Launch& launch, Slot slot) {
    if (auto* p = player(launch, slot))
        p->play();
}

void SoundCue::stop(engine::Launch& launch, Slot slot) {
    if (auto* p = player(launch, slot))
        p->stop();
}

bool SoundCue::isPlaying(engine::Launch& launch, Slot slot) {
    auto* p = player(launch, slot);
    return p && p->isPlaying();
}

}  // namespace nf::presentation
