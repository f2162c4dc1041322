#pragma once

#include <functional>
#include <string>
#include <vector>

#include "midi_score.h"
#include "sample_buffer.h"

namespace nf::sound {

// How one resource of the game's sound table is made.
struct SoundSpec {
    enum class Kind {
        Loop,   // a looping music piece from a score
        Score,  // a one-shot jingle from a score, optionally with a synthesised layer
        Synth,  // an effect made entirely by the synthesiser
    };

    std::string group;  // "BGM" or "SE": the resource folder
    std::string name;   // the resource name, exactly as the game loads it
    Kind kind;
    std::string use;  // where the game plays it, for the sound table document
    std::function<MidiScore()> score;
    std::function<SampleBuffer()> synth;  // the whole effect, or the layer over a jingle
    double layerAt = 0.0;                 // seconds into the jingle where the layer starts
    float layerGain = 0.0F;
    double fadeSeconds = 0.08;  // the fade that closes a one-shot
};

// Every sound file the game ships, one entry per distinct resource name. Slots that share a
// name share the file.
class SoundCatalogue {
  public:
    static const std::vector<SoundSpec>& all();
    static const char* kindName(SoundSpec::Kind kind);
};

}  // namespace nf::sound
