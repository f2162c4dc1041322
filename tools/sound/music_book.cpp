/*
 * Writes the looping pieces and the short jingles as MidiScore events placed in beats. A loop
 * keeps its harmony and tune as one entry per bar; looped runs the channel setup once and then the
 * pass function at each pass's starting beat, so a pass has to place everything relative to the
 * beat it is given. A jingle sets up its channels, writes its parts at absolute beats and calls
 * end to leave time for the tail. Parts can be written one after another, because MidiScore::write
 * sorts the events by time.
 */
#include "music_book.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace nf::sound {

namespace {

// General MIDI programs used by the scores.
enum Program : int {
    // Program numbers count from zero, as the program-change byte does; lists that number the
    // sounds from 1 show the harp as 47, where kHarp is 46.
    kGrandPiano = 0,
    kElectricPiano = 4,
    kCelesta = 8,
    kGlockenspiel = 9,
    kMusicBox = 10,
    kVibraphone = 11,
    kMarimba = 12,
    kXylophone = 13,
    kTubularBells = 14,
    kAcousticBass = 32,
    kFingerBass = 33,
    kFretlessBass = 35,
    kSynthBass = 39,
    kTremoloStrings = 44,
    kPizzicato = 45,
    kHarp = 46,
    kTimpani = 47,
    kStrings = 48,
    kSlowStrings = 49,
    kChoir = 52,
    kOrchestraHit = 55,
    kTrumpet = 56,
    kBrassSection = 61,
    kTenorSax = 66,
    kFlute = 73,
    kSquareLead = 80,
    kSawLead = 81,
    kWarmPad = 89,
    kPolySynth = 90,
    kCrystal = 98,
    kAtmosphere = 99,
};

// Drum kits (programs on the drum channel) and General MIDI drum notes.
enum Kit : int {
    kStandardKit = 0,
    kPowerKit = 16,
    kElectronicKit = 24,
    kBrushKit = 40,
    kOrchestraKit = 48
};
// On the drum channel the pitch of a note picks the sound, so these go in as the pitch or sound
// argument of note, drums and roll.
enum Drum : int {
    kKick = 36,
    kSideStick = 37,
    kSnare = 38,
    kClap = 39,
    kClosedHat = 42,
    kLowTom = 45,
    kPedalHat = 44,
    kOpenHat = 46,
    kMidTom = 47,
    kHighMidTom = 48,
    kCrash = 49,
    kHighTom = 50,
    kRide = 51,
    kChina = 52,
    kTambourine = 54,
    kCrash2 = 57,
    kHighWoodBlock = 76,
    kOpenTriangle = 81,
};

// The scores number their other channels from 0 through an unnamed enum, at most eight of them (0
// to 7). A tenth entry would collide with this channel, 9.
constexpr int kD = MidiScore::kDrums;
constexpr double kBar = MusicBook::kBeatsPerBar;

// One bar of harmony: the voicing the comping parts play and the bass root.
struct Chord {
    // Note names joined by '+', read by notesOf, and a MIDI number for the bass. The two are
    // independent, so a voicing can leave the root to the bass: A3+C4+E4+G4 over 41 (F2) gives an
    // F major ninth.
    const char* voicing;
    int root;
};
using Progression = std::array<Chord, MusicBook::kBarsPerLoop>;
using Melody = std::array<const char*, MusicBook::kBarsPerLoop>;

// Keeps the written order, so index 0 is the lowest note in the charts below, which are spelled
// upwards. The loop runs while from <= size so that the last name is taken too; an empty name ends
// in the exception from pitch.
std::vector<int> notesOf(const std::string& text) {
    std::vector<int> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t plus = std::min(text.find('+', from), text.size());
        out.push_back(MidiScore::pitch(text.substr(from, plus - from)));
        from = plus + 1;
    }
    return out;
}

// Takes its notes by value, so the caller's voicing stays as it was for the other parts.
std::vector<int> shifted(std::vector<int> notes, int semitones) {
    for (int& n : notes) {
        n += semitones;
    }
    return notes;
}

void playMelody(MidiScore& s, int channel, double at, const Melody& melody, int velocity,
                double gate) {
    // Each bar is placed from its own index and not from the length line returns, so a miscounted
    // bar cannot push the later ones out of step; it only leaves a gap or runs into the next bar.
    for (std::size_t bar = 0; bar < melody.size(); ++bar) {
        s.line(channel, at + static_cast<double>(bar) * kBar, melody[bar], velocity, gate);
    }
}

// Three passes of a piece, then room for the last reverb to die away.
MidiScore looped(double bpm, const std::function<void(MidiScore&)>& setup,
                 const std::function<void(MidiScore&, double)>& pass) {
    // setup runs once since patch writes at beat 0. The passes then get starting beats 0,
    // kPassBeats and so on. finishLoop keeps the middle one, which begins with the ring of a
    // previous pass under it, and takes the cross-fade from the start of the one after.
    MidiScore s(bpm);
    setup(s);
    for (int p = 0; p < MusicBook::kPasses; ++p) {
        pass(s, p * MusicBook::kPassBeats);
    }
    // The extra two bars extend the file past the last note-off, so the renderer does not stop on
    // it.
    s.end(MusicBook::kPasses * MusicBook::kPassBeats + 2 * kBar);
    return s;
}

// A drum roll of `count` strokes from `beat`, `step` beats apart, swelling from `from` to `to`.
void roll(MidiScore& s, int channel, int pitch, double beat, double step, int count, int from,
          int to) {
    for (int i = 0; i < count; ++i) {
        // Multiplying before the integer division keeps the ramp even and lands the last stroke
        // exactly on `to`. From 50 to 112 in 16 strokes, the second is 50 + 62 / 15 = 54 and the
        // sixteenth 112. A single stroke divides by 1 and plays at `from`; a falling range works
        // too.
        const int v = from + (to - from) * i / std::max(1, count - 1);
        s.note(channel, beat + i * step, step * 0.9, pitch, v);
    }
}

// Expression swell on a channel between two beats, in 16 steps.
void swell(MidiScore& s, int channel, double from, double to, int low, int high) {
    constexpr int kSteps = 16;
    // Seventeen messages, both ends included, so the value finishes exactly at high. From 30 to
    // 127 over two beats, step 8 sends 30 + 97 * 8 / 16 = 78 at beat 1. Controller 11 works on top
    // of the channel's volume and holds its last value afterwards, so later notes on the channel
    // inherit it.
    for (int i = 0; i <= kSteps; ++i) {
        s.controller(channel, from + (to - from) * i / kSteps, 11, low + (high - low) * i / kSteps);
    }
}

}  // namespace

// --- the title: a slow lounge under the garden lamps --------------------------------------

MidiScore MusicBook::titleLoop() {
    enum { kEp, kVibes, kCeleste, kPad, kBass };
    // Static storage lets the capture-free lambdas below use the chart and the tune; as ordinary
    // locals they would have to be captured.
    static const Progression chords = {{{"A3+C4+E4+G4", 41},
                                        {"F3+A3+C4+E4", 38},
                                        {"A3+C4+D4+F4", 34},
                                        {"Bb3+D4+F4+A4", 36},
                                        {"A3+C4+E4+G4", 41},
                                        {"G3+A3+C4+E4", 33},
                                        {"A3+D4+F4", 34},
                                        {"Bb3+D4+F4+G4", 36},
                                        {"F3+A3+C4+E4", 38},
                                        {"A3+C4+D4+F4", 34},
                                        {"Bb3+D4+F4+A4", 31},
                                        {"Bb3+D4+E4+G4", 36},
                                        {"G3+A3+C4+E4", 33},
                                        {"F3+A3+C4+E4", 38},
                                        {"Bb3+D4+F4+A4", 31},
                                        {"Bb3+E4+A4", 36}}};
    // One string per bar, each adding up to four beats: the first is a rest of 1, then .5 + .5 +
    // 1.5 + .5.
    static const Melody tune = {"r:1 A4:.5 C5:.5 E5:1.5 D5:.5",
                                "C5:1 A4:.5 F4:.5 D5:2",
                                "r:1 F5:.5 E5:.5 D5:.5 C5:.5 A4:1",
                                "G4:2 r:.5 A4:.5 Bb4:.5 C5:.5",
                                "r:1 C5:.5 E5:.5 G5:1.5 F5:.5",
                                "E5:1 C5:.5 A4:.5 E5:2",
                                "D5:.5 F5:.5 A5:1.5 G5:.5 F5:1",
                                "E5:1 D5:.5 C5:2.5",
                                "F5:.75 E5:.25 D5:.5 A4:.5 C5:2",
                                "D5:.5 C5:.5 A4:1 F4:1 G4:1",
                                "A4:.5 Bb4:.5 D5:.5 F5:.5 A5:1.5 G5:.5",
                                "E5:2 D5:1 Bb4:1",
                                "C5:.5 E5:.5 G5:1 E5:.5 C5:.5 A4:1",
                                "F5:1.5 E5:.5 D5:.5 C5:1.5",
                                "Bb4:.5 D5:.5 F5:.5 A5:.5 G5:1 F5:.5 D5:.5",
                                "E5:1.5 D5:.5 C5:1 G4:1"};
    return looped(
        100.0,
        [](MidiScore& s) {
            s.patch(kEp, kElectricPiano, 92, 54, 60);
            s.patch(kVibes, kVibraphone, 104, 74, 70);
            s.patch(kCeleste, kCelesta, 70, 96, 90);
            s.patch(kPad, kWarmPad, 70, 64, 80);
            s.patch(kBass, kFretlessBass, 108, 64, 30);
            s.patch(kD, kBrushKit, 96, 64, 40);
        },
        [](MidiScore& s, double at) {
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                const double t = at + bar * kBar;
                const std::vector<int> v = notesOf(chords[bar].voicing);
                const int root = chords[bar].root;
                // The modulo makes the last bar look ahead to the first, so its approach note
                // leads into the next pass.
                const int next = chords[(bar + 1) % kBarsPerLoop].root;
                // The lengths stop just short of the next stroke: 1.4 beats before the chord at
                // 1.5, 3.95 before the next bar. The same pitches are thereby released before they
                // are struck again.
                s.chord(kEp, t, 1.4, v, 62);
                s.chord(kEp, t + 1.5, 0.4, v, 46);
                s.chord(kEp, t + 2.5, 1.3, v, 56);
                s.chord(kPad, t, 3.95, v, 40);
                s.note(kBass, t, 1.45, root, 90);
                s.note(kBass, t + 1.5, 0.45, root + 7, 68);
                s.note(kBass, t + 2, 0.95, root + 12, 74);
                s.note(kBass, t + 3, 0.45, root + 7, 64);
                // A semitone below the coming root: from 41 to 38 the bass passes through 37, half
                // a beat before the bar line.
                s.note(kBass, t + 3.5, 0.45, next - 1, 66);
                // Every second bar the voicing's first three notes climb two octaves up, from beat
                // 3 in quarter-beat steps. The three-note voicings are used whole, and the size
                // test guards shorter ones.
                if (bar % 2 == 1) {
                    const std::vector<int> high = shifted(v, 24);
                    for (std::size_t k = 0; k < 3 && k < high.size(); ++k) {
                        s.note(kCeleste, t + 3 + 0.25 * static_cast<double>(k), 1.0, high[k], 42);
                    }
                }
                // Jazz ride with a lazy skip, brushes on two and four.
                const double rideBeats[] = {0, 1, 1 + 2.0 / 3, 2, 3, 3 + 2.0 / 3};
                // The off-beat strokes fall two thirds into the beat, the last of a triplet: 1 +
                // 2/3 beats is tick 800. They are the quiet ones at 50.
                const int rideVel[] = {66, 76, 50, 66, 76, 50};
                for (int k = 0; k < 6; ++k) {
                    s.note(kD, t + rideBeats[k], 0.2, kRide, rideVel[k]);
                }
                s.drums(t, 1.0, kSnare, ".o.o");
                s.drums(t, 0.5, kKick, "o....o..");
                s.drums(t, 1.0, kPedalHat, ".o.o");
            }
            playMelody(s, kVibes, at, tune, 84, 0.95);
        });
}

// --- the butterfly bonus: bright wings in D major -----------------------------------------

MidiScore MusicBook::butterflyBonusLoop() {
    enum { kMallets, kFlute, kGlock, kPizz, kBass, kStringPad };
    // All sixteen voicings have four notes, and the pass relies on at least three: the off-beat
    // chords index v[0] to v[2] directly.
    static const Progression chords = {{{"D4+F#4+A4+D5", 38},
                                        {"B3+D4+F#4+B4", 35},
                                        {"G3+B3+D4+G4", 31},
                                        {"A3+C#4+E4+A4", 33},
                                        {"D4+F#4+A4+D5", 38},
                                        {"F#3+A3+C#4+F#4", 30},
                                        {"G3+B3+D4+G4", 31},
                                        {"G3+A3+C#4+E4", 33},
                                        {"B3+D4+F#4+B4", 35},
                                        {"G3+B3+D4+G4", 31},
                                        {"D4+F#4+A4+D5", 38},
                                        {"A3+C#4+E4+A4", 33},
                                        {"G3+B3+D4+G4", 31},
                                        {"A3+C#4+E4+A4", 33},
                                        {"B3+D4+F#4+B4", 35},
                                        {"G3+A3+C#4+E4", 33}}};
    static const Melody tune = {"A5:.5 F#5:.5 A5:.5 D6:1 B5:.5 A5:1",
                                "F#5:.5 D5:.5 F#5:.5 B5:1 A5:.5 F#5:1",
                                "G5:.5 A5:.5 B5:.5 D6:.5 B5:.5 G5:.5 E5:1",
                                "E5:.5 F#5:.5 G5:.5 A5:2.5",
                                "A5:.5 F#5:.5 A5:.5 D6:1 B5:.5 A5:1",
                                "C#6:.5 A5:.5 F#5:.5 A5:1 C#6:.5 A5:1",
                                "G5:.5 A5:.5 B5:.5 D6:.5 B5:.5 G5:.5 E5:1",
                                "G5:.5 F#5:.5 E5:.5 C#5:.5 E5:.5 A5:.5 G5:1",
                                "B5:1 A5:.5 F#5:.5 D5:.5 F#5:.5 B5:1",
                                "D6:1 B5:.5 G5:.5 B5:2",
                                "A5:.5 B5:.5 A5:.5 F#5:.5 D5:2",
                                "E5:.5 F#5:.5 A5:.5 C#6:.5 E6:2",
                                "D6:.5 C#6:.5 B5:.5 A5:.5 G5:1 B5:1",
                                "C#6:1.5 A5:.5 E5:2",
                                "B5:.5 A5:.5 F#5:.5 D5:.5 F#5:1 B5:1",
                                "A5:1 G5:.5 E5:.5 C#5:1 E5:.5 G5:.5"};
    return looped(
        132.0,
        [](MidiScore& s) {
            s.patch(kMallets, kMarimba, 96, 44, 50);
            s.patch(kFlute, kFlute, 104, 70, 60);
            s.patch(kGlock, kGlockenspiel, 64, 84, 70);
            s.patch(kPizz, kPizzicato, 80, 90, 50);
            s.patch(kBass, kFingerBass, 104, 64, 20);
            s.patch(kStringPad, kSlowStrings, 66, 64, 80);
            s.patch(kD, kStandardKit, 92, 64, 30);
        },
        [](MidiScore& s, double at) {
            // Order in which the sixteenths walk through the voicing. Neighbouring entries differ,
            // also across the wrap from 2 back to 0, so within one chord no pitch is struck twice
            // running; that suits notes held for the full quarter beat.
            static constexpr int kWing[] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 2, 1, 3, 2, 3, 1, 2};
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                const double t = at + bar * kBar;
                const std::vector<int> v = notesOf(chords[bar].voicing);
                const int root = chords[bar].root;
                for (int k = 0; k < 16; ++k) {
                    // Fluttering sixteenths: the butterflies' wings.
                    s.note(kMallets, t + 0.25 * k, 0.25, v[kWing[k] % v.size()] + 12,
                           k % 4 == 0 ? 76 : 58);
                }
                for (int k = 0; k < 4; ++k) {
                    s.chord(kPizz, t + k + 0.5, 0.3, {v[0], v[1], v[2]}, 62);
                }
                s.chord(kStringPad, t, 3.95, v, 46);
                for (int k = 0; k < 8; ++k) {
                    s.note(kBass, t + 0.5 * k, 0.4, k % 2 == 0 ? root : root + 12,
                           k % 2 == 0 ? 88 : 70);
                }
                s.drums(t, 0.25, kKick, "x...x...x...x...");
                s.drums(t, 0.25, kClap, "....x.......x...");
                s.drums(t, 0.25, kClosedHat, "xoooxoooxoooxooo");
                s.drums(t, 0.25, kOpenHat, "..o...o...o...o.");
                s.drums(t, 1.0, kTambourine, ".o.o");
                if (bar % 8 == 0) {
                    s.note(kD, t, 1.0, kCrash, 92);
                }
            }
            playMelody(s, kFlute, at, tune, 92, 0.9);
            // The glockenspiel joins for the second half.
            Melody second{};
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                // playMelody turns each entry into a std::string, so none may stay the null
                // pointer that second{} gives. "r:4" is a whole bar of rest, and from bar 8 on the
                // glockenspiel doubles the tune, cut to 0.6 of each length.
                second[bar] = bar >= kBarsPerLoop / 2 ? tune[bar] : "r:4";
            }
            playMelody(s, kGlock, at, second, 70, 0.6);
        });
}

// --- the complete bonus: every butterfly caught, the garden's anthem ---------------------

MidiScore MusicBook::completeBonusLoop() {
    enum { kLead, kBrass, kOstinato, kTimp, kBass, kVoices, kGlock };
    // Triads in B flat, with the last bar an F seventh (C, Eb, A over 41) that pulls back to the
    // opening chord when the loop turns. The ostinato indexes them without a bounds check, so
    // three notes is the minimum.
    static const Progression chords = {{{"D4+F4+Bb4", 34},
                                        {"D4+G4+Bb4", 31},
                                        {"Eb4+G4+Bb4", 39},
                                        {"C4+F4+A4", 41},
                                        {"D4+F4+Bb4", 34},
                                        {"D4+F4+A4", 38},
                                        {"Eb4+G4+Bb4", 39},
                                        {"C4+F4+A4", 41},
                                        {"D4+G4+Bb4", 31},
                                        {"Eb4+G4+Bb4", 39},
                                        {"D4+F4+Bb4", 34},
                                        {"C4+F4+A4", 41},
                                        {"Eb4+G4+Bb4", 39},
                                        {"C4+F4+A4", 41},
                                        {"D4+G4+Bb4", 31},
                                        {"C4+Eb4+A4", 41}}};
    static const Melody tune = {
        "F5:1 D5:.5 F5:.5 Bb5:1.5 A5:.5",         "G5:1 D5:.5 G5:.5 Bb5:2",
        "G5:.5 Bb5:.5 Eb5:1 G5:.5 F5:.5 Eb5:1",   "F5:1.5 C5:.5 A4:1 C5:1",
        "F5:1 D5:.5 F5:.5 Bb5:1.5 C6:.5",         "D6:1 A5:.5 F5:.5 D5:2",
        "Eb5:.5 G5:.5 Bb5:1 C6:.5 Bb5:.5 G5:1",   "A5:2 F5:1 C5:1",
        "D5:.5 G5:.5 Bb5:.5 D6:1.5 C6:.5 Bb5:.5", "G5:1.5 Eb5:.5 G5:1 Bb5:1",
        "F5:.5 D5:.5 F5:.5 Bb5:.5 D6:2",          "C6:1.5 A5:.5 F5:2",
        "G5:.5 Bb5:.5 Eb6:1 D6:.5 C6:.5 Bb5:1",   "A5:1 C6:1 F5:2",
        "Bb5:.5 A5:.5 G5:.5 D5:.5 G5:1 Bb5:1",    "A5:1 C6:.5 A5:.5 F5:1 Eb5:.5 E5:.5"};
    return looped(
        144.0,
        [](MidiScore& s) {
            s.patch(kLead, kTrumpet, 110, 64, 50);
            s.patch(kBrass, kBrassSection, 92, 50, 50);
            s.patch(kOstinato, kStrings, 84, 82, 60);
            s.patch(kTimp, kTimpani, 96, 60, 60);
            s.patch(kBass, kFingerBass, 100, 64, 20);
            s.patch(kVoices, kChoir, 70, 64, 90);
            s.patch(kGlock, kGlockenspiel, 60, 90, 70);
            s.patch(kD, kPowerKit, 92, 64, 30);
        },
        [](MidiScore& s, double at) {
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                const double t = at + bar * kBar;
                const std::vector<int> v = notesOf(chords[bar].voicing);
                const int root = chords[bar].root;
                s.chord(kBrass, t, 0.4, v, 92);
                s.chord(kBrass, t + 1.5, 0.3, v, 80);
                s.chord(kBrass, t + 2.5, 0.3, v, 84);
                if (bar % 4 == 3) {
                    s.chord(kBrass, t + 3.5, 0.4, v, 90);
                }
                static constexpr int kOrder[] = {0, 1, 2, 1, 0, 1, 2, 1};
                for (int k = 0; k < 8; ++k) {
                    s.note(kOstinato, t + 0.5 * k, 0.45, v[kOrder[k]] + 12, k % 2 == 0 ? 74 : 60);
                }
                s.chord(kVoices, t, 3.95, v, 50);
                for (int k = 0; k < 8; ++k) {
                    s.note(kBass, t + 0.5 * k, 0.42, root, k % 2 == 0 ? 92 : 76);
                }
                // Timpani on the root, kept in the drum's compass.
                int timp = root + 12;
                // The highest root here, 41, gives 53 and stays put. A root of 42 would give 54
                // and drop to 42, so new chords need no extra care.
                while (timp > 53) {
                    timp -= 12;
                }
                s.note(kTimp, t, 0.9, timp, 104);
                if (bar % 2 == 1) {
                    s.note(kTimp, t + 2, 0.9, timp, 88);
                }
                s.drums(t, 0.25, kKick, "x.....x.x.....x.");
                s.drums(t, 0.25, kSnare, "....x.......x...");
                s.drums(t, 0.25, kClosedHat, "x.o.x.o.x.o.x.o.");
                if (bar % 4 == 0) {
                    s.note(kD, t, 1.0, kCrash, 96);
                }
                // Four sixteenths down the toms fill the last beat, the lowest one accented, right
                // before the crash that opens the next pass.
                if (bar == kBarsPerLoop - 1) {
                    s.drums(t + 3, 0.25, kHighTom, "x");
                    s.drums(t + 3.25, 0.25, kHighMidTom, "x");
                    s.drums(t + 3.5, 0.25, kMidTom, "x");
                    s.drums(t + 3.75, 0.25, kLowTom, "X");
                }
            }
            playMelody(s, kLead, at, tune, 98, 0.9);
            Melody second{};
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                second[bar] = bar >= kBarsPerLoop / 2 ? tune[bar] : "r:4";
            }
            playMelody(s, kGlock, at, second, 64, 0.6);
        });
}

// --- the butterfly bingo: a bouncy draw in G major -----------------------------------------

MidiScore MusicBook::butterflyBingoLoop() {
    enum { kLead, kCounter, kPizz, kBass, kPad };
    // The sixth bar steps outside G major: A, D# and F# over 35 (B) form a B seventh, which
    // resolves to the E minor of the bar after. The tune follows with a D# in the same bar, so
    // chord and melody have to be changed together.
    static const Progression chords = {{{"B3+D4+G4", 43},
                                        {"B3+E4+G4", 40},
                                        {"C4+E4+G4", 36},
                                        {"A3+D4+F#4", 38},
                                        {"B3+D4+G4", 43},
                                        {"A3+D#4+F#4", 35},
                                        {"B3+E4+G4", 40},
                                        {"A3+D4+F#4", 38},
                                        {"C4+E4+G4", 36},
                                        {"A3+D4+F#4", 38},
                                        {"B3+D4+F#4", 35},
                                        {"B3+E4+G4", 40},
                                        {"C4+E4+G4", 36},
                                        {"A3+D4+F#4", 38},
                                        {"B3+D4+G4", 43},
                                        {"A3+C4+F#4", 38}}};
    static const Melody tune = {"D5:.5 G5:.5 B5:.5 G5:.5 D5:1 B4:1",
                                "E5:.5 G5:.5 B5:.5 G5:.5 E5:2",
                                "C5:.5 E5:.5 G5:.5 C6:.5 B5:.5 A5:.5 G5:1",
                                "F#5:.5 A5:.5 D5:.5 F#5:.5 A5:2",
                                "D5:.5 G5:.5 B5:.5 D6:.5 B5:1 G5:1",
                                "F#5:.5 D#5:.5 F#5:.5 A5:.5 B5:2",
                                "G5:.5 E5:.5 G5:.5 B5:.5 E6:1 D6:1",
                                "D6:.5 C6:.5 B5:.5 A5:.5 F#5:2",
                                "E5:.5 G5:.5 C6:1 E5:.5 G5:.5 C6:1",
                                "D6:.5 C6:.5 A5:.5 F#5:.5 D5:2",
                                "B4:.5 D5:.5 F#5:.5 B5:.5 A5:1 F#5:1",
                                "E5:.5 G5:.5 B5:.5 E6:.5 D6:1 B5:1",
                                "C6:.5 B5:.5 A5:.5 G5:.5 E5:1 G5:1",
                                "A5:.5 B5:.5 C6:.5 D6:.5 F#5:2",
                                "G5:1 D5:.5 B4:.5 G4:1 B4:1",
                                "C5:.5 D5:.5 F#5:.5 A5:.5 C6:1 A5:.5 F#5:.5"};
    return looped(
        116.0,
        [](MidiScore& s) {
            s.patch(kLead, kXylophone, 118, 58, 60);
            s.patch(kCounter, kCelesta, 80, 88, 80);
            s.patch(kPizz, kPizzicato, 98, 40, 50);
            s.patch(kBass, kAcousticBass, 92, 64, 20);
            s.patch(kPad, kSlowStrings, 62, 64, 80);
            s.patch(kD, kStandardKit, 86, 64, 30);
        },
        [](MidiScore& s, double at) {
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                const double t = at + bar * kBar;
                const std::vector<int> v = notesOf(chords[bar].voicing);
                const int root = chords[bar].root;
                for (int k = 0; k < 4; ++k) {
                    s.chord(kPizz, t + k + 0.5, 0.3, v, 64);
                }
                s.chord(kPad, t, 3.95, v, 40);
                s.note(kBass, t, 0.9, root, 92);
                // Released at 1.9, just before the same pitch returns at 2.
                s.note(kBass, t + 1.5, 0.4, root + 7, 64);
                s.note(kBass, t + 2, 0.9, root + 7, 84);
                s.note(kBass, t + 3.5, 0.4, root + 12, 68);
                if (bar % 2 == 1) {
                    const std::vector<int> high = shifted(v, 24);
                    for (int k = 0; k < 4; ++k) {
                        // Four notes from three: the index wraps, giving 0, 1, 2, 0, so the figure
                        // ends where it began.
                        s.note(kCounter, t + 2 + 0.5 * k, 0.45,
                               high[static_cast<std::size_t>(k) % high.size()], 52);
                    }
                }
                s.drums(t, 0.25, kKick, "x.......x.....o.");
                s.drums(t, 0.25, kSnare, "....o.......o...");
                s.drums(t, 0.25, kHighWoodBlock, "..o...o...o.o...");
                s.drums(t, 0.25, kTambourine, "o.o.o.o.o.o.o.o.");
                if (bar % 4 == 0) {
                    s.note(kD, t, 1.0, kOpenTriangle, 70);
                }
            }
            playMelody(s, kLead, at, tune, 88, 0.6);
        });
}

// --- the double-up duel: a tense city pulse in A minor -----------------------------------

MidiScore MusicBook::doubleUpLoop() {
    enum { kPad, kBass, kArp, kLead, kAir };
    // The harmony often sits for two bars. Each half ends on E major (G#3+B3+E4 over 28), whose G#
    // leads back to the A minor that follows, at the end into the next pass.
    static const Progression chords = {{{"A3+C4+E4", 33},
                                        {"A3+C4+E4", 33},
                                        {"A3+C4+F4", 29},
                                        {"A3+C4+F4", 29},
                                        {"G3+C4+E4", 36},
                                        {"G3+C4+E4", 36},
                                        {"G3+B3+D4", 31},
                                        {"G#3+B3+E4", 28},
                                        {"A3+C4+E4", 33},
                                        {"A3+C4+E4", 33},
                                        {"A3+C4+F4", 29},
                                        {"A3+C4+F4", 29},
                                        {"A3+D4+F4", 38},
                                        {"A3+D4+F4", 38},
                                        {"A3+C4+F4", 29},
                                        {"G#3+B3+E4", 28}}};
    static const Melody tune = {"A4:.75 C5:.75 E5:.5 D5:1 C5:1", "B4:.5 C5:.5 A4:3",
                                "A4:.75 C5:.75 F5:.5 E5:1 C5:1", "D5:.5 C5:.5 A4:3",
                                "G4:.75 C5:.75 E5:.5 G5:1 E5:1", "D5:.5 E5:.5 C5:3",
                                "B4:.75 D5:.75 G5:.5 F5:1 D5:1", "E5:.5 D5:.5 B4:1 G#4:2",
                                "A4:.75 C5:.75 E5:.5 D5:1 C5:1", "B4:.5 C5:.5 A4:3",
                                "A4:.75 C5:.75 F5:.5 E5:1 C5:1", "D5:.5 C5:.5 A4:3",
                                "A4:.75 D5:.75 F5:.5 A5:1 F5:1", "E5:.5 D5:.5 A4:3",
                                "C5:.75 F5:.75 A5:.5 G5:1 F5:1", "E5:1 D5:.5 B4:.5 G#4:2"};
    return looped(
        126.0,
        [](MidiScore& s) {
            s.patch(kPad, kPolySynth, 92, 64, 70);
            s.patch(kBass, kSynthBass, 84, 64, 10);
            s.patch(kArp, kSquareLead, 64, 90, 60);
            s.patch(kLead, kSawLead, 96, 52, 60);
            s.patch(kAir, kAtmosphere, 60, 64, 100);
            s.patch(kD, kElectronicKit, 96, 64, 20);
        },
        [](MidiScore& s, double at) {
            // Sixteen steps with the second sixteenth of every beat left out. The loop reads the
            // characters itself instead of calling drums, because the bass has to vary pitch and
            // velocity by step.
            static constexpr char kPulse[] = "x.xxx.xxx.xxx.xx";
            static constexpr int kArpOrder[] = {0, 1, 2, 1};
            for (int bar = 0; bar < kBarsPerLoop; ++bar) {
                const double t = at + bar * kBar;
                const std::vector<int> v = notesOf(chords[bar].voicing);
                const int root = chords[bar].root;
                s.chord(kPad, t, 3.95, v, 58);
                for (int k = 0; k < 16; ++k) {
                    if (kPulse[k] == 'x') {
                        // Steps 6 and 14, the last off-beats of each half bar, jump an octave;
                        // both are sounding steps in kPulse.
                        s.note(kBass, t + 0.25 * k, 0.22, k % 8 == 6 ? root + 12 : root,
                               k % 4 == 0 ? 100 : 78);
                    }
                    // Outside the test, so the arpeggio also fills the steps where the bass rests.
                    s.note(kArp, t + 0.25 * k, 0.2,
                           v[static_cast<std::size_t>(kArpOrder[k % 4])] + 12,
                           k % 4 == 0 ? 64 : 48);
                }
                s.drums(t, 0.25, kKick, "x...x...x...x...");
                s.drums(t, 0.25, kClap, "....x.......x...");
                s.drums(t, 0.25, kClosedHat, "oxoxoxoxoxoxoxox");
                s.drums(t, 0.25, kOpenHat, "..o...o...o...o.");
                if (bar % 8 == 0) {
                    s.note(kD, t, 1.0, kCrash, 88);
                    // Held for 7.9 beats, almost two bars, over the two A minor bars that open
                    // each half; E belongs to that chord.
                    s.note(kAir, t, 7.9, MidiScore::pitch("E5"), 60);
                }
            }
            playMelody(s, kLead, at, tune, 82, 0.85);
        });
}

// --- jingles ------------------------------------------------------------------------------

MidiScore MusicBook::positiveJingle() {
    enum { kLead, kBrass, kGlock, kTimp };
    // The three half-beat pickups take 1.5 beats, and the top note, the brass chord, the timpani,
    // the crash and the glockenspiel run all start there. Changing the pickups means moving each
    // start of 1.5 below.
    MidiScore s(160.0);
    s.patch(kLead, kTrumpet, 110, 64, 50);
    s.patch(kBrass, kBrassSection, 100, 54, 50);
    s.patch(kGlock, kGlockenspiel, 90, 84, 70);
    s.patch(kTimp, kTimpani, 100, 60, 50);
    s.patch(kD, kOrchestraKit, 100, 64, 40);
    s.line(kLead, 0, "G4:.5 C5:.5 E5:.5 G5:2", 104, 0.9);
    s.chord(kBrass, 1.5, 2.0, {60, 64, 67, 72}, 96);
    s.line(kGlock, 1.5, "C6:.25 E6:.25 G6:.25 C7:1.5", 84, 1.0);
    s.note(kTimp, 1.5, 1.0, MidiScore::pitch("C3"), 110);
    s.note(kD, 1.5, 1.0, kCrash, 90);
    // At 160 beats per minute 8 beats last 3 s; the last written note stops at beat 3.75, so the
    // rest is room for the decay.
    s.end(8.0);
    return s;
}

MidiScore MusicBook::biggerJingle() {
    enum { kLead, kBrass, kStrings, kTimp, kGlock };
    MidiScore s(132.0);
    s.patch(kLead, kTrumpet, 112, 64, 50);
    s.patch(kBrass, kBrassSection, 100, 50, 50);
    s.patch(kStrings, kStrings, 92, 80, 60);
    s.patch(kTimp, kTimpani, 104, 60, 50);
    s.patch(kGlock, kGlockenspiel, 84, 88, 70);
    s.patch(kD, kOrchestraKit, 100, 64, 40);
    // .333 twice and .334 make exactly one beat, so the D5 starts at beat 1 with the first chord
    // and crash. The bar mark is for reading only.
    s.line(kLead, 0, "A4:.333 A4:.333 A4:.334 D5:1 F#5:.5 A5:1.5 | G5:.5 B5:.5 A5:.5 C#6:.5 D6!:3",
           100, 0.92);
    s.chord(kBrass, 1, 2.0, {62, 66, 69}, 92);
    s.chord(kBrass, 4, 0.45, {62, 67, 71}, 90);
    s.chord(kBrass, 4.5, 0.45, {64, 69, 73}, 92);
    s.chord(kBrass, 5, 3.0, {62, 66, 69, 74}, 104);
    s.line(kStrings, 3, "D5:.125 E5:.125 F#5:.125 G5:.125 A5:.125 B5:.125 C#6:.125 D6:.125", 80,
           1.0);
    s.chord(kStrings, 5, 3.0, {74, 78, 81, 86}, 92);
    s.note(kTimp, 1, 0.9, MidiScore::pitch("D3"), 110);
    s.note(kTimp, 4, 0.9, MidiScore::pitch("A2"), 100);
    roll(s, kTimp, MidiScore::pitch("D3"), 5, 0.125, 16, 110, 60);
    // Sixteen strokes of 0.125 fill beats 3 to 5; the last, at 4.875 and full strength, runs into
    // the crash.
    roll(s, kD, kSnare, 3, 0.125, 16, 50, 112);
    s.note(kD, 1, 1.0, kCrash, 96);
    s.note(kD, 5, 1.0, kCrash, 118);
    s.note(kD, 5, 1.0, kKick, 118);
    s.line(kGlock, 5, "D6:.25 F#6:.25 A6:.25 D7:2", 80, 1.0);
    s.end(12.0);
    return s;
}

MidiScore MusicBook::biggestJingle() {
    enum { kLead, kBrass, kTremolo, kStrings, kTimp, kVoices, kGlock, kBells };
    MidiScore s(126.0);
    s.patch(kLead, kTrumpet, 116, 64, 50);
    s.patch(kBrass, kBrassSection, 104, 48, 50);
    s.patch(kTremolo, kTremoloStrings, 100, 76, 60);
    s.patch(kStrings, kStrings, 96, 84, 60);
    s.patch(kTimp, kTimpani, 108, 60, 50);
    s.patch(kVoices, kChoir, 90, 64, 90);
    s.patch(kGlock, kGlockenspiel, 84, 92, 80);
    s.patch(kBells, kTubularBells, 80, 36, 90);
    s.patch(kD, kOrchestraKit, 104, 64, 40);
    // Two beats of swelling roll, then the fanfare.
    s.chord(kTremolo, 0, 2.0, {58, 63, 67}, 96);
    // The chord and the swell share the first two beats: expression climbs from 30 to 127, while
    // both rolls below grow towards the same point. Because expression stays at 127 afterwards, a
    // later note on this channel would start loud.
    swell(s, kTremolo, 0, 2, 30, 127);
    roll(s, kTimp, MidiScore::pitch("Bb2"), 0, 0.125, 16, 40, 112);
    roll(s, kD, kSnare, 0, 0.125, 16, 36, 110);
    // Starting at 2, the pickup triplet fills one beat and the marked notes land on 3 and 9, where
    // the crashes are. The '!' adds 22 to 102, giving 124, still under the limit of 127.
    s.line(kLead, 2,
           "Bb4:.333 Bb4:.333 Bb4:.334 | Eb5!:.5 G5:.5 Bb5:1 | Ab5:.5 C6:.5 Bb5:.5 G5:.5 |"
           " Ab5:.5 Bb5:.5 C6:.5 D6:.5 | Eb6!:4",
           102, 0.92);
    s.chord(kBrass, 3, 2.0, {63, 67, 70}, 100);
    s.chord(kBrass, 5, 1.0, {63, 68, 72}, 96);
    s.chord(kBrass, 6, 1.0, {67, 70, 75}, 96);
    s.chord(kBrass, 7, 1.0, {68, 72, 75}, 98);
    // B flat major, the chord that wants to resolve to the E flat on beat 9; the scale run below
    // fills the same beat with eight notes of 0.125.
    s.chord(kBrass, 8, 1.0, {65, 70, 74}, 102);
    s.chord(kBrass, 9, 4.0, {63, 67, 70, 75}, 112);
    s.line(kStrings, 8, "Bb4:.125 C5:.125 D5:.125 Eb5:.125 F5:.125 G5:.125 Ab5:.125 Bb5:.125", 86,
           1.0);
    s.chord(kStrings, 9, 4.0, {75, 79, 82, 87}, 100);
    s.chord(kVoices, 9, 4.0, {63, 67, 70, 75}, 96);
    s.note(kTimp, 3, 0.9, MidiScore::pitch("Eb3"), 112);
    s.note(kTimp, 5, 0.9, MidiScore::pitch("Ab2"), 100);
    s.note(kTimp, 8, 0.9, MidiScore::pitch("Bb2"), 104);
    roll(s, kTimp, MidiScore::pitch("Eb3"), 9, 0.125, 24, 118, 50);
    s.note(kD, 3, 1.0, kCrash, 104);
    s.note(kD, 3, 1.0, kKick, 110);
    s.note(kD, 9, 2.0, kCrash, 122);
    s.note(kD, 9, 2.0, kCrash2, 110);
    s.note(kD, 9, 1.0, kKick, 124);
    s.line(kGlock, 9, "Eb6:.25 G6:.25 Bb6:.25 Eb7:3", 84, 1.0);
    s.chord(kBells, 9, 4.0, {75, 82}, 90);
    // Four beats after the last note-off at 13, about 1.9 s at this tempo.
    s.end(17.0);
    return s;
}

MidiScore MusicBook::orchestralChance() {
    enum { kHit, kStrings, kBrass, kLead, kTimp };
    MidiScore s(120.0);
    s.patch(kHit, kOrchestraHit, 100, 64, 50);
    s.patch(kStrings, kStrings, 96, 80, 60);
    s.patch(kBrass, kBrassSection, 104, 50, 50);
    s.patch(kLead, kTrumpet, 108, 64, 50);
    s.patch(kTimp, kTimpani, 104, 60, 50);
    s.patch(kD, kOrchestraKit, 100, 64, 40);
    // G and D without a third, so the opening hit is neither major nor minor. The run that follows
    // has a B flat, and the brass chord on 1.5 answers with B natural (71), turning the arrival to
    // G major.
    s.chord(kHit, 0, 0.5, {55, 62, 67}, 112);
    s.note(kTimp, 0, 0.5, MidiScore::pitch("G2"), 118);
    s.line(kStrings, 0.5, "G4:.125 A4:.125 Bb4:.125 C5:.125 D5:.125 E5:.125 F#5:.125 G5:.125", 90,
           1.0);
    roll(s, kTimp, MidiScore::pitch("D3"), 0.5, 0.125, 8, 50, 100);
    s.line(kLead, 1, "D5:.5 G5!:2.5", 104, 0.95);
    s.chord(kBrass, 1.5, 2.5, {67, 71, 74, 79}, 108);
    s.chord(kStrings, 1.5, 2.5, {79, 83, 86, 91}, 96);
    s.note(kTimp, 1.5, 0.9, MidiScore::pitch("G2"), 120);
    s.note(kD, 1.5, 1.0, kCrash, 116);
    s.end(8.0);
    return s;
}

MidiScore MusicBook::jazzWin() {
    enum { kPiano, kSax, kBass };
    MidiScore s(140.0);
    s.patch(kPiano, kGrandPiano, 96, 50, 60);
    s.patch(kSax, kTenorSax, 108, 74, 60);
    s.patch(kBass, kAcousticBass, 108, 64, 30);
    s.patch(kD, kBrushKit, 96, 64, 40);
    // The phrase is a two-five-one in C: two beats of D minor, two of G, then C from beat 4. Piano
    // voicings omit the root (53, 57, 60, 64 is F, A, C, E) and count on the bass line below for
    // D, G and C.
    s.line(kSax, 0, "D5:.333 F5:.333 A5:.334 C6:.5 B5:.5 | G5:.5 F5:.5 E5:.5 D5:.5 | E5:.5 G5:2.5",
           96, 0.92);
    s.chord(kPiano, 0, 0.8, {53, 57, 60, 64}, 74);
    s.chord(kPiano, 1.5, 0.4, {53, 57, 60, 64}, 60);
    s.chord(kPiano, 2, 0.8, {53, 59, 64}, 72);
    s.chord(kPiano, 3.5, 0.4, {53, 59, 64}, 60);
    s.chord(kPiano, 4, 3.0, {52, 59, 62, 67}, 80);
    // .167, .167 and .166 add up to half a beat, which puts the held C7 on beat 5.
    s.line(kPiano, 4.5, "C6:.167 E6:.167 G6:.166 C7:2", 64, 1.0);
    s.line(kBass, 0, "D2:1 F2:1 G2:1 B1:1 C2:3", 96, 0.95);
    const double ride[] = {0, 1, 1 + 2.0 / 3, 2, 3, 3 + 2.0 / 3};
    for (double b : ride) {
        s.note(kD, b, 0.2, kRide, 72);
    }
    s.drums(0, 1.0, kSnare, ".o.o");
    s.note(kD, 4, 2.0, kCrash, 84);
    s.note(kD, 4, 0.5, kKick, 90);
    s.end(10.0);
    return s;
}

MidiScore MusicBook::gardenLanding() {
    enum { kBox, kBright, kVibes };
    MidiScore s(160.0);
    s.patch(kBox, kMusicBox, 110, 54, 70);
    s.patch(kBright, kCelesta, 76, 80, 80);
    s.patch(kVibes, kVibraphone, 80, 64, 70);
    // Both lines share one rhythm, the second an octave higher and softer, so it adds brightness
    // without being heard as a separate part. Keep their lengths equal, or the doubling falls
    // apart.
    s.line(kBox, 0, "G5:.25 B5:.25 D6:.25 G6:1.5", 100, 1.0);
    s.line(kBright, 0, "G6:.25 B6:.25 D7:.25 G7:1.5", 64, 1.0);
    s.chord(kVibes, 0, 1.5, {67, 71, 74}, 66);
    s.end(6.0);
    return s;
}

MidiScore MusicBook::harpCatch() {
    enum { kStrings, kBright };
    MidiScore s(120.0);
    s.patch(kStrings, kHarp, 116, 64, 80);
    s.patch(kBright, kCelesta, 64, 84, 90);
    // Five pitch classes, C D E G A, so the overlapping strings, each held 2.5 beats, blend
    // without semitone clashes.
    static const char* kRun[] = {"C4", "D4", "E4", "G4", "A4", "C5", "D5",
                                 "E5", "G5", "A5", "C6", "D6", "E6", "G6"};
    double at = 0.0;
    for (const char* n : kRun) {
        s.note(kStrings, at, 2.5, MidiScore::pitch(n), 90);
        // 0.125 is exact in binary, so after fourteen steps at is exactly 1.75, and the closing
        // chord falls one step after the last note.
        at += 0.125;
    }
    s.chord(kStrings, at, 2.5, {72, 76, 79, 84}, 100);
    s.line(kBright, at, "C7:2", 70, 1.0);
    s.end(at + 7.0);
    return s;
}

MidiScore MusicBook::noticeSoft() {
    enum { kGlass, kBright, kPad };
    MidiScore s(120.0);
    s.patch(kGlass, kCrystal, 96, 64, 90);
    s.patch(kBright, kCelesta, 96, 76, 90);
    s.patch(kPad, kSlowStrings, 80, 54, 90);
    // Six notes of .25 fall and climb back before the last E6 at 1.5, which ends at beat 3
    // together with the two held chords.
    s.line(kBright, 0, "E6:.25 B5:.25 G#5:.25 E5:.25 G#5:.25 B5:.25 E6:1.5", 88, 1.0);
    s.chord(kGlass, 0, 3.0, {83, 88}, 80);
    s.chord(kPad, 0, 3.0, {64, 71, 80}, 64);
    s.end(8.0);
    return s;
}

MidiScore MusicBook::noticeRising() {
    enum { kTremolo, kTimp, kHit, kBrass };
    MidiScore s(120.0);
    s.patch(kTremolo, kTremoloStrings, 110, 64, 60);
    s.patch(kTimp, kTimpani, 104, 60, 50);
    s.patch(kHit, kOrchestraHit, 96, 64, 60);
    s.patch(kBrass, kBrassSection, 100, 64, 60);
    // A and E only; the C sharp (73) is held back until the hit on beat 4, where the chord turns
    // major. The swell and the 32 strokes of the roll are timed to peak there.
    s.chord(kTremolo, 0, 4.0, {57, 64, 69}, 100);
    swell(s, kTremolo, 0, 4, 20, 127);
    roll(s, kTimp, MidiScore::pitch("A2"), 0, 0.125, 32, 30, 116);
    s.chord(kHit, 4, 0.5, {57, 64, 69, 73}, 116);
    s.chord(kBrass, 4, 1.5, {57, 64, 69, 73}, 110);
    s.note(kD, 4, 1.0, kCrash, 112);
    s.end(9.0);
    return s;
}

MidiScore MusicBook::noticeStrong() {
    enum { kHit, kBrass, kVoices, kTimp, kTremolo };
    MidiScore s(120.0);
    s.patch(kHit, kOrchestraHit, 104, 64, 60);
    s.patch(kBrass, kBrassSection, 108, 50, 60);
    s.patch(kVoices, kChoir, 100, 78, 90);
    s.patch(kTimp, kTimpani, 108, 60, 50);
    s.patch(kTremolo, kTremoloStrings, 96, 64, 60);
    s.patch(kD, kOrchestraKit, 104, 64, 40);
    s.chord(kHit, 0, 0.5, {50, 57, 62}, 124);
    s.chord(kBrass, 0, 3.0, {62, 66, 69, 74}, 114);
    // Expression is left alone for the first half beat so the attack is not held down; it then
    // drops to 70 and grows back to 127 by beat 3, when the chord ends.
    swell(s, kBrass, 0.5, 3, 70, 127);
    s.chord(kVoices, 0, 3.5, {62, 69, 74}, 100);
    s.chord(kTremolo, 0, 3.5, {74, 78, 81}, 90);
    // The reverse of a build-up: the impact is at beat 0, and the drum fades from 120 to 70 across
    // 24 strokes, three beats.
    roll(s, kTimp, MidiScore::pitch("D3"), 0, 0.125, 24, 120, 70);
    s.note(kD, 0, 2.0, kChina, 118);
    s.note(kD, 0, 2.0, kCrash, 110);
    s.end(9.0);
    return s;
}

}  // namespace nf::sound
