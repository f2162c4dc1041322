#pragma once
// SheetIndex: the index file written beside a sprite sheet picture. One sprite per line,
// `name x y width height` in pixels with y down from the image top; the name is everything before
// the last four numbers, so names may hold blanks and parentheses. Blank lines and lines starting
// with '#' are skipped. The order of the file is the order of the sheet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::sdl {

struct SheetEntry {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SheetEntry&) const = default;
};

class SheetIndex {
  public:
    // Every well-formed line in file order; malformed line numbers (1-based) go to `badLines`.
    static std::vector<SheetEntry> parse(std::string_view text,
                                         std::vector<int>* badLines = nullptr);
    // One line; nullopt when it is not `name x y width height` with a non-empty name and
    // non-negative numbers.
    static std::optional<SheetEntry> parseLine(std::string_view line);
};

}  // namespace nf::sdl
