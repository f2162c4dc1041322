#include "tape_strips.h"

#include <stdexcept>

#include "reels/reel_consts.h"

namespace nf::art {

using reels::ReelConsts;

namespace {

constexpr std::string_view kSymbolFolder = "Sprites/reel/";

// The tapes are drawn from the game's own strip tables: every reel of a set reads the same
// strip, and POS p shows column (length - 1 - p).
template <std::size_t N>
std::vector<std::string> byPos(const std::array<int, N>& columns, bool digits) {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < N; ++p) {
        const int code = columns[N - 1 - p];
        out.push_back(digits ? std::to_string(code) : TapeStrips::pictureOf(code));
    }
    return out;
}

}  // namespace

std::string TapeStrips::pictureOf(int zugara) {
    const std::string_view path = ReelConsts::spriteOf(zugara);
    if (!path.starts_with(kSymbolFolder))
        return "";
    return std::string(path.substr(kSymbolFolder.size()));
}

std::vector<std::string> TapeStrips::picturesByPos(const std::string& stripSet) {
    if (stripSet == "reel")
        return byPos(ReelConsts::stripSet(0)[0], false);
    if (stripSet == "reel1")
        return byPos(ReelConsts::stripSet(1)[0], false);
    if (stripSet == "reel2")
        return byPos(ReelConsts::stripSet(2)[0], false);
    if (stripSet == "reelup")
        return byPos(ReelConsts::kUpStrips[0], true);
    throw std::invalid_argument("unknown strip set " + stripSet);
}

}  // namespace nf::art
