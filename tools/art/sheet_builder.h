#pragma once
// SheetBuilder: makes one sprite sheet (a PNG and its index) from a sheet description.
//
// A description has one sprite per line, in sheet order ('#' starts a comment):
//   <name> picture <file>                                 a picture from the cells folder
//   <name> tape <strip set> <width> <row height> <repeat>  a reel tape composed from a strip
// A tape stacks one row per strip position, bottom-up in POS order (POS p + 1 above POS p), each
// row the background "<strip set>_bg" with the symbol picture of that POS centred on it; the
// last <repeat> positions are repeated below POS 0 and the first <repeat> above the last, so a
// window may show neighbours at every step and the wrap is seamless. Equal repeats above and
// below put the centre of the picture (its pivot) (N - 1) / 2 rows above the centre of POS 0, so
// a tape placed at local y = rowHeight * (N - 1) / 2 - STEP shows POS STEP / rowHeight centred
// on local y = 0: 1550 - STEP for the 32-symbol main tapes, 540 - STEP for the upper tape.
//
// The index written beside the sheet lists `name x y width height` per sprite in sheet order,
// pixels, y down from the top of the image.
#include <string>
#include <vector>

#include "surface.h"

namespace nf::art {

struct SheetEntry {
    std::string name;
    std::string kind;    // "picture" or "tape"
    std::string source;  // file name without extension, or strip set
    int width = 0, rowHeight = 0, repeat = 0;
};

struct PlacedSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class SheetBuilder {
  public:
    static constexpr int kGap = 4;  // transparent pixels between sprites: no bleeding when filtered

    // Parses a description; throws std::runtime_error naming the line on malformed input.
    static std::vector<SheetEntry> parse(const std::string& text);
    // Composes one tape as described above; pictures are read from cellsDir/<name>.png.
    static Surface composeTape(const SheetEntry& entry, const std::string& cellsDir);
    // Builds the whole sheet and writes <outPng> and <outIndex>.
    static std::vector<PlacedSprite> build(const std::vector<SheetEntry>& entries,
                                           const std::string& cellsDir, const std::string& outPng,
                                           const std::string& outIndex);
};

}  // namespace nf::art
