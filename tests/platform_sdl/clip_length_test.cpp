/*
 * Checks how ClipLength reads a sound's length from its headers, and how it tells a file that was
 * cut short. The helpers build small Ogg Vorbis and WAV files in memory, byte by byte, with
 * lengths known in advance. The tests then pass them whole to ofFile and cutShort, or write them
 * to a temporary folder for ofPath, which must agree with ofFile.
 */
#include "platform/sdl/clip_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as both formats store numbers: 44100 (0xAC44) becomes 44 AC 00 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back((v >> (8 * i)) & 0xff);
}
void put64(Bytes& b, std::uint64_t v) {
    put32(b, std::uint32_t(v));
    put32(b, std::uint32_t(v >> 32));
}
// The terminating zero is not written, as tags in these formats have none.
void putText(Bytes& b, const char* s) {
    while (*s)
        b.push_back((unsigned char)*s++);
}

// One Ogg page holding a single packet of `body`; flag 4 marks the end of the stream.
void oggPage(Bytes& b, std::uint64_t granule, const Bytes& body, unsigned char flags = 0) {
    putText(b, "OggS");
    b.push_back(0);  // version
    b.push_back(flags);
    put64(b, granule);
    put32(b, 1);  // stream serial
    put32(b, 0);  // page sequence
    put32(b, 0);  // checksum (not checked)
    b.push_back(1);
    // The segment table has one entry, the packet's size. A body must stay below 255 bytes,
    // because 255 means that the packet goes on in another segment.
    b.push_back((unsigned char)body.size());
    b.insert(b.end(), body.begin(), body.end());
}

// The length is the last valid granule divided by the rate: 132300 / 44100 is 3 s. The
// identification packet stops after the rate, at 1 + 6 + 4 + 1 + 4 = 16 bytes, and the sound
// packets are filler, so these streams can be measured but not played.
Bytes vorbisStream(std::uint32_t rate, std::uint64_t lastGranule) {
    Bytes id;
    id.push_back(1);
    putText(id, "vorbis");
    put32(id, 0);     // version
    id.push_back(2);  // channels
    put32(id, rate);
    Bytes b;
    oggPage(b, 0, id);
    oggPage(b, 1000, Bytes(40, 0x55));
    oggPage(b, lastGranule, Bytes(30, 0xAA));
    oggPage(b, ~std::uint64_t{0}, Bytes(10, 0), 4);  // ends no packet: no position
    return b;
}

// The length is dataBytes / bytesPerSecond, for instance 88200 / 176400 = 0.5 s. The byte rate
// need not fit the fixed 44100 Hz format, so a reader that worked from the sample rate would give
// another answer.
Bytes wav(std::uint32_t bytesPerSecond, std::uint32_t dataBytes, bool listChunk) {
    Bytes b;
    putText(b, "RIFF");
    // The overall size is left at 0, so the reader must not depend on it.
    put32(b, 0);
    putText(b, "WAVE");
    if (listChunk) {  // an odd-sized chunk before the format: padding must be skipped
        putText(b, "LIST");
        put32(b, 3);
        // Three bytes of content and one of padding, which the chunk's size of 3 does not count.
        b.insert(b.end(), {1, 2, 3, 0});
    }
    putText(b, "fmt ");
    put32(b, 16);
    b.insert(b.end(), {1, 0, 2, 0});
    put32(b, 44100);
    put32(b, bytesPerSecond);
    b.insert(b.end(), {4, 0, 16, 0});
    putText(b, "data");
    put32(b, dataBytes);
    b.insert(b.end(), dataBytes, 0);
    return b;
}

TEST(ClipLength, ReadsWavAndOggVorbisWithoutDecoding) {
    EXPECT_DOUBLE_EQ(*ClipLength::ofFile(wav(176400, 88200, false)), 0.5);
    EXPECT_DOUBLE_EQ(*ClipLength::ofFile(wav(1000, 2500, true)), 2.5);
    EXPECT_DOUBLE_EQ(*ClipLength::ofFile(vorbisStream(44100, 44100 * 3)), 3.0);
    EXPECT_DOUBLE_EQ(*ClipLength::ofFile(vorbisStream(22050, 11025)), 0.5);
}

TEST(ClipLength, RejectsWhatIsNotASound) {
    Bytes truncatedOgg = vorbisStream(44100, 100);
    // Ends inside the first page's header, which takes 27 bytes before its segment table.
    truncatedOgg.resize(20);
    Bytes noFormat = wav(1000, 10, false);
    // The tag follows "RIFF", the size and "WAVE", 4 bytes each. The list below also holds a
    // stream with a rate of 0, which must be refused and not divided by.
    noFormat[12] = 'x';  // the format chunk's tag spoiled
    for (const Bytes& b : {Bytes{}, Bytes(100, 7), truncatedOgg, noFormat, vorbisStream(0, 10)})
        EXPECT_FALSE(ClipLength::ofFile(b).has_value());
}

// From a file only its first and last blocks are read; large files must give what the whole
// file gives: pages between the first and the last, a WAV whose samples start past the first
// block, a file cut short.
TEST(ClipLength, FromAFileAsFromAllOfIt) {
    test::TempFolder folder;
    const auto write = [&](const char* name, const Bytes& b) {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    };
    Bytes longOgg = vorbisStream(44100, 44100 * 40);
    Bytes middle;
    // These 800 pages of 228 bytes go in after the identification page. Their granules end at
    // 1799, about 0.04 s, so taking one of them for the last page would miss the expected 40 s by
    // far.
    for (int i = 0; i < 800; ++i)
        oggPage(middle, 1000 + i, Bytes(200, 0x33));
    const std::size_t firstPage = 27 + 1 + 16;  // header, segment table, identification packet
    longOgg.insert(longOgg.begin() + firstPage, middle.begin(), middle.end());
    ASSERT_GT(longOgg.size(), 2 * ClipLength::kOggPageMax);
    Bytes bigWav = wav(1000, 200000, false);
    Bytes metadataFirst = wav(1000, 10, false);
    Bytes list = {'L', 'I', 'S', 'T'};
    // Pushes the format and data chunks 150008 bytes further on. The length must still come out as
    // 10 / 1000 = 0.01 s.
    put32(list, 150000);
    list.insert(list.end(), 150000, 0);
    metadataFirst.insert(metadataFirst.begin() + 12, list.begin(), list.end());
    Bytes cutShort = wav(1000, 200000, false);
    // The header still promises 200000 bytes but 150000 are left, and the length follows what is
    // there: 150 s.
    cutShort.resize(cutShort.size() - 50000);
    struct Case {
        const char* name;
        const Bytes& bytes;
        double seconds;
    };
    for (const Case& c : {Case{"long.ogg", longOgg, 40.0}, Case{"big.wav", bigWav, 200.0},
                          Case{"meta.wav", metadataFirst, 0.01}, Case{"cut.wav", cutShort, 150.0},
                          Case{"small.ogg", vorbisStream(22050, 11025), 0.5}}) {
        // Settles the answer for the whole file first, so that a failure on the next line points
        // to reading from disk.
        ASSERT_EQ(ClipLength::ofFile(c.bytes), c.seconds) << c.name;
        EXPECT_EQ(ClipLength::ofPath(write(c.name, c.bytes)), c.seconds) << c.name;
    }
    EXPECT_FALSE(ClipLength::ofPath(folder.path() / "none.ogg").has_value());
    EXPECT_FALSE(ClipLength::ofPath(write("noise.ogg", Bytes(200000, 7))).has_value());
}

TEST(ClipLength, AFileThatEndsBeforeItsSoundIsCutShort) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool cut;
    };
    // Takes its bytes by value, so the whole sound stays intact for the other cases.
    auto cut = [](Bytes b, std::size_t keep) {
        b.resize(keep);
        return b;
    };
    const Bytes ogg = vorbisStream(44100, 44100 * 3);
    Bytes noEnd = ogg;
    // The last page is 28 bytes of header and table plus a body of 10, and its flags are at offset
    // 5. Clearing them keeps the file's size, so only the missing end mark can give it away.
    noEnd[ogg.size() - 10 - 28 + 5] = 0;  // the last page no longer ends the stream
    const Bytes whole = wav(1000, 2500, true);
    // Dropping 38 bytes removes exactly the last Ogg page. Keeping 30 bytes of the WAV stops
    // inside the format chunk's own header, which starts at 24 after the LIST chunk.
    const Case cases[] = {
        {"whole Ogg", ogg, false},
        {"Ogg cut inside its last page", cut(ogg, ogg.size() - 3), true},
        {"Ogg cut after a whole page", cut(ogg, ogg.size() - 38), true},
        {"Ogg without its end-of-stream page", noEnd, true},
        {"whole WAV", whole, false},
        {"WAV cut inside its data", cut(whole, whole.size() - 100), true},
        {"WAV cut before its data", cut(whole, 30), true},
        {"not a sound at all", Bytes(100, 7), false},  // reported as unreadable instead
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipLength::cutShort(c.bytes), c.cut) << c.name;
}

}  // namespace
}  // namespace nf::sdl
