/*
 * Collects MIDI messages in whatever order they are asked for and turns them into a file at the
 * end. Notes, drum patterns, text phrases and controllers all come down to add, which stores a
 * tick, a rank and the raw bytes. write sorts a copy by tick and rank and encodes the gaps between
 * events, while endBeat_ tracks how far the piece reaches.
 */
#include "midi_score.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace nf::sound {

namespace {

// Rank among events on one tick. Setup goes first so a new program or controller value already
// holds for the notes there; releases precede strikes, or a repeated pitch would be cut by the end
// of its predecessor.
constexpr int kOrderSetup = 0;
constexpr int kOrderOff = 1;
constexpr int kOrderOn = 2;

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

// Seven bits per byte, high bit set on all but the last: 480 splits into 96 and 3 and is written
// 0x83 0x60. The do-while gives zero its one byte, and five groups hold any 32-bit value.
void putVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n-- > 0) {
        out.push_back(static_cast<std::uint8_t>(groups[n] | (n > 0 ? 0x80 : 0x00)));
    }
}

// A data byte with its top bit set would be read as a status byte, hence the clamp.
std::uint8_t data7(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 127));
}

}  // namespace

std::uint32_t MidiScore::tickOf(double beat) const {
    return static_cast<std::uint32_t>(std::lround(std::max(0.0, beat) * kTicksPerBeat));
}

void MidiScore::add(double beat, int order, std::vector<std::uint8_t> bytes) {
    events_.push_back({tickOf(beat), order, std::move(bytes)});
}

void MidiScore::patch(int channel, int program, int volume, int pan, int reverb) {
    const auto ch = static_cast<std::uint8_t>(channel & 0x0F);
    add(0.0, kOrderSetup, {static_cast<std::uint8_t>(0xC0 | ch), data7(program)});
    add(0.0, kOrderSetup, {static_cast<std::uint8_t>(0xB0 | ch), 7, data7(volume)});
    add(0.0, kOrderSetup, {static_cast<std::uint8_t>(0xB0 | ch), 10, data7(pan)});
    add(0.0, kOrderSetup, {static_cast<std::uint8_t>(0xB0 | ch), 91, data7(reverb)});
    add(0.0, kOrderSetup, {static_cast<std::uint8_t>(0xB0 | ch), 93, 0});
}

void MidiScore::note(int channel, double beat, double length, int pitch, int velocity) {
    const auto ch = static_cast<std::uint8_t>(channel & 0x0F);
    // Velocity is kept at 1 or more because a note-on with velocity 0 counts as a release.
    add(beat, kOrderOn,
        {static_cast<std::uint8_t>(0x90 | ch), data7(pitch), data7(std::max(1, velocity))});
    add(beat + length, kOrderOff, {static_cast<std::uint8_t>(0x80 | ch), data7(pitch), 0});
    endBeat_ = std::max(endBeat_, beat + length);
}

void MidiScore::chord(int channel, double beat, double length, std::initializer_list<int> pitches,
                      int velocity) {
    for (int p : pitches) {
        note(channel, beat, length, p, velocity);
    }
}

void MidiScore::chord(int channel, double beat, double length, const std::vector<int>& pitches,
                      int velocity) {
    for (int p : pitches) {
        note(channel, beat, length, p, velocity);
    }
}

void MidiScore::controller(int channel, double beat, int number, int value) {
    const auto ch = static_cast<std::uint8_t>(channel & 0x0F);
    add(beat, kOrderSetup, {static_cast<std::uint8_t>(0xB0 | ch), data7(number), data7(value)});
}

// Each hit lasts half a step: ".o.o" with a step of 1 sounds 1 and 3 beats after the start, for
// half a beat.
void MidiScore::drums(double beat, double stepBeats, int sound, const std::string& pattern) {
    constexpr int kAccent = 118;
    constexpr int kNormal = 92;
    constexpr int kSoft = 60;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const int velocity = c == 'X' ? kAccent : c == 'x' ? kNormal : c == 'o' ? kSoft : 0;
        if (velocity > 0) {
            note(kDrums, beat + static_cast<double>(i) * stepBeats, stepBeats * 0.5, sound,
                 velocity);
        }
    }
}

// Octaves turn at C: C4 is 0 + 5 * 12 = 60 and Bb2 is 11 - 1 + 3 * 12 = 46. A name without an
// octave number makes stoi throw.
int MidiScore::pitch(const std::string& name) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::runtime_error("bad pitch name: " + name);
    }
    int value = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    while (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        value += name[at] == '#' ? 1 : -1;
        ++at;
    }
    const int octave = std::stoi(name.substr(at));
    return value + (octave + 1) * 12;
}

double MidiScore::line(int channel, double beat, const std::string& text, int velocity,
                       double gate) {
    constexpr int kAccent = 22;
    double at = beat;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t startTok = text.find_first_not_of(" \n\t", pos);
        if (startTok == std::string::npos) {
            break;
        }
        const std::size_t endTok = std::min(text.find_first_of(" \n\t", startTok), text.size());
        const std::string token = text.substr(startTok, endTok - startTok);
        pos = endTok;
        if (token == "|") {
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            throw std::runtime_error("score token without length: " + token);
        }
        std::string notes = token.substr(0, colon);
        const double length = std::stod(token.substr(colon + 1));
        int v = velocity;
        if (!notes.empty() && notes.back() == '!') {
            notes.pop_back();
            v += kAccent;
        }
        if (notes != "r") {
            std::size_t from = 0;
            // The <= lets a last or only name through: from ends at size + 1. An empty name
            // reaches pitch, which throws.
            while (from <= notes.size()) {
                const std::size_t plus = std::min(notes.find('+', from), notes.size());
                note(channel, at, length * gate, pitch(notes.substr(from, plus - from)), v);
                from = plus + 1;
            }
        }
        // The full length counts here, whatever the gate, so shortened notes stay in time.
        at += length;
    }
    // Covers closing rests, which place no note.
    endBeat_ = std::max(endBeat_, at);
    return at - beat;
}

void MidiScore::end(double beat) {
    endBeat_ = std::max(endBeat_, beat);
}

void MidiScore::write(const std::filesystem::path& path) const {
    std::vector<Event> sorted = events_;
    // A stable sort keeps the calling order among equals, such as the program and mixer settings
    // from patch.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> track;
    // Tempo: microseconds per quarter note.
    putVariable(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03});
    // 100 beats per minute gives 600000, bytes 09 27 C0.
    putBig(track, static_cast<std::uint32_t>(std::lround(60'000'000.0 / bpm_)), 3);
    std::uint32_t now = 0;
    for (const Event& e : sorted) {
        putVariable(track, e.tick - now);
        now = e.tick;
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    // A harmless controller at the end keeps the renderer running through the last tails.
    const std::uint32_t last = std::max(now, tickOf(endBeat_));
    putVariable(track, last - now);
    track.insert(track.end(), {0xB0, 0x6E, 0x00});
    putVariable(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    putBig(file, 6, 4);
    putBig(file, 0, 2);  // a single track holds every channel
    putBig(file, 1, 2);
    putBig(file, kTicksPerBeat, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk length must precede the data, so the track is built in memory first.
    putBig(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
}

}  // namespace nf::sound
