#include "tape_strips.h"

#include <array>
#include <stdexcept>

namespace nf::art {

namespace {

// Strip columns 0..31 of one row of each main strip set; POS p shows column 31 - p.
constexpr int B = 0, CH = 1, OR = 2, PL = 4, WM = 8, CO = 16, DI = 32, BA = 64, R7 = 384,
              B7 = 640, GA = 1024, F1 = 7167, F2 = 11263, F3 = 19455, F4 = 35839, F5 = 68607,
              F6 = 134143, F7 = 265215, F8 = 527359, F9 = 1051647;

constexpr std::array<int, 32> kReel = {CH, WM, B,  CH, B,  GA, B,  PL, CO, OR, R7,
                                       B,  DI, WM, PL, BA, OR, CH, CO, CH, DI, B,
                                       PL, WM, OR, CH, B7, DI, PL, CO, OR, BA};
constexpr std::array<int, 32> kReel1 = {F7, B, F6, B, F5, B, F4, B, F3, B, F2, B, F1, B, F9, B,
                                        F8, B, F7, B, F6, B, F5, B, F4, B, F3, B, F2, B, F1, B};
constexpr std::array<int, 32> kReel2 = {B, B, F1, B, B, F9, B, B, F8, B, B, F7, B, B, F6, B,
                                        B, F5, B, B, F4, B, B, F3, B, B, F2, B, B, F1, B, B};
// The upper strip: column c holds the digit 9 - c, so POS p shows the digit p.
constexpr std::array<int, 10> kReelUp = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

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
    switch (zugara) {
        case CH: return "cherry";
        case OR: return "orange";
        case PL: return "plum";
        case WM: return "wm";
        case CO: return "coin";
        case DI: return "dia";
        case BA: return "bar";
        case R7: return "r7";
        case B7: return "b7";
        case GA: return "sanagi";
        case F1: return "b01";
        case F2: return "b02";
        case F3: return "b03";
        case F4: return "b04";
        case F5: return "b05";
        case F6: return "b06";
        case F7: return "b07";
        case F8: return "b08";
        case F9: return "b09";
        default: return "";
    }
}

std::vector<std::string> TapeStrips::picturesByPos(const std::string& stripSet) {
    if (stripSet == "reel") return byPos(kReel, false);
    if (stripSet == "reel1") return byPos(kReel1, false);
    if (stripSet == "reel2") return byPos(kReel2, false);
    if (stripSet == "reelup") return byPos(kReelUp, true);
    throw std::invalid_argument("unknown strip set " + stripSet);
}

}  // namespace nf::art
