#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sample_buffer.h"
#include "sound_catalogue.h"

namespace nf::sound {

// Measures the sounds as the game will hear them (decoded back from the shipped files) and
// writes the sound table document. It also judges each file: nothing clips, no DC, effects
// start without a click and end in silence, loops join without a step and last 20 to 40 s.
// Failing files are listed; the regeneration stops on them.
class SoundReport {
  public:
    struct Measure {
        double seconds = 0.0;
        double peakDb = 0.0;
        double rmsDb = 0.0;
        double dc = 0.0;
        double startLevel = 0.0;   // the first frame
        double joinStep = 0.0;     // the step from the last frame to the first (loops)
        double endLevel = 0.0;     // the last frame (one-shots)
        double typicalStep = 0.0;  // the 99.9th percentile of frame-to-frame steps
        double endDb = 0.0;        // RMS of the last 20 ms (of the last tenth for short sounds)
    };

    static Measure measure(const SampleBuffer& sound);
    // Problems found with one file; empty when it passes.
    static std::vector<std::string> judge(const SoundSpec& entry, const Measure& m);
    // Reads <decoded>/<group>/<name>.wav for every catalogue entry, writes the table to `out`.
    // Returns the number of failing files.
    static int write(const std::filesystem::path& decoded, const std::filesystem::path& out);
};

}  // namespace nf::sound
