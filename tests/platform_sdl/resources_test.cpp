#include "platform/sdl/sdl_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/picture_check.h"

#include "platform/services/capture_log.h"
#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using services::LogLevel;
using test::Fill;

// The folder and the log are members, so they outlive the SdlResources that each test body creates
// as a local. SetUp can run again within one test: it rewrites its own files and leaves others in
// place.
class SdlResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::useDummyDrivers();
        const auto& root = folder.path();
        // A sheet of three sprites listed out of their left-to-right order.
        test::writePng(root / "Sprites/reel.png", 64, 32,
                       {{{0, 0, 16, 32}, {255, 0, 0, 255}}, {{16, 0, 16, 16}, {0, 255, 0, 255}}});
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test can read it. The last four numbers of a line are x, y, width
        // and height, and what precedes them is the name, blanks included.
        std::ofstream(root / "Sprites/reel.sheet") << "seven 16 0 16 16\n"
                                                      "cherry 0 0 16 32\n"
                                                      "bar (2) 32 0 32 32\n";
        test::writePng(root / "Sprites/rogo/With love from Vertex Studio (33).png", 12, 8, {});
        test::writeWav(root / "Sounds/SE/Menu 1A.wav", 0.25);
    }
    test::TempFolder folder;
    services::CaptureLog log;
};

TEST_F(SdlResourcesTest, LoadsSingleSpritesWholeAndSheetsInTheirOrder) {
    SdlResources res(folder.path(), &log);
    const auto single = res.sprite("Sprites/rogo/With love from Vertex Studio (33)");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->name, "With love from Vertex Studio (33)");
    EXPECT_EQ(std::tie(single->x, single->y, single->width, single->height),
              std::make_tuple(0, 0, 12, 8));
    EXPECT_EQ(single->image->width, 12);

    const auto sheet = res.sheet("Sprites/reel");
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0]->name, "seven");
    EXPECT_EQ(sheet[1]->name, "cherry");
    EXPECT_EQ(sheet[2]->name, "bar (2)");
    EXPECT_EQ(std::tie(sheet[0]->x, sheet[0]->y, sheet[0]->width, sheet[0]->height),
              std::make_tuple(16, 0, 16, 16));
    // All sprites of a sheet share one image, so the renderer makes one texture of it.
    EXPECT_EQ(sheet[0]->image, sheet[2]->image);
    // This compares pointers, not contents: a second request must hand back the very sprite made
    // by the first.
    EXPECT_EQ(res.sheet("Sprites/reel")[1], sheet[1]);
    // A sheet's sprite is also reachable by its path.
    EXPECT_EQ(res.sprite("Sprites/reel/cherry"), sheet[1]);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(SdlResourcesTest, MissingResourcesAreNullWithOneWarningEachPath) {
    SdlResources res(folder.path(), &log);
    // The second pass repeats the same four paths, so the log must hold 4 warnings afterwards, not
    // 8: a failure is remembered just as a success is.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(res.sprite("Sprites/reel/plum"), nullptr);
        EXPECT_EQ(res.sprite("Sprites/none/at all"), nullptr);
        EXPECT_TRUE(res.sheet("Sprites/base").empty());
        EXPECT_EQ(res.clip("Sounds/BGM/Missing"), nullptr);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.contains("Sprites/reel/plum"));
    EXPECT_TRUE(log.contains("Sounds/BGM/Missing"));
}

TEST_F(SdlResourcesTest, BadSheetLinesAndOutOfBoundsSpritesAreSkippedWithAWarning) {
    std::ofstream(folder.path() / "Sprites/reel.sheet") << "seven 16 0 16 16\n"
                                                           "broken 1 2\n"
                                                           "huge 0 0 65 32\n";
    SdlResources res(folder.path(), &log);
    const auto sheet = res.sheet("Sprites/reel");
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0]->name, "seven");
    // One warning for the one faulty file, its first problem and a count of the rest.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Resources: malformed line 2 in "));
    EXPECT_TRUE(log.contains("(and 1 more in "));
}

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the value with its highest byte first, as PNG stores its numbers: 13 becomes 0, 0, 0, 13.
// There is no bounds check, so the caller must make sure that at + 4 is within the vector.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (24 - 8 * i)) & 0xFF;
}

// Gives a PNG's header another size, with the checksum to match: only the pixels would tell.
Bytes claimingSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // A PNG starts with 8 signature bytes and the 4-byte length of the first chunk, so the chunk's
    // type is at 12, the width at 16, the height at 20 and, after 13 bytes of data, the checksum
    // at 29.
    constexpr std::size_t kHeaderType = 12, kHeaderData = 13;
    put32(png, kHeaderType + 4, width);
    put32(png, kHeaderType + 8, height);
    // This has to come after both sizes are written, since the checksum covers them: it runs over
    // the 4 type bytes and the 13 data bytes, but not over the length in front.
    put32(png, kHeaderType + 4 + kHeaderData,
          PictureCheck::chunkChecksum({png.data() + kHeaderType, 4 + kHeaderData}));
    return png;
}

// A PNG of nothing but its header and its end: what the check reads of a picture's size.
Bytes headerOnly(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Makes room for the 13 data bytes and the checksum, 16 + 17 = 33 bytes in all. The zeros are
    // filled in below and by claimingSize.
    png.resize(png.size() + 13 + 4);
    png[24] = 8;  // 8 bits per sample, RGBA
    png[25] = 6;
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D'});
    png.resize(png.size() + 4);
    // The end chunk has no data, so its checksum covers only the 4 type bytes. With 45 bytes in
    // total, those are at 37 and the checksum goes to 41.
    put32(png, png.size() - 4, PictureCheck::chunkChecksum({png.data() + png.size() - 8, 4}));
    return claimingSize(png, width, height);
}

TEST(PictureCheck, SizesUpToTheLimitPassAndBeyondItAreRefused) {
    struct Case {
        std::uint32_t width, height;
        bool fits;
    };
    // Two limits show here. 8192 x 2048 is 16777216 pixels and passes while one more row fails,
    // and a side of 8193 fails even with a single pixel across. The width 0xFFFFFFFF would be -1
    // in a signed 32-bit int, so it must not slip through as a small number.
    const Case cases[] = {{1, 1, true},           {532, 3800, true},     {8192, 2048, true},
                          {2048, 8192, true},     {8192, 2049, false},   {8193, 1, false},
                          {1, 8193, false},       {40000, 40000, false}, {65535, 65535, false},
                          {0xFFFFFFFF, 1, false}, {0, 10, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PictureCheck::problem(headerOnly(c.width, c.height)).empty(), c.fits)
            << c.width << " x " << c.height;
    }
}

TEST_F(SdlResourcesTest, AFaultyPictureIsLeftOutWithOneWarningAndNothingDecoded) {
    const Bytes good =
        bytesOf(folder.path() / "Sprites/rogo/With love from Vertex Studio (33).png");
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    };
    Bytes flipped = good;
    flipped[good.size() - 20] ^= 0x10;  // inside the pixel data
    const Case cases[] = {
        {"claims 65535 x 65535", claimingSize(good, 65535, 65535),
         "65535 x 65535 pixels is more than a picture of the game may have"},
        {"claims 40000 x 40000", claimingSize(good, 40000, 40000), "40000 x 40000 pixels"},
        {"cut short", Bytes(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)),
         "the file is cut short"},
        {"no end", Bytes(good.begin(), good.end() - 12), "the file is cut short"},
        {"a flipped bit", flipped, "damaged data"},
        {"not a picture", Bytes(40, 'x'), "not a PNG or WebP picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder.path() / "Sprites/faulty.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        log.clear();
        SdlResources res(folder.path(), &log);
        EXPECT_EQ(res.sprite("Sprites/faulty"), nullptr);
        EXPECT_EQ(res.sprite("Sprites/faulty"), nullptr);
        ASSERT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains("Resources: cannot read picture "));
        EXPECT_TRUE(log.contains(c.says)) << log.lines().front().text;
    }
}

// Four by two pixels in lossless WebP (made with cwebp -lossless -exact): red, green, half-clear
// blue, a clear pixel coloured (10, 20, 30); orange, white, black, a clear pixel (90, 80, 70).
const Bytes kEightPixelsWebp = {
    0x52, 0x49, 0x46, 0x46, 0x3e, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50,
    0x38, 0x4c, 0x31, 0x00, 0x00, 0x00, 0x2f, 0x03, 0x40, 0x00, 0x10, 0x05, 0x41, 0xb6,
    0xcd, 0x20, 0x06, 0x76, 0x88, 0xfb, 0x2b, 0x4c, 0x83, 0x48, 0x80, 0x04, 0xaa, 0x3b,
    0xfd, 0x1f, 0xad, 0x12, 0x09, 0x90, 0x40, 0xf5, 0xff, 0x2e, 0xe7, 0x58, 0x15, 0x10,
    0x14, 0xa6, 0x7b, 0x5e, 0x70, 0xa4, 0xe0, 0xbb, 0xf4, 0x56, 0x00, 0xb0, 0x2c, 0x00};

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The web build ships its pictures as WebP files where they are smaller: a sprite and a sheet
// read from one give every pixel as drawn, the colours of clear pixels included (the edges are
// filtered through them); a PNG of the same name is read first.
TEST_F(SdlResourcesTest, WebpPicturesGiveTheirExactPixels) {
    const auto& root = folder.path();
    writeBytes(root / "Sprites/web/eight.webp", kEightPixelsWebp);
    writeBytes(root / "Sprites/web/sheet.webp", kEightPixelsWebp);
    std::ofstream(root / "Sprites/web/sheet.sheet") << "left 0 0 2 2\nright 2 0 2 2\n";
    std::filesystem::remove(root / "Sprites/reel.png");
    writeBytes(root / "Sprites/reel.webp", kEightPixelsWebp);  // beside the PNG it stands for
    test::writePng(root / "Sprites/reel.png", 64, 32, {});
    SdlResources res(root, &log);
    const auto s = res.sprite("Sprites/web/eight");
    ASSERT_TRUE(s && s->image && s->image->pixels);
    EXPECT_EQ(std::tie(s->width, s->height), std::make_tuple(4, 2));
    auto* surface = static_cast<SDL_Surface*>(s->image->pixels.held().get());
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
    const std::tuple<int, int, int, int> expected[] = {
        {255, 0, 0, 255},    {0, 255, 0, 255},     {0, 0, 255, 128}, {10, 20, 30, 0},
        {200, 100, 50, 255}, {255, 255, 255, 255}, {0, 0, 0, 255},   {90, 80, 70, 0}};
    for (int i = 0; i < 8; ++i) {
        const auto px = test::pixelAt(surface, i % 4, i / 4);
        EXPECT_EQ(std::make_tuple(int(px.r), int(px.g), int(px.b), int(px.a)), expected[i])
            << "pixel " << i;
    }
    const auto sheet = res.sheet("Sprites/web/sheet");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(std::tie(sheet[1]->x, sheet[1]->width), std::make_tuple(2, 2));
    EXPECT_EQ(sheet[1]->image->width, 4);
    EXPECT_EQ(res.sheet("Sprites/reel").at(0)->image->width, 64);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// A WebP file is checked before it is decoded as a PNG is: its container as long as it says and
// a still picture of a size the game can hold.
TEST_F(SdlResourcesTest, AFaultyWebpPictureIsLeftOutWithOneWarning) {
    const Bytes& good = kEightPixelsWebp;
    const auto withSize = [&](std::uint32_t width, std::uint32_t height) {
        Bytes b = good;
        const std::uint32_t bits = (width - 1) | (height - 1) << 14;
        for (int i = 0; i < 4; ++i)
            b[21 + i] = (bits >> (8 * i)) & 0xFF;
        return b;
    };
    // An extended header that says the picture is animated, its canvas 4 x 2.
    Bytes animated = {'R', 'I', 'F', 'F', 0, 0,    0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8',
                      'X', 10,  0,   0,   0, 0x02, 0, 0, 0,   3,   0,   0,   1,   0,   0};
    animated.insert(animated.end(), good.begin() + 12, good.end());
    animated[4] = std::uint8_t(animated.size() - 8);
    const struct {
        const char* name;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 9), "the file is cut short"},
        {"claims 8192 x 8192", withSize(8192, 8192), "8192 x 8192 pixels is more than"},
        {"animated", animated, "an animated picture"},
        {"no picture inside",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'},
         "the file is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder.path() / "Sprites/faulty.webp", c.bytes);
        log.clear();
        SdlResources res(folder.path(), &log);
        EXPECT_EQ(res.sprite("Sprites/faulty"), nullptr);
        ASSERT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(c.says)) << log.lines().front().text;
    }
}

TEST_F(SdlResourcesTest, AFaultySheetGivesOneWarningForItsFiles) {
    struct Case {
        const char* name;
        const char* index;  // null: the index is there as written in SetUp
        bool pictureMissing;
        const char* says;
    };
    const Case cases[] = {
        {"two bad lines and a sprite outside",
         "broken 1 2\nseven 16 0 16 16\nalso bad\nhuge 0 0 65 32\n", false,
         "Resources: malformed line 1 in "},
        {"picture missing", nullptr, true, "Resources: missing picture "},
        {"empty index", "", false, "Resources: missing or empty sheet Sprites/reel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once per test, not per case. Calling it here brings back the index
        // and picture that the case before replaced or removed.
        SetUp();
        if (c.index)
            std::ofstream(folder.path() / "Sprites/reel.sheet") << c.index;
        if (c.pictureMissing)
            std::filesystem::remove(folder.path() / "Sprites/reel.png");
        log.clear();
        SdlResources res(folder.path(), &log);
        res.sheet("Sprites/reel");
        res.sheet("Sprites/reel");
        ASSERT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(c.says)) << log.lines().front().text;
    }
}

// Pictures decoded ahead on the loading thread are the pictures a later request gets, whether the
// thread has reached them or not; one that does not read is reported when it is asked for.
TEST_F(SdlResourcesTest, PicturesDecodedAheadAreThoseAskedForLater) {
    const auto& root = folder.path();
    // Each panel has its own width, 40 for the first up to 51 for the last, so a picture handed
    // out under the wrong name shows up in the width check.
    for (int i = 0; i < 12; ++i)
        test::writePng(root / ("Sprites/cabinet/panel" + std::to_string(i) + ".png"), 40 + i, 20,
                       {{{0, 0, 4, 4}, {10, 20, 30, 255}}});
    std::ofstream(root / "Sprites/cabinet/broken.png") << "not a picture";
    SdlResources res(root, &log);
    res.decodeAhead("Sprites/reel");     // a sheet's picture
    res.decodeAhead("Sprites/cabinet");  // a folder
    res.decodeAhead("Sprites/nothing");  // nothing there: nothing to do, nothing said
    // Decoding may still be under way here, and the broken picture may or may not have been
    // reached. Either way nothing may be logged before someone asks for it.
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    // The last of the folder first: most likely not decoded yet.
    for (int i = 11; i >= 0; --i) {
        const auto s = res.sprite("Sprites/cabinet/panel" + std::to_string(i));
        ASSERT_TRUE(s && s->image && s->image->pixels);
        EXPECT_EQ(s->width, 40 + i);
        auto* surface = static_cast<SDL_Surface*>(s->image->pixels.held().get());
        // pixelAt reads four bytes per pixel, so the format has to be right before the colour
        // check means anything. Pixel (1, 1) lies inside the 4 x 4 filled corner.
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
        const auto px = test::pixelAt(surface, 1, 1);
        EXPECT_EQ(std::make_tuple(px.r, px.g, px.b, px.a), std::make_tuple(10, 20, 30, 255));
    }
    const auto sheet = res.sheet("Sprites/reel");
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[1]->image->width, 64);
    EXPECT_EQ(res.sprite("Sprites/cabinet/broken"), nullptr);
    EXPECT_EQ(res.sprite("Sprites/cabinet/broken"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("cannot read picture"));
    res.decodeAhead("Sprites/cabinet");  // all asked for already: nothing more to do
}

TEST_F(SdlResourcesTest, ClipsWithoutAnAudioDeviceCarryTheirLength) {
    SdlResources res(folder.path(), &log);
    const auto clip = res.clip("Sounds/SE/Menu 1A");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Menu 1A");
    // At 22050 frames a second, 0.25 s is cut down to 5512 whole frames, or about 0.24998 s, hence
    // the tolerance.
    EXPECT_NEAR(clip->lengthSeconds, 0.25, 1e-3);
    EXPECT_EQ(clip->samples, nullptr);
}

// Resources that arrive after the start, as the browser's packages do; some of them pictures of
// their own whose list gives their file and size.
class LateArrival : public services::ResourceArrival {
  public:
    std::set<std::string, std::less<>> late;
    std::map<std::string, services::ArrivingPicture, std::less<>> listed;
    bool sceneArrived(std::string_view) override { return true; }
    bool resourceArrived(std::string_view path) override { return !late.contains(path); }
    std::optional<services::ArrivingPicture> arrivingPicture(std::string_view path) override {
        const auto it = listed.find(path);
        if (!late.contains(path) || it == listed.end())
            return std::nullopt;
        return it->second;
    }
    void waitingFor(std::string_view) override {}
};

// A picture of its own still on its way is a sprite of its listed size at once, the same sprite
// every time; it is not ready until its file has come, then holds the file's pixels. One whose
// file is not of the listed size is said once and drawn as nothing.
TEST_F(SdlResourcesTest, APictureOnItsWayIsSizedAtOnceAndReadOnceItHasCome) {
    const auto& root = folder.path();
    LateArrival arrival;
    arrival.late = {"Sprites/bingo/card", "Sprites/bingo/wrong"};
    arrival.listed["Sprites/bingo/card"] = {"Sprites/bingo/card.webp", 4, 2};
    arrival.listed["Sprites/bingo/wrong"] = {"Sprites/bingo/wrong.png", 7, 7};
    SdlResources res(root, &log, SdlResources::ClipDecoding::AtFirstPlay, &arrival);
    const auto card = res.sprite("Sprites/bingo/card");
    ASSERT_TRUE(card && card->image);
    EXPECT_EQ(std::tie(card->width, card->height), std::make_tuple(4, 2));
    EXPECT_EQ(card->name, "card");
    EXPECT_TRUE(card->image->arriving);
    EXPECT_EQ(res.sprite("Sprites/bingo/card"), card);
    EXPECT_FALSE(res.pictureReady(*card->image));
    EXPECT_FALSE(card->image->pixels);

    writeBytes(root / "Sprites/bingo/card.webp", kEightPixelsWebp);
    test::writePng(root / "Sprites/bingo/wrong.png", 6, 4, {});
    arrival.late.clear();
    EXPECT_TRUE(res.pictureReady(*card->image));
    EXPECT_FALSE(card->image->arriving);
    ASSERT_TRUE(card->image->pixels);
    auto* surface = static_cast<SDL_Surface*>(card->image->pixels.held().get());
    const auto px = test::pixelAt(surface, 3, 0);
    EXPECT_EQ(std::make_tuple(int(px.r), int(px.g), int(px.b), int(px.a)),
              std::make_tuple(10, 20, 30, 0));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);

    arrival.late = {"Sprites/bingo/wrong"};
    const auto wrong = res.sprite("Sprites/bingo/wrong");
    ASSERT_TRUE(wrong);
    arrival.late.clear();
    EXPECT_TRUE(res.pictureReady(*wrong->image));
    EXPECT_FALSE(wrong->image->pixels);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("6 x 4 pixels, listed as 7 x 7"));
}

TEST_F(SdlResourcesTest, WhatIsAskedForBeforeItArrivesLoadsOnceItHas) {
    const auto& root = folder.path();
    std::filesystem::rename(root / "Sprites/reel.png", root / "reel.png.away");
    LateArrival arrival;
    arrival.late = {"Sprites/reel", "Sprites/title/logo", "Sounds/BGM/Later"};
    SdlResources res(root, &log, SdlResources::ClipDecoding::AtFirstPlay, &arrival);
    // Too early: nothing, said once, and not remembered as missing.
    EXPECT_EQ(res.sprite("Sprites/title/logo"), nullptr);
    EXPECT_EQ(res.sprite("Sprites/title/logo"), nullptr);
    EXPECT_TRUE(res.sheet("Sprites/reel").empty());
    EXPECT_EQ(res.sprite("Sprites/reel/cherry"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(
        log.contains("Resources: picture Sprites/title/logo was asked for before it arrived"));
    // A sound on its way is a clip already, with its path; no device here, so nothing to decode.
    const auto later = res.clip("Sounds/BGM/Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->path, "Sounds/BGM/Later");
    EXPECT_EQ(later->name, "Later");

    std::filesystem::rename(root / "reel.png.away", root / "Sprites/reel.png");
    test::writePng(root / "Sprites/title/logo.png", 6, 4, {});
    arrival.late.clear();
    ASSERT_NE(res.sprite("Sprites/title/logo"), nullptr);
    EXPECT_EQ(res.sheet("Sprites/reel").size(), 3u);
    ASSERT_NE(res.sprite("Sprites/reel/cherry"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(SdlResourcesTest, SharedBetweenThreadsEveryoneGetsTheSameSprites) {
    SdlResources res(folder.path(), &log);
    // Sized before the threads start, so each one writes only its own element and the vector never
    // reallocates under them. They are joined before the results are read.
    std::vector<services::SpritePtr> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 50; ++k)
                res.sheet("Sprites/reel");
            seen[i] = res.sprite("Sprites/reel/seven");
        });
    for (auto& t : threads)
        t.join();
    for (const auto& s : seen)
        EXPECT_EQ(s, seen[0]);
    // Eight null pointers would also be equal to each other, so the sprite must be shown to exist.
    ASSERT_TRUE(seen[0]);
}

}  // namespace
}  // namespace nf::sdl
