/*
 * Decides whether a butterfly collection is complete and which light pattern its panel shows,
 * using only the arguments passed in. The two check functions also steer the patterns, so a full
 * collection shows the running dark spot until the caller clears it.
 */
#include "bingo/collections.h"

#include "record/wrap_int.h"

namespace nf::bingo {

namespace {
// The second modulo keeps the index in range for a negative beat: with nine lamps, beat -1 gives
// -1, then 8, and lamp 8 is dark.
template <std::size_t N>
std::array<Collections::Lamp, N> runningDarkSpot(int lampBeat) {
    std::array<Collections::Lamp, N> out{};
    const int dark = ((lampBeat % static_cast<int>(N)) + static_cast<int>(N)) % static_cast<int>(N);
    for (std::size_t k = 0; k < N; ++k)
        out[k] = static_cast<int>(k) == dark ? Collections::Lamp::Off : Collections::Lamp::On;
    return out;
}
Collections::Lamp onIf(bool on) {
    return on ? Collections::Lamp::On : Collections::Lamp::Off;
}
}  // namespace

bool Collections::chkBingo(std::span<const int, kCells> pos) {
    // The zero test is needed because nine empty cells are equal too.
    for (int v : pos)
        if (v == 0 || v != pos[0])
            return false;
    return true;
}

bool Collections::chkComp(std::span<const int, kKinds> comp) {
    for (int v : comp)
        if (v == 0)
            return false;
    return true;
}

// Does not check for completeness: a call empties the cells and counts one more, whatever they
// held.
void Collections::clrBingo(std::span<int, kCells> pos, int& sevenBingoCount) {
    for (int& v : pos)
        v = 0;
    sevenBingoCount = record::wrapAdd(sevenBingoCount, 1);
}

void Collections::clrComp(std::span<int, kKinds> comp, int& completeCount) {
    for (int& v : comp)
        v = 0;
    completeCount = record::wrapAdd(completeCount, 1);
}

std::array<Collections::Lamp, Collections::kCells> Collections::sevenbingoLamps(
    std::span<const int, kCells> pos, int state, int lampBeat) {
    if (chkBingo(pos))
        return runningDarkSpot<kCells>(lampBeat);
    std::array<Lamp, kCells> out{};
    const bool wild = state >= kWildFirst && state <= kWildLast;
    // Halving makes a phase last two beats: beats 0-1 and 4-5 are dark, 2-3 and 6-15 lit, then it
    // repeats.
    const int phase = (lampBeat / 2) % 8;
    const bool blinkOff = wild && (phase == 0 || phase == 2);
    for (int k = 0; k < kCells; ++k)
        out[k] = onIf(pos[k] != 0 && !blinkOff);
    return out;
}

std::array<Collections::Lamp, Collections::kKinds> Collections::completeLamps(
    std::span<const int, kKinds> comp, int lampBeat) {
    if (chkComp(comp))
        return runningDarkSpot<kKinds>(lampBeat);
    std::array<Lamp, kKinds> out{};
    const int phase = (lampBeat / 2) % 128;
    const bool blinkOff = phase == 0 || phase == 2;
    for (int k = 0; k < kKinds; ++k)
        out[k] = onIf(comp[k] != 0 && !blinkOff);
    return out;
}

std::array<Collections::Lamp, Collections::kSuperLamps> Collections::superLamps(int numberMission,
                                                                                int state,
                                                                                int lampBeat) {
    std::array<Lamp, kSuperLamps> out{};
    out.fill(Lamp::Off);
    if (state >= kFree2First && state <= kFree2Last) {
        if ((lampBeat / 4) % 2 != 0)
            return out;
        // Counts past ten start a new row: 13 lights three lamps, 20 lights ten. The others get
        // keep, which leaves them as the preceding dark half set them.
        const int n = numberMission % kSuperLamps;
        const int lit = n == 0 ? kSuperLamps : n;
        for (int k = 0; k < kSuperLamps; ++k)
            out[k] = k < lit ? Lamp::On : Lamp::keep;
        return out;
    }
    if (numberMission >= 1 && numberMission <= 9) {
        for (int k = 0; k < numberMission; ++k)
            out[k] = Lamp::On;
    } else if (numberMission == 10) {
        // Beats 0 and 3 of 32 are dark, two single-beat blinks.
        const int phase = lampBeat % 32;
        out.fill(phase == 0 || phase == 3 ? Lamp::Off : Lamp::On);
    }
    return out;
}

}  // namespace nf::bingo
