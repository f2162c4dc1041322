/*
 * Builds the text of the help, one function to a page. Each page function fills a PageWriter and
 * hands the finished page over with done(), after which that writer is spent; HelpPages::make
 * calls them in reading order. The two pay-table pages walk the reels' tables by row and pass the
 * same row number to linePrize, butterflyLinePrize or blockPrize, so pictures and prize on a line
 * come from one table row. Paragraphs go through wrap, while picture rows are stored as given and
 * must already fit. Nothing is kept between calls.
 */
#include "help/help_pages.h"

#include <algorithm>
#include <utility>

#include "help/odds_page.h"
#include "record/shop_screen_state.h"
#include "reels/reel_consts.h"

namespace nf::help {

using reels::ReelConsts;

namespace {

// The symbol a pay-table row's flag stands for (the sevens' flags are not their codes).
int codeOfMask(int mask) {
    // The sevens are matched before the butterflies and before the fall-through, which would hand
    // back their flags as if they were codes.
    if (mask == ReelConsts::YAKU_R7)
        return ReelConsts::Z_R7;
    if (mask == ReelConsts::YAKU_B7)
        return ReelConsts::Z_B7;
    // The nine butterfly flags are successive bits from YAKU_BUT1, so kind 3 is matched by
    // YAKU_BUT1 << 2.
    for (int kind = 1; kind <= 9; ++kind)
        if (mask == (ReelConsts::YAKU_BUT1 << (kind - 1)))
            return ReelConsts::butterfly(kind);
    // For the remaining symbols flag and code are taken to be the same number. The two mixed
    // flags, YAKU_ANY7 and YAKU_ANYBUT, also come out unchanged here; picturesOf replaces them
    // with real codes.
    return mask;
}

// Pictures on a row of the double-up's rank order.
constexpr std::size_t kRankRow = 7;

std::string credits(int n) {
    return std::to_string(n) + (n == 1 ? " credit" : " credits");
}

HelpPage linesPage(int bet) {
    PageWriter p("PAY TABLE: LINES");
    p.say("Prizes at your bet of " + credits(bet) + ".");
    p.say(
        "Eight lines are scored: the three rows, the three columns and the two diagonals. "
        "Each line pays the best prize its three symbols share. A butterfly counts as every "
        "symbol from cherry to blue seven, never as the garden.");
    p.say("");
    // A row whose mask is 0 ends the table and is the only stop, so a new prize must go in before
    // it.
    for (std::size_t row = 0; ReelConsts::kLinePays[row][0] != 0; ++row) {
        const int mask = ReelConsts::kLinePays[row][0];
        std::string prize = std::to_string(HelpPages::linePrize(row, bet));
        // The two mixed rows get words as well, since three pictures alone would look like one
        // exact combination.
        if (mask == ReelConsts::YAKU_ANYBUT)
            prize += " (any kinds)";
        else if (mask == ReelConsts::YAKU_ANY7)
            prize += " (red and blue mixed)";
        // row() does not wrap. Three pictures take 15 of the 40 columns and the longest note 21,
        // which leaves four digits for the prize beside it.
        p.row(HelpPages::picturesOf(mask, 3), prize);
    }
    p.say("");
    p.say("Three butterflies of one kind also pay this on top:");
    // Walks the table from its last row to its first. The test runs before the decrement, so the
    // body sees size - 1 down to 0 and the unsigned index is not used after wrapping.
    for (std::size_t row = ReelConsts::kButterflyLinePays.size(); row-- > 0;) {
        const int mask = ReelConsts::kButterflyLinePays[row][0];
        // Skipped rather than treated as the end: going backwards, an empty closing row comes
        // first.
        if (mask == 0)
            continue;
        p.row(HelpPages::picturesOf(mask, 3),
              "+" + std::to_string(HelpPages::butterflyLinePrize(row, bet)));
    }
    return p.done();
}

HelpPage blockPage(int bet) {
    PageWriter p("PAY TABLE: WHOLE BLOCK");
    p.say("Prizes at your bet of " + credits(bet) + ".");
    p.say(
        "The whole block of nine also pays by how many of its symbols show one kind "
        "(how many: prize). Red and blue sevens count together; butterflies count for every "
        "kind, and every kind that pays is added.");
    p.say("");
    for (std::size_t row = 0; ReelConsts::kBlockPays[row][0] != 0; ++row) {
        const int mask = ReelConsts::kBlockPays[row][0];
        // The row for any sevens shows one red and one blue; other rows need a single picture, as
        // the count of symbols is given in words.
        std::vector<std::string> pictures =
            HelpPages::picturesOf(mask, mask == ReelConsts::YAKU_ANY7 ? 2 : 1);
        // The larger counts first, as many on a line as its columns hold, so that no prize is
        // split from its count.
        const std::size_t columns =
            HelpPages::kColumns - HelpPages::kPictureColumns * pictures.size();
        std::string text, line;
        // Counts that pay nothing are left out, so a row lists only the counts worth having.
        for (int n = 9; n >= 0; --n) {
            const int prize = HelpPages::blockPrize(row, n, bet);
            if (prize == 0)
                continue;
            const std::string entry = std::to_string(n) + ": " + std::to_string(prize);
            // The 2 is the gap between entries. Beside one picture there are 35 columns: entries
            // of 7 characters such as "9: 1000" fill 7, 16, 25, then 34, and a fifth would need
            // 43, so it starts a new line. An entry that opens a line is placed whatever its
            // width.
            if (!line.empty() && line.size() + 2 + entry.size() > columns) {
                text += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : "  ") + entry;
        }
        // The last line is still in `line` when the loop ends and is joined on here without a
        // closing '\n'. `pictures` may be moved now because `columns` was worked out from its size
        // earlier.
        p.row(std::move(pictures), text + line);
    }
    return p.done();
}

HelpPage butterfliesPage() {
    PageWriter p("BUTTERFLIES");
    p.say(
        "A reel that stops on the garden symbol releases a butterfly piece. At most one "
        "piece a spin is caught; the others fade away.");
    p.say("");
    p.say(
        "A caught piece turns its reel into a butterfly of its kind (1 to 9) and adds spins "
        "to the butterfly bonus: 5 for kinds 1-3, 7 for kinds 4-6, 9 for kinds 7-9.");
    p.say("");
    p.say("Each caught piece is kept in two collections:");
    // The second argument indents continuation lines by two spaces, so they stand under the words
    // and not under the dash.
    p.say(
        "- The 3x3 grid (top left) shows, for each reel, the kind last caught there. Nine of "
        "one kind on all nine reels start the BUTTERFLY BINGO.",
        "  ");
    p.say(
        "- The row of nine lamps lights one lamp per kind caught. All nine kinds start the "
        "COMPLETE BONUS.",
        "  ");
    p.say("");
    p.say("Both collections are saved with your game; each empties after its feature.");
    return p.done();
}

HelpPage featuresPage() {
    PageWriter p("THE THREE FEATURES");
    p.say(
        "BUTTERFLY BONUS: a butterfly on the block when the reels stop. You play the spins "
        "your caught pieces added; the butterflies stay on their reels, and pieces caught "
        "during the bonus add more spins.");
    p.say("");
    p.say(
        "BUTTERFLY BINGO: the 3x3 grid holds nine butterflies of one kind. 10 free spins on "
        "reels full of butterflies.");
    p.say("");
    p.say("COMPLETE BONUS: all nine kinds collected. 5 free spins on reels with butterflies.");
    p.say("");
    p.say(
        "If both collections are full, the complete bonus comes first. Every prize of a "
        "feature adds to one win; at the end it is paid in, or offered for the double-up.");
    p.say("");
    p.say("FREE GAMES shows the spins left.");
    return p.done();
}

HelpPage doublePage(bool touch) {
    PageWriter p("DOUBLE UP");
    p.say(
        "With a win waiting, DOUBLE stakes it in a duel on the middle row. COLLECT pays the "
        "win in; CHALLENGE plays a duel.");
    p.say("");
    // The choice is made into a std::string first: both branches are character pointers, and a
    // pointer cannot be joined to a literal with +.
    p.say(std::string(touch ? "Tap YOU under the reel you pick"
                            : "Pick your reel with YOU (or the keys 1, 2, 3)") +
          "; the dealer takes one of the other two. A higher symbol doubles the win, the same "
          "symbol keeps it, a lower one loses it. A paying middle row adds its line prize "
          "(EXTRA WIN).");
    p.say("");
    p.say(
        "Challenge as often as you like, up to the LIMIT of 1000 times the win first staked. "
        "Auto play never doubles.");
    p.say("");
    p.say("Symbols from lowest to highest: the blank window, then left to right and down:");
    std::vector<std::string> row;
    for (int code : HelpPages::rankOrder()) {
        const std::string_view picture = ReelConsts::spriteOf(code);
        if (picture.empty())
            continue;  // the blank, said in words
        row.emplace_back(picture);
        // The exchange hands the full row over and leaves `row` empty for the next pictures. Seven
        // pictures take 35 of the 40 columns.
        if (row.size() == kRankRow)
            p.row(std::exchange(row, {}), "");
    }
    // Writes the pictures left over after the last full row; when the count divides evenly by
    // seven there are none, and no blank row is added.
    if (!row.empty())
        p.row(std::move(row), "");
    return p.done();
}

HelpPage dailyPage(bool touch) {
    PageWriter p("DAILY DRAW AND DAYS LEFT");
    p.say(
        "At most once every 12 hours, after a spin that starts no feature and wins no day "
        "bonus, the bingo card comes down and one number from 1 to 74 is drawn. A full row, column "
        "or diagonal adds "
        "1000 credits, and a new card is dealt.");
    p.say(std::string(touch ? "BINGO" : "BINGO (or G)") +
          " shows the card and the last five numbers.");
    p.say("");
    p.say(
        "DAYS LEFT counts twelve-hour periods: it starts at 14 and falls by one at the first "
        "start after each 12 hours. At 0 it blinks, and a start at bet 8 that passes a "
        "12-hour mark announces SOMETHING HAPPEN!: that spin wins 1000 credits on top, "
        "unless it starts a feature, and DAYS LEFT begins again at 14.");
    return p.done();
}

HelpPage gaugesPage() {
    PageWriter p("THE PLAY SCREEN");
    p.say("CREDIT: your balance.  BET: the stake of a spin, 8 to 80 in steps of 8 (BET).");
    p.say("WIN: the win waiting; the next START collects it, DOUBLE stakes it.");
    p.say("FREE GAMES: spins left in a feature.");
    p.say("The three digit reels: a display; they do not turn.");
    p.say("DAYS LEFT: twelve-hour periods to the day bonus.");
    p.say("The 3x3 grid: the butterfly last caught on each reel.");
    p.say("The row of 9 lamps: the kinds collected.");
    p.say("The row of 10 lamps: mission progress; they flash during the complete bonus.");
    p.say(
        "CHANCE: chance games left; while it is above 0 the bet is locked and the "
        "background glows red.");
    p.say(
        "The small figure at the bottom right: the time of the last frame in seconds "
        "(it can be hidden in the settings).");
    return p.done();
}

HelpPage creditsPage(bool touch) {
    // Whole hours: an interval that is not a multiple of 3600 seconds is shown rounded down.
    const int hours = static_cast<int>(record::ShopScreenState::kServiceIntervalSeconds / 3600);
    PageWriter p("FREE CREDITS");
    p.say("The SHOP gives " + std::to_string(record::ShopScreenState::kServiceCoins) +
          " free service coins once every " + std::to_string(hours) +
          " hours: " + (touch ? "tap" : "press") +
          " SERVICE there when it blinks. Until then the shop shows the time left.");
    p.say("");
    p.say(
        "The FREE CREDITS button on the deck only lights between rounds: the free coins "
        "themselves are in the SHOP.");
    p.say("");
    p.say(
        "The shop also sells credit packs. A game starts only when CREDIT and WIN together "
        "cover the bet: lower the bet with BET, or fetch the service coins.");
    return p.done();
}

// How to play by touch.
HelpPage touchPage() {
    PageWriter p("TOUCH");
    p.say(
        "Tap a button to press it: START (STOP while it shows), BET, AUTO, DOUBLE, COLLECT, "
        "CHALLENGE, YOU under your reel in the duel, BINGO for the card.");
    p.say("");
    p.say("? opens this help; SETTINGS in it opens the settings.");
    p.say("");
    p.say(
        "In the help: swipe up and down over the words to scroll, tap PREV and NEXT to turn "
        "the pages, X or BACK TO GAME to close it.");
    p.say("");
    p.say(
        "In the settings: tap a row to change it, - and + to step the volume; CLOSE closes "
        "them.");
    return p.done();
}

HelpPage keysPage() {
    PageWriter p("KEYS");
    // Each entry is its own paragraph, so each key starts a line. The first is 43 characters long:
    // it breaks after "it", and "shows)" follows on the next line, indented by three.
    for (const char* key :
         {"Space or Enter: START (STOP while it shows)", "B: BET", "A: AUTO", "D: DOUBLE",
          "C: COLLECT", "H: CHALLENGE", "1, 2, 3: your reel in the duel", "G: the bingo card",
          "F1 or I: this help", "Esc: the settings", "M: all sound off and on", "F11: full screen"})
        p.say(key, "   ");
    p.say("");
    p.say(
        "In the help: Up and Down (or a swipe) scroll, Left and Right or Page Up and Page "
        "Down turn the pages; Esc, F1 or I close it.");
    p.say("");
    p.say(
        "In the settings: Up and Down choose a row, Left and Right step it, Enter changes "
        "it; Esc closes.");
    return p.done();
}

}  // namespace

// The table's figure is for a bet of 8. Multiplying before dividing keeps the fraction until the
// end: a pay of 5 at bet 24 gives 120 / 8 = 15. `row` is not checked and must be a row of the
// table.
int HelpPages::linePrize(std::size_t row, int bet) {
    return ReelConsts::kLinePays[row][1] * bet / 8;
}

// Same scale as linePrize, but `row` counts in the butterfly table; the two row numbers are not
// interchangeable.
int HelpPages::butterflyLinePrize(std::size_t row, int bet) {
    return ReelConsts::kButterflyLinePays[row][1] * bet / 8;
}

int HelpPages::blockPrize(std::size_t row, int count, int bet) {
    // Without this, a count of 10 would read column 0, the row's mask, as a prize.
    if (count < 0 || count > 9)
        return 0;
    // Prizes stand in falling order of count after the mask: nine symbols are column 1, none is
    // column 10. They are per credit, so there is no division by 8 here.
    return ReelConsts::kBlockPays[row][static_cast<std::size_t>(10 - count)] * bet;
}

std::vector<int> HelpPages::rankOrder() {
    std::vector<int> codes = {ReelConsts::Z_B,    ReelConsts::Z_CHERRY, ReelConsts::Z_ORANGE,
                              ReelConsts::Z_PLUM, ReelConsts::Z_WM,     ReelConsts::Z_COIN,
                              ReelConsts::Z_DIA,  ReelConsts::Z_BAR,    ReelConsts::Z_R7,
                              ReelConsts::Z_B7,   ReelConsts::Z_GARDEN};
    for (int kind = 1; kind <= 9; ++kind)
        codes.push_back(ReelConsts::butterfly(kind));
    // The numeric value of the code is the rank, so the order in which the list above is written
    // does not matter.
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<std::string> HelpPages::picturesOf(int mask, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        int code = codeOfMask(mask);
        // Alternates from red: three pictures are red, blue, red, and two show one of each.
        if (mask == ReelConsts::YAKU_ANY7)
            code = i % 2 == 0 ? ReelConsts::Z_R7 : ReelConsts::Z_B7;
        else if (mask == ReelConsts::YAKU_ANYBUT)  // kinds spread over 1..9
            code = ReelConsts::butterfly(count > 1 ? 1 + i * 8 / (count - 1) : 1);
        // One entry is added for each picture asked for, even if the code has no sprite;
        // doublePage filters its empty names itself.
        out.emplace_back(ReelConsts::spriteOf(code));
    }
    return out;
}

std::vector<std::string> HelpPages::wrap(const std::string& text, std::size_t columns,
                                         const std::string& indent) {
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    // Empty text gives no lines at all, which is why PageWriter::say handles "" itself to make a
    // blank line.
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        // Steps over the space; after the last word it lands past the end and stops the loop.
        at = end + 1;
        // Runs of spaces yield empty words and so shrink to one space. Text whose spacing matters
        // has to go through PageWriter::line.
        if (word.empty())
            continue;
        // The 1 is the joining space, and the indent is already part of line.size(). Words are not
        // split, so one longer than `columns` gets a line of its own that runs over.
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            out.push_back(line);
            line.clear();
        }
        // `out` is empty only until the first line is stored, so the indent starts with the second
        // line.
        if (line.empty())
            line = (out.empty() ? std::string() : indent) + word;
        else
            line += " " + word;
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}

// The bet is written into the pages as text, so pages made at bet 8 go on showing those prizes; a
// changed bet needs a new call. The order here is the order of the pages, and `touch` swaps the
// last one without changing their number.
std::vector<HelpPage> HelpPages::make(int bet, bool touch) {
    return {linesPage(bet),      blockPage(bet),
            butterfliesPage(),   featuresPage(),
            doublePage(touch),   dailyPage(touch),
            gaugesPage(),        creditsPage(touch),
            OddsPage::make(bet), touch ? touchPage() : keysPage()};
}

}  // namespace nf::help
