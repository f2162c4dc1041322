// The data-pack text: its four kinds, the group walk of the decoder, its errors and the stored
// form (UTF-16LE in Base64), all strict.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/base64.h"
#include "persistence/data_pack_error.h"
#include "persistence/data_pack_string.h"
#include "persistence/utf16_le.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/sqlite_prefs_store.h"

namespace nf::persistence {
namespace {

using Value = DataPackString::Value;
using services::LogLevel;

// Pins down the data-pack text and its stored form. A pack is written as the header PDPS followed
// by groups of key, value and kind, all split by commas; the table feeds such texts to the decoder
// and compares the entries left behind, and further tests cover encoding, merging and logging. For
// storage the text goes from UTF-8 to UTF-16LE to Base64 and back, and each of these two steps is
// tested alone before the round trip through a preferences store.
struct DecodeCase {
    const char* text;
    bool result;                                       // what the decoder returns
    bool throws;                                       // fails with an error instead
    std::vector<std::pair<std::string, Value>> after;  // the entries afterwards, in order
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, LeavesExactlyTheseEntries) {
    const DecodeCase& c = GetParam();
    DataPackString pack;
    if (c.throws) {
        EXPECT_THROW(pack.decode(c.text), DataPackError);
    } else {
        EXPECT_EQ(pack.decode(c.text), c.result);
    }
    // Checked after a throw too: decoding is not all or nothing, and groups read before the bad
    // one stay in the pack.
    EXPECT_EQ(pack.entries(), c.after);
}

// A wrong header gives false, whereas a broken group throws. An unknown kind such as x skips its
// group, but an empty kind is an error, and "int" is taken as i. A repeated key keeps the later
// value. An empty value is fine for s but not for i. Booleans ignore case, and booleans and
// integers allow spaces around them. Numbers must fit their type: 2147483648 is one past the
// largest int, and 1E+40 exceeds the float range.
INSTANTIATE_TEST_SUITE_P(
    DataPack, DecodeTable,
    ::testing::Values(
        DecodeCase{"PDPS", true, false, {}}, DecodeCase{"", false, false, {}},
        DecodeCase{"pdps,a,1,i", false, false, {}}, DecodeCase{"PDPSX,a,1,i", false, false, {}},
        DecodeCase{"PDPS,a,1,i,a,2,i", true, false, {{"a", 2}}},
        DecodeCase{"PDPS,a,1,x,b,2,i", true, false, {{"b", 2}}},
        DecodeCase{"PDPS,a,1,int", true, false, {{"a", 1}}},
        DecodeCase{"PDPS,a,1,i,b", false, true, {{"a", 1}}},
        DecodeCase{"PDPS,a,1,i,b,2", false, true, {{"a", 1}}},
        DecodeCase{"PDPS,a,,s", true, false, {{"a", std::string()}}},
        DecodeCase{"PDPS,a,,i", false, true, {}}, DecodeCase{"PDPS,a,1,", false, true, {}},
        DecodeCase{"PDPS,t,True,b,f,false,b,g, TRUE ,b",
                   true,
                   false,
                   {{"t", true}, {"f", false}, {"g", true}}},
        DecodeCase{"PDPS,a,yes,b", false, true, {}},
        DecodeCase{"PDPS,n,-2147483648,i,p, +7 ,i", true, false, {{"n", INT32_MIN}, {"p", 7}}},
        DecodeCase{"PDPS,a,2147483648,i", false, true, {}},
        DecodeCase{"PDPS,a,12x,i", false, true, {}}, DecodeCase{"PDPS,a,1.5,i", false, true, {}},
        DecodeCase{"PDPS,x,0.5,f,y,1E+10,f,z,-3.25,f",
                   true,
                   false,
                   {{"x", 0.5f}, {"y", 1e10f}, {"z", -3.25f}}},
        DecodeCase{"PDPS,a,1E+40,f", false, true, {}}, DecodeCase{"PDPS,a,abc,f", false, true, {}},
        DecodeCase{"PDPS,s,Game Screen,s", true, false, {{"s", std::string("Game Screen")}}}));

TEST(DataPack, EncodesInFirstInsertionOrderWithTheKindTextForms) {
    DataPackString pack;
    EXPECT_EQ(pack.encode(), "PDPS");
    pack.add("x", 1);
    pack.add("y", std::string("GameScreen"));
    pack.add("x", -5);  // replaces in place
    pack.add("e", std::string());
    pack.add("b", true);
    pack.add("c", false);
    pack.add("f1", 0.5f);
    // A whole float is written without a point, as 12, so the kind f is what keeps it from being
    // read back as an integer.
    pack.add("f2", 12.0f);
    pack.add("f3", 1e10f);
    // Floats are cut to seven significant digits, giving 123.4568. Small values stay plain down to
    // 0.0001, while 1e-5 switches to an exponent of two digits, 1E-05.
    pack.add("f4", 123.456789f);
    pack.add("f5", 0.0001f);
    pack.add("f6", 1e-5f);
    EXPECT_EQ(pack.encode(),
              "PDPS,x,-5,i,y,GameScreen,s,e,,s,b,True,b,c,False,b,f1,0.5,f,f2,12,f,f3,1E+10,f,"
              "f4,123.4568,f,f5,0.0001,f,f6,1E-05,f");
}

TEST(DataPack, EncodedTextDecodesToTheSameEntries) {
    DataPackString pack;
    pack.add("i", INT32_MIN);
    pack.add("j", INT32_MAX);
    pack.add("s", std::string("01/02/2027 13:05:09"));
    pack.add("f", 359.8765f);
    pack.add("b", false);
    DataPackString back;
    ASSERT_TRUE(back.decode(pack.encode()));
    EXPECT_EQ(back.getData("i"), Value(INT32_MIN));
    EXPECT_EQ(back.getData("j"), Value(INT32_MAX));
    EXPECT_EQ(back.getData("s"), Value(std::string("01/02/2027 13:05:09")));
    EXPECT_EQ(back.getData("f"), Value(359.8765f));  // 7 significant digits come back exactly
    EXPECT_EQ(back.getData("b"), Value(false));
    // A missing key yields the empty value rather than an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back.getData("absent")));
}

TEST(DataPack, DecodingMergesIntoWhatIsThere) {
    DataPackString pack;
    pack.add("kept", 1);
    pack.add("a", 1);
    // Decoding does not clear the pack: a takes its new value but keeps its second place, kept is
    // untouched, and new goes to the end.
    ASSERT_TRUE(pack.decode("PDPS,a,9,i,new,x,s"));
    EXPECT_EQ(pack.encode(), "PDPS,kept,1,i,a,9,i,new,x,s");
}

TEST(DataPack, SyntaxErrorsAreLoggedAndEmptyEntriesLeftOut) {
    services::CaptureLog log;
    DataPackString pack(&log);
    pack.setData("empty", Value{});
    pack.setData("n", 3);
    EXPECT_TRUE(log.has(LogLevel::Error, "[PelkSaveLib] SetData Syntax Error"));
    // Counted before encode, which logs an error of its own for the empty entry that setData
    // stored despite complaining.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(pack.encode(), "PDPS,n,3,i");
    EXPECT_TRUE(log.has(LogLevel::Error, "[PelkSaveLib] EncodeDataPackString Syntax Error empty,"));
}

TEST(DataPack, DebugLinesOnlyWhenAsked) {
    services::CaptureLog log;
    DataPackString pack(&log);
    pack.add("a", 1);
    pack.encode();
    pack.decode("PDPS,a,1,i");
    EXPECT_TRUE(log.lines().empty());
    pack.debugLog = true;
    pack.encode();
    // The text splits into five fields, counting the header and the empty value, which matches
    // "data 5" below. That line is logged although the decode fails on b, which has no value or
    // kind.
    EXPECT_THROW(pack.decode("PDPS,a,,s,b"), DataPackError);
    EXPECT_TRUE(log.has(LogLevel::Info, "[PelkSaveLib] PDPS,a,1,i"));
    EXPECT_TRUE(log.has(LogLevel::Info, "data 5"));
}

std::vector<std::uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

TEST(StoredForm, Base64FollowsTheStandardAndRefusesAnythingElse) {
    EXPECT_EQ(Base64::encode({}), "");
    EXPECT_EQ(Base64::encode(bytes({'f'})), "Zg==");
    EXPECT_EQ(Base64::encode(bytes({'f', 'o'})), "Zm8=");
    EXPECT_EQ(Base64::encode(bytes({'f', 'o', 'o'})), "Zm9v");
    // These bits fall into the six-bit groups 62, 63, 62, 63, so the two characters beyond letters
    // and digits are both covered.
    EXPECT_EQ(Base64::encode(bytes({0xFB, 0xFF, 0xBF})), "+/+/");
    EXPECT_EQ(Base64::decode("Zm8="), bytes({'f', 'o'}));
    EXPECT_EQ(Base64::decode("+/+/"), bytes({0xFB, 0xFF, 0xBF}));
    // Covers missing, surplus and misplaced padding, the URL variant's dash and a space. Zh== and
    // Zm9= have the right shape but carry nonzero bits that the decoder would have to drop;
    // refusing them leaves one valid spelling for each byte sequence.
    for (const char* bad :
         {"Zm8", "Zm9v=", "Zm=8", "Z===", "Zm8-", "Zm 8", "Zh==", "Zm9=", "===="}) {
        EXPECT_THROW(Base64::decode(bad), DataPackError) << bad;
    }
}

TEST(StoredForm, Utf16LittleEndianIsStrictBothWays) {
    EXPECT_EQ(Utf16Le::fromUtf8("A\xC3\xA9"), bytes({'A', 0, 0xE9, 0}));
    // U+1F98B as a surrogate pair D83E DD8B.
    EXPECT_EQ(Utf16Le::fromUtf8("\xF0\x9F\xA6\x8B"), bytes({0x3E, 0xD8, 0x8B, 0xDD}));
    EXPECT_EQ(Utf16Le::toUtf8(bytes({0x3E, 0xD8, 0x8B, 0xDD})), "\xF0\x9F\xA6\x8B");
    EXPECT_THROW(Utf16Le::toUtf8(bytes({'A', 0, 'B'})), DataPackError);         // odd count
    EXPECT_THROW(Utf16Le::toUtf8(bytes({0x3E, 0xD8})), DataPackError);          // lone high
    EXPECT_THROW(Utf16Le::toUtf8(bytes({0x8B, 0xDD, 'A', 0})), DataPackError);  // lone low
    EXPECT_THROW(Utf16Le::toUtf8(bytes({0x3E, 0xD8, 'A', 0})), DataPackError);  // high, no low
    // In order: a cut-off sequence, an overlong zero, an encoded surrogate, a byte that UTF-8 does
    // not use, and U+110000, one past the last code point.
    for (const char* bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xFF", "\xF4\x90\x80\x80"}) {
        EXPECT_THROW(Utf16Le::fromUtf8(bad), DataPackError);
    }
}

TEST(StoredForm, RoundTripsThroughTheStoreUnchanged) {
    services::CaptureLog log;
    services::FakeClock clock(services::DateTime::fromCivil({2027, 1, 2, 13, 5, 9}));
    services::SqlitePrefsStore prefs(std::string(services::SqlitePrefsStore::kInMemory), clock,
                                     log);
    // The dash and the ideograph take three UTF-8 bytes but one UTF-16 unit each; the last
    // character takes four bytes and a surrogate pair.
    const std::string text = "PDPS,name,Schmetterling \xE2\x80\x94 \xE8\x9D\xB6 \xF0\x9F\xA6\x8B,s";
    DataPackString::prefsSetString(prefs, "k", text);
    // "PD" as UTF-16LE is 50 00 44 00.
    EXPECT_EQ(prefs.getString("k")->substr(0, 8), "UABEAFAA");
    EXPECT_EQ(DataPackString::prefsGetString(prefs, "k"), text);
    EXPECT_EQ(DataPackString::prefsGetString(prefs, "absent"), "");
    // Written straight to the store, past the encoder. Five characters are not a multiple of four,
    // so reading throws, unlike an absent key, which reads as an empty string.
    prefs.setString("bad", "UABEA");
    EXPECT_THROW(DataPackString::prefsGetString(prefs, "bad"), DataPackError);
}

}  // namespace
}  // namespace nf::persistence
