#pragma once
// TapeStrips: which picture sits at each position of every reel tape. The main tapes follow the
// strip sets of the three reel kinds and the upper tape the digit strip; the picture of a symbol
// code is the name of its symbol sprite under "Sprites/reel/" (empty for the blank).
#include <string>
#include <vector>

namespace nf::art {

class TapeStrips {
  public:
    // Picture names by POS (index 0 = POS 0) for the strip set "reel", "reel1", "reel2" or
    // "kUpStrips"; throws std::invalid_argument for any other name.
    static std::vector<std::string> picturesByPos(const std::string& stripSet);
    // Symbol sprite name for a main-reel symbol code; empty for the blank and unknown codes.
    static std::string pictureOf(int zugara);
};

}  // namespace nf::art
