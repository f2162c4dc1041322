// Float texts of the saved record, as a table. The same table runs in the desktop build and,
// compiled to WebAssembly, in the web build: a record written by one must read back bit for bit
// in the other, so both must write and read every float text alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "persistence/data_pack_error.h"
#include "persistence/data_pack_string.h"
#include "platform/compat/float_chars.h"

namespace nf::persistence {
namespace {

// (std::bit_cast is missing from the web build's C++ library.)
std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

struct WriteCase {
    float value;
    const char* text;
};

TEST(FloatText, WritesSevenSignificantDigitsInTheRecordsForm) {
    const WriteCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.5f, "0.5"},
        {-3.25f, "-3.25"},
        {12.0f, "12"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {1e10f, "1E+10"},
        {123.456789f, "123.4568"},
        {0.1f, "0.1"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {9.9999999f, "10"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(DataPackString::floatText(c.value), c.text) << "value bits " << bitsOf(c.value);
}

struct ReadCase {
    const char* text;
    bool accepted;
    float value;  // when accepted
};

TEST(FloatText, ReadsWhatItWritesAndRefusesTheRest) {
    const ReadCase cases[] = {
        {"0", true, 0.0f},
        {"-0", true, -0.0f},
        {"0.5", true, 0.5f},
        {" 0.5 ", true, 0.5f},
        {"+0.5", true, 0.5f},
        {"-3.25", true, -3.25f},
        {"1E+10", true, 1e10f},
        {"1e10", true, 1e10f},
        {"1E-05", true, 0.00001f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"123.4568", true, 123.4568f},
        {"3.402823E+38", true, 3.402823e38f},
        {"1.401298E-45", true, std::numeric_limits<float>::denorm_min()},
        {"0.1000000000000000055511151231257827", true, 0.1f},
        {"16777217", true, 16777216.0f},  // halfway: to even
        {"NaN", true, std::numeric_limits<float>::quiet_NaN()},
        {"Infinity", true, std::numeric_limits<float>::infinity()},
        {"-Infinity", true, -std::numeric_limits<float>::infinity()},
        {"", false, 0},
        {"abc", false, 0},
        {"1.5x", false, 0},
        {"1e", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"1E+39", false, 0},
        {"1E-50", false, 0},
        {"1,5", false, 0},
    };
    for (const ReadCase& c : cases) {
        if (!c.accepted) {
            EXPECT_THROW(DataPackString::parseFloat("k", c.text), DataPackError) << c.text;
            continue;
        }
        float read = 0;
        ASSERT_NO_THROW(read = DataPackString::parseFloat("k", c.text)) << c.text;
        if (c.value != c.value)
            EXPECT_NE(read, read) << c.text;
        else
            EXPECT_EQ(bitsOf(read), bitsOf(c.value)) << c.text;
    }
}

TEST(FloatText, EveryWrittenTextReadsBackToTheSameFloat) {
    // Seven digits do not always name a float exactly; what matters is that the text the game
    // writes reads back to the float that text rounds to, alike in every build.
    for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00012345u) {
        const float f = floatOf(bits);
        const std::string text = DataPackString::floatText(f);
        const float again = DataPackString::parseFloat("k", text);
        EXPECT_EQ(DataPackString::floatText(again), text) << text;
    }
}

TEST(FloatText, DoublesReadLikeTheStandardReader) {
    double d = 0;
    const char* text = "2.5e-3 rest";
    const auto res = compat::floatFromChars(text, text + 11, d);
    EXPECT_EQ(res.ec, std::errc());
    EXPECT_EQ(res.ptr, text + 6);
    EXPECT_EQ(d, 2.5e-3);
    const char* huge = "1e400";
    EXPECT_EQ(compat::floatFromChars(huge, huge + 5, d).ec, std::errc::result_out_of_range);
    const char* word = "x1";
    EXPECT_EQ(compat::floatFromChars(word, word + 2, d).ec, std::errc::invalid_argument);
}

}  // namespace
}  // namespace nf::persistence
