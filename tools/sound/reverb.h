#pragma once

#include "sample_buffer.h"

namespace nf::sound {

// A small stereo room (parallel damped combs into series all-passes, the two channels with
// slightly different delays) that puts the synthesised effects into the same night-garden
// space as the soundfont music. Lengthens the buffer by the tail it adds.
class Reverb {
  public:
    // `room` 0..1 sets the tail length, `damp` 0..1 how dark it is, `wet` the tail's level.
    static void apply(SampleBuffer& buffer, double room, double damp, float wet);
};

}  // namespace nf::sound
