/*
 * Composes the game's sound effects from synthesized voices, without recordings. Each effect
 * builds a ToneKit from a seed, mixes its voices into an initially empty buffer at chosen times,
 * gains and pans, and usually finishes with one reverb over the whole mix. The functions named as
 * layers return their mix without reverb, so that an effect built on one can add its own voices
 * first and apply the reverb once. Times are in seconds and pitches in Hz, mostly converted from
 * note numbers by hz.
 */
#include "effect_book.h"

#include <cmath>
#include <vector>

#include "reverb.h"
#include "tone_kit.h"

namespace nf::sound {

namespace {

using Wave = ToneKit::Wave;

// Note frequencies the effects use (equal temperament, A4 = 440 Hz).
double hz(int midi) {
    // Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 and kC5 about 523.3.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}
// MIDI note numbers; the same letter one octave up is 12 more.
constexpr int kC5 = 72;
constexpr int kE5 = 76;
constexpr int kG5 = 79;
constexpr int kB5 = 83;
constexpr int kC6 = 84;
constexpr int kE6 = 88;
constexpr int kG6 = 91;
constexpr int kA6 = 93;
constexpr int kB6 = 95;
constexpr int kC7 = 96;
constexpr int kE7 = 100;
constexpr int kG7 = 103;
// The pentatonic steps the glitter picks from.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

// Takes the start in seconds and converts it to frames, so callers do not depend on the sample
// rate.
void place(SampleBuffer& out, const std::vector<float>& voice, double at, float gain,
           float pan = 0.0F) {
    out.mixMono(voice, SampleBuffer::framesOf(at), gain, pan);
}

// Draws the step first and the octave second. A draw of 0.62 gives step 3, so with low = 96 and
// octave 1 the note is 96 + 7 + 12 = 115. The remainders keep a draw of exactly 1.0 inside the
// table; octaves must be at least 1.
int pentatonicNote(ToneKit& kit, int low, int octaves) {
    const int step = static_cast<int>(kit.random() * 5.0) % 5;
    const int octave = static_cast<int>(kit.random() * octaves) % octaves;
    return low + kPentatonic[step] + 12 * octave;
}

}  // namespace

// Two notes a fifth apart, E6 and then B6 after 60 ms, each made of two voices mixed at the same
// start time.
SampleBuffer EffectBook::menuConfirm() {
    ToneKit kit(11);
    SampleBuffer out;
    place(out, kit.tone(Wave::SoftSquare, hz(kE6), hz(kE6), 0.07, 0.002, 0.05), 0.0, 0.35F);
    place(out, kit.tone(Wave::Sine, hz(kE6), hz(kE6), 0.07, 0.002, 0.05), 0.0, 0.5F);
    place(out, kit.tone(Wave::SoftSquare, hz(kB6), hz(kB6), 0.18, 0.002, 0.07), 0.06, 0.32F);
    place(out, kit.chime(hz(kB6), 0.3, 0.3), 0.06, 0.4F);
    // The reverb comes after the last voice; anything placed later would stay dry beside the rest.
    Reverb::apply(out, 0.25, 0.5, 0.18F);
    return out;
}

// The reverse of the confirm sound: a fifth down, from B5 to E5.
SampleBuffer EffectBook::menuCancel() {
    ToneKit kit(12);
    SampleBuffer out;
    place(out, kit.tone(Wave::Triangle, hz(kB5), hz(kB5), 0.07, 0.002, 0.05), 0.0, 0.6F);
    place(out, kit.tone(Wave::Triangle, hz(kE5), hz(kE5) * 0.97, 0.2, 0.002, 0.08), 0.07, 0.6F);
    Reverb::apply(out, 0.25, 0.6, 0.15F);
    return out;
}

SampleBuffer EffectBook::menuWhirl() {
    ToneKit kit(13);
    SampleBuffer out;
    place(out, kit.noise(400, 5000, 2.0, 0.55, 0.35, 0.25), 0.0, 0.6F);
    // This voice and the next are a fifth apart and use opposite pans; both pair a note with the
    // one two octaves higher.
    place(out, kit.tone(Wave::Triangle, hz(kC5), hz(kC7), 0.5, 0.3, 0.3), 0.0, 0.25F, -0.3F);
    place(out, kit.tone(Wave::Triangle, hz(kG5), hz(kG7), 0.5, 0.3, 0.3), 0.0, 0.18F, 0.3F);
    const int top[] = {kC7, kE7, kG7};
    // The chimes start at 0.45, 0.50 and 0.55 s with pans -0.4, 0 and 0.4.
    for (int i = 0; i < 3; ++i) {
        place(out, kit.chime(hz(top[i]), 0.45, 0.4), 0.45 + 0.05 * i, 0.3F,
              -0.4F + 0.4F * static_cast<float>(i));
    }
    Reverb::apply(out, 0.45, 0.4, 0.25F);
    return out;
}

SampleBuffer EffectBook::spinStart() {
    ToneKit kit(14);
    SampleBuffer out;
    place(out, kit.noise(3200, 2400, 3.0, 0.03, 0.001, 0.008), 0.0, 0.9F);  // the catch
    place(out, kit.drop(190, 62, 0.18, 0.05), 0.0, 0.8F);                   // the clunk
    place(out, kit.noise(300, 3000, 1.5, 0.3, 0.18, 0.08), 0.03, 0.45F);    // the reels set off
    place(out, kit.tone(Wave::Sine, hz(kG5), hz(kC7), 0.2, 0.12, 0.06), 0.06, 0.22F);
    Reverb::apply(out, 0.2, 0.5, 0.12F);
    return out;
}

// Left without reverb, so no tail is added to the tick.
SampleBuffer EffectBook::countTick() {
    ToneKit kit(15);
    SampleBuffer out;
    place(out, kit.chime(hz(kE7), 0.07, 0.25), 0.0, 0.7F);
    place(out, kit.noise(6000, 6000, 2.0, 0.012, 0.001, 0.003), 0.0, 0.5F);
    return out;
}

// Scatters count chimes over a bed of faint noise. For draws from 0 to 1 the chimes start within
// the first 70 % of seconds, on notes 96 to 117, with gains 0.15 to 0.35 and pans within 0.8 of
// the centre. A count of 0 leaves only the noise.
SampleBuffer EffectBook::sparkleLayer(double seconds, int count, unsigned seed) {
    ToneKit kit(seed);
    SampleBuffer out;
    for (int i = 0; i < count; ++i) {
        // The draws come from one sequence, so reordering these lines hands their values to other
        // parameters and changes the sound.
        const double at = seconds * 0.7 * kit.random();
        const int note = pentatonicNote(kit, kC7, 2);
        const auto pan = static_cast<float>(kit.random() * 1.6 - 0.8);
        const auto gain = static_cast<float>(0.15 + 0.2 * kit.random());
        place(out, kit.chime(hz(note), 0.25 + 0.3 * kit.random(), 0.35), at, gain, pan);
    }
    place(out, kit.noise(9000, 11000, 1.0, seconds * 0.8, seconds * 0.1, seconds * 0.25), 0.0,
          0.05F);
    return out;
}

SampleBuffer EffectBook::payoutSparkle() {
    // Short, because the count-up plays it again as soon as it ends.
    SampleBuffer out = sparkleLayer(0.45, 9, 16);
    ToneKit kit(17);
    // The scattered chimes may all start late, so this one gives every repeat a note at its very
    // beginning.
    place(out, kit.chime(hz(kC7), 0.35, 0.4), 0.0, 0.4F);
    Reverb::apply(out, 0.15, 0.4, 0.12F);
    return out;
}

// All three voices start together, so the drop, the noise and the chime are heard as one blow.
SampleBuffer EffectBook::hitPunch() {
    ToneKit kit(18);
    SampleBuffer out;
    place(out, kit.drop(240, 75, 0.3, 0.08), 0.0, 0.9F);
    place(out, kit.noise(1800, 300, 0.8, 0.2, 0.001, 0.04), 0.0, 0.7F);
    place(out, kit.chime(hz(kA6), 0.3, 0.4), 0.0, 0.25F);
    Reverb::apply(out, 0.3, 0.5, 0.15F);
    return out;
}

SampleBuffer EffectBook::hitDing() {
    ToneKit kit(19);
    SampleBuffer out;
    place(out, kit.chime(hz(kG6), 0.7, 0.6), 0.0, 0.6F, -0.15F);
    // Enters 35 ms after the first chime, a fourth higher and on the opposite pan.
    place(out, kit.chime(hz(kC7), 0.6, 0.5), 0.035, 0.5F, 0.15F);
    place(out, kit.drop(160, 90, 0.08, 0.025), 0.0, 0.3F);
    Reverb::apply(out, 0.4, 0.4, 0.22F);
    return out;
}

SampleBuffer EffectBook::hitStar() {
    ToneKit kit(20);
    SampleBuffer out;
    place(out, kit.bell(hz(kA6), 1.0, 2.0), 0.0, 0.5F);
    place(out, kit.chime(hz(kE7), 0.8, 0.5), 0.0, 0.35F, 0.3F);
    // The top C lies an octave above kC7, beyond the named notes. The run starts at 0.05 s and
    // steps by 40 ms, so its last note enters at 0.17 s.
    const int run[] = {kC7, kE7, kG7, kC7 + 12};
    for (int i = 0; i < 4; ++i) {
        place(out, kit.chime(hz(run[i]), 0.35, 0.3), 0.05 + 0.04 * i, 0.22F,
              -0.3F + 0.2F * static_cast<float>(i));
    }
    Reverb::apply(out, 0.5, 0.3, 0.25F);
    return out;
}

SampleBuffer EffectBook::hitCashBell() {
    ToneKit kit(21);
    SampleBuffer out;
    place(out, kit.bell(hz(kE6), 1.1, 1.6), 0.0, 0.5F, -0.1F);
    place(out, kit.bell(hz(kB6), 1.0, 1.6), 0.07, 0.45F, 0.1F);
    // A shower of 14 short chimes at unpitched frequencies between 3000 and 6000 Hz, starting from
    // 0.05 to 0.45 s, over the two bells.
    for (int i = 0; i < 14; ++i) {
        const double at = 0.05 + 0.4 * kit.random();
        place(out, kit.chime(3000 + 3000 * kit.random(), 0.12, 0.2), at, 0.18F,
              static_cast<float>(kit.random() * 1.4 - 0.7));
    }
    Reverb::apply(out, 0.4, 0.4, 0.2F);
    return out;
}

// Climbs C6, G6, C7 at 70 ms steps; each chime is doubled by a short, quieter square tone at the
// same pitch.
SampleBuffer EffectBook::duelWin() {
    ToneKit kit(22);
    SampleBuffer out;
    const int notes[] = {kC6, kG6, kC7};
    for (int i = 0; i < 3; ++i) {
        place(out, kit.chime(hz(notes[i]), 0.5, 0.45), 0.07 * i, 0.45F,
              -0.2F + 0.2F * static_cast<float>(i));
        place(out, kit.tone(Wave::SoftSquare, hz(notes[i]), hz(notes[i]), 0.08, 0.002, 0.05),
              0.07 * i, 0.12F);
    }
    Reverb::apply(out, 0.35, 0.4, 0.2F);
    return out;
}

// The same G5 twice, 150 ms apart, with a chime an octave above: the pitch neither rises as in a
// win nor falls as in a loss.
SampleBuffer EffectBook::duelDraw() {
    ToneKit kit(23);
    SampleBuffer out;
    for (int i = 0; i < 2; ++i) {
        place(out, kit.tone(Wave::Triangle, hz(kG5), hz(kG5), 0.12, 0.003, 0.08), 0.15 * i, 0.6F);
        place(out, kit.chime(hz(kG5 + 12), 0.25, 0.2), 0.15 * i, 0.2F);
    }
    Reverb::apply(out, 0.3, 0.5, 0.18F);
    return out;
}

SampleBuffer EffectBook::duelLose() {
    ToneKit kit(24);
    SampleBuffer out;
    place(out, kit.noise(900, 700, 2.5, 0.05, 0.001, 0.012), 0.0, 0.8F);  // the knock of wood
    place(out, kit.drop(300, 88, 0.3, 0.07), 0.0, 0.8F);
    // Notes 67 and 60 are G4 and C4, a fifth apart and below the named constants.
    place(out, kit.tone(Wave::Triangle, hz(67), hz(60), 0.3, 0.004, 0.12), 0.02, 0.35F);
    Reverb::apply(out, 0.25, 0.6, 0.12F);
    return out;
}

SampleBuffer EffectBook::lightStep() {
    ToneKit kit(25);
    SampleBuffer out;
    place(out, kit.chime(1250, 0.08, 0.2), 0.0, 0.7F);
    // 1875 Hz is 1.5 times the chime's 1250 Hz, a fifth above it.
    place(out, kit.tone(Wave::Sine, 1875, 1875, 0.03, 0.001, 0.01), 0.0, 0.3F);
    return out;
}

// The formulas count from kind 5, which gives 3 notes, no lift and 19 wing beats a second. Kind 7
// gives 4 notes lifted by 4 semitones, and kind 9 gives 5 notes lifted by 8. Integer division adds
// a note only at every second kind.
SampleBuffer EffectBook::flutter(int kind) {
    ToneKit kit(static_cast<std::uint32_t>(30 + kind));
    SampleBuffer out;
    const int lift = (kind - 5) * 2;  // rarer butterflies sing higher and longer
    const int notes = 3 + (kind - 5) / 2;
    const double wings = 14.0 + kind;  // wing beats per second
    std::vector<float> beat =
        kit.noise(2500 + 300 * kind, 4000 + 300 * kind, 1.2, 0.35 + 0.05 * kind, 0.02, 0.15);
    for (std::size_t i = 0; i < beat.size(); ++i) {
        const double t = static_cast<double>(i) / SampleBuffer::kRate;
        // The factor swings between 0 and 1, so the noise pulses wings times a second without
        // changing sign.
        beat[i] *= static_cast<float>(0.5 + 0.5 * std::sin(2.0 * 3.14159265 * wings * t));
    }
    place(out, beat, 0.0, 0.35F);
    for (int i = 0; i < notes; ++i) {
        // For kind 7 the notes are 88, 90, 92 and 95. From the sixth note on, i / 5 moves the
        // scale up an octave, so the table index stays in range.
        const int note = kC6 + lift + kPentatonic[i % 5] + 12 * (i / 5);
        place(out, kit.chime(hz(note), 0.45, 0.4), 0.05 * i, 0.4F,
              -0.5F + static_cast<float>(i) / static_cast<float>(notes));
    }
    Reverb::apply(out, 0.45, 0.3, 0.25F);
    return out;
}

// The two saw voices differ slightly in frequency, 110 against 111.5 Hz and 880 against 893 Hz, so
// they beat against each other, and their opposite pans spread them out.
SampleBuffer EffectBook::riserLayer(double seconds) {
    ToneKit kit(40);
    SampleBuffer out;
    place(out, kit.noise(200, 6000, 1.5, seconds, seconds * 0.95, 10.0), 0.0, 0.8F);
    place(out, kit.tone(Wave::Saw, 110, 880, seconds, seconds * 0.95, 10.0), 0.0, 0.18F, -0.3F);
    place(out, kit.tone(Wave::Saw, 111.5, 893, seconds, seconds * 0.95, 10.0), 0.0, 0.18F, 0.3F);
    return out;
}

SampleBuffer EffectBook::buildUpExplosion() {
    // Shared by the rise, the pulses and the blast; changing it moves them together.
    constexpr double kRise = 1.6;
    ToneKit kit(41);
    SampleBuffer out = riserLayer(kRise);
    // Snare-like pulses speeding up under the rise.
    double at = 0.0;
    double gap = 0.2;
    // Pulses fall at 0, 0.2, 0.364 and 0.498 s and so on, each gap 0.82 times the last, and stop
    // 50 ms short of the blast. Their gain grows with time, reaching 0.3 halfway.
    while (at < kRise - 0.05) {
        place(out, kit.noise(1800, 1500, 1.0, 0.05, 0.001, 0.015), at,
              static_cast<float>(0.1 + 0.4 * at / kRise));
        at += gap;
        // The floor is needed for the loop to end: shrinking without it, the gaps would add up to
        // only 0.2 / 0.18 = 1.11 s, short of the 1.55 s limit.
        gap = std::max(0.04, gap * 0.82);
    }
    // The blast: a wide burst darkening as it fades, a sub drop and crackle.
    place(out, kit.noise(4000, 180, 0.6, 2.2, 0.002, 0.45), kRise, 1.0F);
    place(out, kit.drop(130, 32, 2.0, 0.6), kRise, 1.0F);
    for (int i = 0; i < 40; ++i) {
        // Multiplying two draws crowds the crackles towards the start of the blast. For draws up
        // to 1, t stays within 1.4, where the gain below reaches zero, so it does not turn
        // negative.
        const double t = kit.random() * kit.random() * 1.4;
        place(out, kit.noise(2000 + 3000 * kit.random(), 1500, 2.0, 0.03, 0.001, 0.006), kRise + t,
              static_cast<float>(0.3 * (1.0 - t / 1.4)),
              static_cast<float>(kit.random() * 1.6 - 0.8));
    }
    Reverb::apply(out, 0.7, 0.5, 0.3F);
    return out;
}

SampleBuffer EffectBook::jackpotBell() {
    constexpr double kRinging = 2.2;
    constexpr double kStrikesPerSecond = 16.0;
    ToneKit kit(42);
    SampleBuffer out;
    // 2.2 * 16 = 35.2 is cut to 35 strikes, the last at 34 / 16 = 2.125 s, just before the closing
    // pair.
    const int strikes = static_cast<int>(kRinging * kStrikesPerSecond);
    for (int i = 0; i < strikes; ++i) {
        // Two bells struck in turn by one hammer, the classic casino alarm.
        const bool high = i % 2 == 1;
        const double f = high ? 1568.0 : 1244.5;
        // The constant is a double, so the start time keeps its fraction: strike 3 falls at 0.1875
        // s.
        place(out, kit.bell(f, 0.35, 1.2), i / kStrikesPerSecond, 0.4F, high ? 0.25F : -0.25F);
    }
    // The closing pair uses the same two pitches and pans but asks for 1.8 s instead of 0.35, so
    // the alarm rings out rather than stopping dead.
    place(out, kit.bell(1244.5, 1.8, 1.0), kRinging, 0.5F, -0.25F);
    place(out, kit.bell(1568.0, 1.8, 1.0), kRinging + 0.03, 0.45F, 0.25F);
    Reverb::apply(out, 0.5, 0.4, 0.22F);
    return out;
}

// The bells at 98 and 147 Hz are a fifth apart. No reverb is applied here, so whoever mixes the
// layer in must add any that is wanted.
SampleBuffer EffectBook::gongLayer() {
    ToneKit kit(43);
    SampleBuffer out;
    place(out, kit.bell(98.0, 3.0, 3.0), 0.0, 0.6F);
    place(out, kit.bell(147.0, 2.6, 2.0), 0.0, 0.3F);
    place(out, kit.noise(1500, 600, 0.7, 1.5, 0.01, 0.5), 0.0, 0.25F);
    return out;
}

}  // namespace nf::sound
