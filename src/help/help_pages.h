#pragma once
// HelpPages: the words of the help, page by page, made for the bet the player has set. The prizes
// are worked out from the reels' own pay tables at that bet (line prizes are per 8 credits bet,
// whole-block prizes per credit), the double-up's rank order from the symbol codes themselves,
// the shop's gift from the shop's own figures: nothing here repeats a number of the rules.
// Every line is wrapped to `kColumns` characters so that it fits the help's text box.
#include <string>
#include <utility>
#include <vector>

namespace nf::help {

struct HelpPage {
    std::string title;
    std::vector<std::string> lines;
    // Beside each line, the symbols' own pictures drawn before its words (resource paths), as
    // long as `lines`; most lines have none. A line with pictures is a row as tall as a picture,
    // its words (one line, or several split by '\n') to the right of them.
    std::vector<std::vector<std::string>> pictures;
};

class HelpPages {
  public:
    static constexpr int kColumns = 40;
    // The columns of words a picture of a row takes.
    static constexpr int kPictureColumns = 5;

    // `touch`: the player plays by touch, so the help says "tap" and "swipe" where it would name
    // the keys, and its last page is how to play by touch rather than the keys.
    static std::vector<HelpPage> make(int bet, bool touch = false);
    // The credits one line pays at `bet` for a row of the line table, and one whole-block prize
    // for a row and a count of matching symbols (0 when that count pays nothing).
    static int linePrize(std::size_t row, int bet);
    static int butterflyLinePrize(std::size_t row, int bet);
    static int blockPrize(std::size_t row, int count, int bet);
    // The symbols' codes from lowest to highest, as the double-up compares them.
    static std::vector<int> rankOrder();
    // The pictures that stand for what a pay-table row asks: a symbol's own, both sevens, or
    // butterflies of several kinds; `count` of them for a line, fewer where the row asks a mix.
    static std::vector<std::string> picturesOf(int mask, int count);
    // `text` broken at spaces into lines of at most `columns` characters; continuation lines
    // start with `indent`.
    static std::vector<std::string> wrap(const std::string& text, std::size_t columns,
                                         const std::string& indent = "");
};

// PageWriter: builds one page, wrapping each paragraph to the help's columns; "" is an empty
// line. Every line has its row of pictures beside it (most none), as HelpPage keeps them.
class PageWriter {
  public:
    explicit PageWriter(std::string title) { page_.title = std::move(title); }
    PageWriter& say(const std::string& text, const std::string& indent = "") {
        if (text.empty())
            return line({});
        for (std::string& line : HelpPages::wrap(text, HelpPages::kColumns, indent))
            this->line(std::move(line));
        return *this;
    }
    // A line as it is, its spacing kept (it must fit the columns).
    PageWriter& line(std::string text) { return row({}, std::move(text)); }
    // A row of pictures with its words beside them.
    PageWriter& row(std::vector<std::string> pictures, std::string text) {
        page_.lines.push_back(std::move(text));
        page_.pictures.push_back(std::move(pictures));
        return *this;
    }
    HelpPage done() { return std::move(page_); }

  private:
    HelpPage page_;
};

}  // namespace nf::help
