/*
 * Checks how SheetIndex::parse turns the text of a sheet index into entries in file order, and how
 * it hands back the numbers of the lines it could not use.
 */
#include "platform/sdl/sheet_index.h"

#include <gtest/gtest.h>

namespace nf::sdl {
namespace {

TEST(SheetIndex, KeepsFileOrderAndNamesWithBlanksDigitsAndParentheses) {
    // Comment and blank lines give neither an entry nor an error. The rectangle is taken from the
    // end of the line, so "Menu 1 40 0 5 5" is the name "Menu 1" at 40, 0.
    const std::string text =
        "# reel tape sheet\n"
        "zeta 0 0 10 20\n"
        "\n"
        "With love from Vertex Studio (33) 10 0 30 40\r\n"
        "Menu 1 40 0 5 5\n"
        "  alpha\t 1 2 3 4  \n";
    std::vector<int> bad;
    const auto entries = SheetIndex::parse(text, &bad);
    EXPECT_TRUE(bad.empty());
    const std::vector<SheetEntry> expected = {{"zeta", 0, 0, 10, 20},
                                              {"With love from Vertex Studio (33)", 10, 0, 30, 40},
                                              {"Menu 1", 40, 0, 5, 5},
                                              {"alpha", 1, 2, 3, 4}};
    EXPECT_EQ(entries, expected);
}

TEST(SheetIndex, ReportsMalformedLinesByNumberAndSkipsThem) {
    const std::string text =
        "ok 0 0 1 1\n"
        "0 0 1 1\n"      // no name
        "short 1 2 3\n"  // a number missing
        "negative 0 -1 2 2\n"
        "word 0 0 1 x\n"
        "last 5 6 7 8";  // no newline at the end
    std::vector<int> bad;
    const auto entries = SheetIndex::parse(text, &bad);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "ok");
    EXPECT_EQ(entries[1], (SheetEntry{"last", 5, 6, 7, 8}));
    // Line numbers count from 1.
    EXPECT_EQ(bad, (std::vector<int>{2, 3, 4, 5}));
}

}  // namespace
}  // namespace nf::sdl
