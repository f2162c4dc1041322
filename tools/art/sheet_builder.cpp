/*
 * Turns a text description into one sheet picture and an index of where each sprite lies in it.
 * SheetBuilder::parse checks the lines, and build then loads or composes a surface for each entry
 * and sets them side by side in the order listed. Tapes are stacked by composeTape from cell
 * pictures over a repeated background. The index has one line per sprite with name, x, y, width
 * and height.
 */
#include "sheet_builder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tape_strips.h"

namespace nf::art {

// Throws at the first malformed line, naming its number. Lines that are blank or hold only a
// comment are skipped but still counted, so the number matches the text.
std::vector<SheetEntry> SheetBuilder::parse(const std::string& text) {
    std::vector<SheetEntry> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        SheetEntry e;
        if (!(words >> e.name))
            continue;
        const auto bad = [&](const std::string& why) {
            return std::runtime_error("sheet description line " + std::to_string(number) + ": " +
                                      why);
        };
        if (!(words >> e.kind >> e.source))
            throw bad("expected <name> <kind> <source>");
        if (e.kind == "tape") {
            if (!(words >> e.width >> e.rowHeight >> e.repeat) || e.width <= 0 ||
                e.rowHeight <= 0 || e.repeat < 0) {
                throw bad("a tape needs <width> <row height> <repeat>");
            }
        } else if (e.kind != "picture") {
            throw bad("unknown kind " + e.kind);
        }
        std::string extra;
        // Leftover words are an error, so tape sizes given to a picture do not pass unnoticed.
        if (words >> extra)
            throw bad("unexpected " + extra);
        out.push_back(e);
    }
    return out;
}

Surface SheetBuilder::composeTape(const SheetEntry& entry, const std::string& cellsDir) {
    const std::vector<std::string> byPos = TapeStrips::picturesByPos(entry.source);
    const int n = static_cast<int>(byPos.size());
    // The extra rows at each end repeat the pictures from the opposite end, so the strip carries
    // on past its wrap point.
    const int rows = n + 2 * entry.repeat;
    Surface tape(entry.width, rows * entry.rowHeight);
    const Surface background = Surface::load(cellsDir + "/" + entry.source + "_bg.png")
                                   .scaled(entry.width, entry.rowHeight);
    std::map<std::string, Surface> pictures;
    for (int row = 0; row < rows; ++row) {
        // Adding n before the second remainder keeps the result positive. With n = 9 and repeat =
        // 2, row 0 gives (-2 + 9) % 9 = 7 and row 12 gives 10 % 9 = 1.
        const int pos = ((row - entry.repeat) % n + n) % n;
        // Row 0 is at the bottom of the tape, so positions rise upwards while pixel rows count
        // down.
        const int top = tape.height() - entry.rowHeight * (row + 1);
        tape.blend(background, 0, top);
        const std::string& name = byPos[static_cast<std::size_t>(pos)];
        if (name.empty())
            continue;  // the blank shows the bare tape
        auto it = pictures.find(name);
        // A picture can stand at several positions; each file is loaded once per tape.
        if (it == pictures.end()) {
            it = pictures.emplace(name, Surface::load(cellsDir + "/" + name + ".png")).first;
        }
        const Surface& pic = it->second;
        tape.blend(pic, (entry.width - pic.width()) / 2,
                   top + (entry.rowHeight - pic.height()) / 2);
    }
    return tape;
}

std::vector<PlacedSprite> SheetBuilder::build(const std::vector<SheetEntry>& entries,
                                              const std::string& cellsDir,
                                              const std::string& outPng,
                                              const std::string& outIndex) {
    std::vector<Surface> parts;
    std::vector<PlacedSprite> placed;
    int x = 0, height = 0;
    for (const SheetEntry& e : entries) {
        parts.push_back(e.kind == "tape" ? composeTape(e, cellsDir)
                                         : Surface::load(cellsDir + "/" + e.source + ".png"));
        const Surface& s = parts.back();
        // Every sprite sits at the top edge. Widths of 100 and 60 put the second one at 100 +
        // kGap.
        placed.push_back({e.name, x, 0, s.width(), s.height()});
        x += s.width() + kGap;
        height = std::max(height, s.height());
    }
    // Must come before the sheet is sized, since with no parts x - kGap would not be a usable
    // width.
    if (parts.empty())
        throw std::runtime_error("sheet description lists no sprite");
    Surface sheet(x - kGap, height);
    for (std::size_t i = 0; i < parts.size(); ++i)
        sheet.blend(parts[i], placed[i].x, placed[i].y);
    // Done once all parts are in place and before saving, so the file already holds the coloured
    // transparent pixels.
    sheet.bleedIntoTransparent();
    sheet.save(outPng);
    std::ofstream index(outIndex, std::ios::trunc);
    for (const PlacedSprite& p : placed) {
        index << p.name << ' ' << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << '\n';
    }
    // A failed open shows up here too, as the stream stays in its failed state; the picture has
    // been saved by then.
    if (!index)
        throw std::runtime_error("cannot write sheet index " + outIndex);
    return placed;
}

}  // namespace nf::art
