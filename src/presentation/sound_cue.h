#pragma once
// SoundCue: how the display components reach the launch's sound table. A slot is named by its
// member of AppSound (`&kit::AppSound::FAN_09`); before the table exists, or for a slot without
// a player, every call does nothing (and isPlaying is false), so a display never fails for want
// of a sound.
#include "kit/app_sound.h"
#include "platform/engine/audio_source.h"

namespace nf::engine {
class Launch;
}

namespace nf::presentation {

class SoundCue {
  public:
    using Slot = engine::AudioSource* kit::AppSound::*;

    static engine::AudioSource* player(engine::Launch& launch, Slot slot);
    static void play(engine::Launch& launch, Slot slot);
    static void stop(engine::Launch& launch, Slot slot);
    static bool isPlaying(engine::Launch& launch, Slot slot);
};

}  // namespace nf::presentation
