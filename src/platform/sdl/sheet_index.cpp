/*
 * Peels each index line from its right end: popNumber takes the last word off a view, parseLine
 * does so four times and keeps what is left as the name, and parse hands it the text one line at a
 * time. The work is done on views into the caller's text, and only the name is copied out.
 */
#include "platform/sdl/sheet_index.h"

#include <charconv>

namespace nf::sdl {

namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Takes the last blank-separated word off `s` as a non-negative integer.
bool popNumber(std::string_view& s, int& out) {
    s = trim(s);
    const auto cut = s.find_last_of(" \t");
    // A word with nothing before it is refused, so "1 2 3 4" fails at its fourth number instead of
    // giving an entry with no name.
    if (cut == std::string_view::npos)
        return false;
    const std::string_view word = s.substr(cut + 1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars stops at the first character it cannot use, so the end check refuses "12px"; a
    // number too big for int comes back as an error.
    if (ec != std::errc{} || end != word.data() + word.size() || out < 0)
        return false;
    s = s.substr(0, cut);
    return true;
}

}  // namespace

std::optional<SheetEntry> SheetIndex::parseLine(std::string_view line) {
    std::string_view rest = trim(line);
    SheetEntry e;
    // Taken right to left: "cherry (2) 0 64 32 16" gives height 16, width 32, y 64, x 0 and leaves
    // "cherry (2)".
    if (!popNumber(rest, e.height) || !popNumber(rest, e.width) || !popNumber(rest, e.y) ||
        !popNumber(rest, e.x))
        return std::nullopt;
    rest = trim(rest);
    if (rest.empty())
        return std::nullopt;
    e.name = std::string(rest);
    return e;
}

std::vector<SheetEntry> SheetIndex::parse(std::string_view text, std::vector<int>* badLines) {
    std::vector<SheetEntry> out;
    int number = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before the skip below, so blank and comment lines keep later numbers in step
        // with the file.
        ++number;
        const std::string_view t = trim(line);
        if (t.empty() || t.front() == '#')
            continue;
        if (auto e = parseLine(t)) {
            out.push_back(std::move(*e));
        } else if (badLines) {
            badLines->push_back(number);
        }
    }
    return out;
}

}  // namespace nf::sdl
