// ninefold-soundgen: writes the game's scores, renders its effects and finishes every sound file.
// Run through tools/sound/regenerate.sh, which drives the soundfont renderer and the encoder
// between the steps:
//   list                      the catalogue: group, name and kind, tab-separated
//   compose <work>            <work>/mid/<name>.mid for every scored sound
//   finish <work>             <work>/final/<group>/<name>.wav from the renders in <work>/render
//   report <decoded> <md>     measures <decoded>/<group>/<name>.wav, writes the sound table

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "mastering.h"
#include "music_book.h"
#include "sound_catalogue.h"
#include "sound_report.h"

namespace fs = std::filesystem;
using nf::sound::Mastering;
using nf::sound::MidiScore;
using nf::sound::MusicBook;
using nf::sound::SampleBuffer;
using nf::sound::SoundCatalogue;
using nf::sound::SoundSpec;

namespace {

// Entries without a score function are passed over and leave no MIDI file. The mid folder is made
// first because MidiScore::write opens a plain output stream, which cannot create a missing
// directory.
void compose(const fs::path& work) {
    fs::create_directories(work / "mid");
    for (const SoundSpec& entry : SoundCatalogue::all()) {
        if (entry.score) {
            entry.score().write(work / "mid" / (entry.name + ".mid"));
        }
    }
}

// The kind decides the path: Synth entries are generated here and need no render, Loop entries are
// cut to one pass, and the rest are treated as jingles, whose optional synth layer is mixed in
// before mastering.
SampleBuffer finishOne(const fs::path& work, const SoundSpec& entry) {
    if (entry.kind == SoundSpec::Kind::Synth) {
        return Mastering::finishEffect(entry.synth(), entry.fadeSeconds, Mastering::kEffectFloorDb);
    }
    SampleBuffer render = SampleBuffer::readWav(work / "render" / (entry.name + ".wav"));
    if (entry.kind == SoundSpec::Kind::Loop) {
        const MidiScore score = entry.score();
        // The pass length comes from the same score function that compose writes as MIDI, so a
        // tempo change moves the cut along with it; at 120 beats per minute a beat is 0.5 s and
        // the pass kPassBeats times that.
        const std::size_t pass =
            SampleBuffer::framesOf(MusicBook::kPassBeats * score.secondsPerBeat());
        return Mastering::finishLoop(std::move(render), pass);
    }
    if (entry.synth) {
        const SampleBuffer layer = entry.synth();
        // With the render brought to a peak of 1 and the layer divided by its own peak, layerGain
        // is a ratio of peaks: 0.5 puts the layer's highest sample at half the render's. The 1e-6
        // floor avoids dividing by zero on silence.
        render.scale(1.0F / std::max(render.peak(), 1e-6F));
        render.mix(layer, SampleBuffer::framesOf(entry.layerAt),
                   entry.layerGain / std::max(layer.peak(), 1e-6F));
    }
    return Mastering::finishEffect(std::move(render), entry.fadeSeconds, Mastering::kJingleFloorDb);
}

void finish(const fs::path& work) {
    for (const SoundSpec& entry : SoundCatalogue::all()) {
        const fs::path out = work / "final" / entry.group / (entry.name + ".wav");
        fs::create_directories(out.parent_path());
        const SampleBuffer sound = finishOne(work, entry);
        sound.writeWav(out);
        std::cout << entry.group << "/" << entry.name << ": " << sound.seconds() << " s\n";
    }
}

// Status 2 marks a bad command line; failed checks and exceptions end with 1, so a script can tell
// them apart.
int usage() {
    std::cerr << "usage: ninefold-soundgen list | compose <work> | finish <work> | report "
                 "<decoded> <md>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    try {
        if (command == "list" && argc == 2) {
            for (const SoundSpec& entry : SoundCatalogue::all()) {
                std::cout << entry.group << '\t' << entry.name << '\t'
                          << SoundCatalogue::kindName(entry.kind) << '\n';
            }
        } else if (command == "compose" && argc == 3) {
            compose(argv[2]);
        } else if (command == "finish" && argc == 3) {
            finish(argv[2]);
        } else if (command == "report" && argc == 4) {
            const int failures = nf::sound::SoundReport::write(argv[2], argv[3]);
            if (failures > 0) {
                std::cerr << failures << " sound file(s) failed their checks\n";
                return 1;
            }
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "ninefold-soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
