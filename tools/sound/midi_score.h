#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace nf::sound {

// A piece of music as General MIDI events placed in beats (quarter notes), written out as a
// standard MIDI file for the soundfont renderer. Channels 0..15 with 9 the drum kit; all
// parts share one track and the tempo is fixed for the whole piece. `end` marks how long the file
// lasts, so the renderer keeps going through the release and reverb of the last notes.
class MidiScore {
  public:
    static constexpr int kTicksPerBeat = 480;
    static constexpr int kDrums = 9;

    explicit MidiScore(double bpm) : bpm_(bpm) {}

    double bpm() const { return bpm_; }
    double secondsPerBeat() const { return 60.0 / bpm_; }

    // Chooses the instrument (General MIDI program 0..127) and mix of a channel.
    void patch(int channel, int program, int volume, int pan, int reverb = 40);
    void note(int channel, double beat, double length, int pitch, int velocity);
    void chord(int channel, double beat, double length, std::initializer_list<int> pitches,
               int velocity);
    void chord(int channel, double beat, double length, const std::vector<int>& pitches,
               int velocity);
    // A controller change (e.g. 11 expression, 64 sustain) on a channel at a beat.
    void controller(int channel, double beat, int number, int value);
    // A drum line of one sound: one character per step of `stepBeats`, starting at `beat`;
    // 'X' accented, 'x' normal, 'o' soft, anything else a rest.
    void drums(double beat, double stepBeats, int sound, const std::string& pattern);
    // A phrase in the score notation: tokens `NOTE:BEATS` in order, NOTE a pitch name (C4 is
    // middle C, sharps '#', flats 'b'), several joined by '+' for a chord, 'r' for a rest and a
    // trailing '!' for an accent; '|' marks bars and is skipped. Each note sounds for `gate` of
    // its length. Returns the beats the phrase takes.
    double line(int channel, double beat, const std::string& text, int velocity,
                double gate = 0.92);
    // "C4", "F#5", "Bb2" -> MIDI note number.
    static int pitch(const std::string& name);
    void end(double beat);

    double lengthBeats() const { return endBeat_; }
    void write(const std::filesystem::path& path) const;

  private:
    struct Event {
        std::uint32_t tick;
        int order;  // note-offs before note-ons at the same tick, setup first of all
        std::vector<std::uint8_t> bytes;
    };

    std::uint32_t tickOf(double beat) const;
    void add(double beat, int order, std::vector<std::uint8_t> bytes);

    double bpm_;
    double endBeat_ = 0.0;
    std::vector<Event> events_;
};

}  // namespace nf::sound
