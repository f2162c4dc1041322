// The built reel sheet: its index, and that every tape shows in its window exactly the symbol
// of the position the reel view's placement (local y = origin - STEP) names, wrapping without
// a visible jump.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "sheet_builder.h"
#include "surface.h"
#include "tape_strips.h"

namespace {

std::string resources() {
    const char* dir = std::getenv("NINEFOLD_RESOURCES");
    return dir ? dir : "";
}

std::vector<nf::art::PlacedSprite> readIndex(const std::string& path) {
    std::vector<nf::art::PlacedSprite> out;
    std::ifstream in(path);
    nf::art::PlacedSprite p;
    while (in >> p.name >> p.x >> p.y >> p.width >> p.height)
        out.push_back(p);
    return out;
}

bool sameBand(const nf::art::Surface& s, int x, int w, int y1, int y2, int h) {
    for (int y = 0; y < h; ++y) {
        for (int xx = x; xx < x + w; ++xx) {
            const nf::art::Rgba a = s.pixel(xx, y1 + y), b = s.pixel(xx, y2 + y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a)
                return false;
        }
    }
    return true;
}

struct TapeCase {
    std::string name, stripSet;
    int width, height, rowHeight, origin;  // origin: the view's local y at STEP 0
};

void PrintTo(const TapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReelSheet : public ::testing::TestWithParam<TapeCase> {
  protected:
    static void SetUpTestSuite() {
        IMG_Init(IMG_INIT_PNG);
        sheet_ = new nf::art::Surface(nf::art::Surface::load(resources() + "/Sprites/reel.png"));
        index_ = readIndex(resources() + "/Sprites/reel.sheet");
    }
    static void TearDownTestSuite() {
        delete sheet_;
        sheet_ = nullptr;
        IMG_Quit();
    }
    static const nf::art::PlacedSprite* find(const std::string& name) {
        for (const auto& p : index_) {
            if (p.name == name)
                return &p;
        }
        return nullptr;
    }
    static nf::art::Surface* sheet_;
    static std::vector<nf::art::PlacedSprite> index_;
};

nf::art::Surface* ReelSheet::sheet_ = nullptr;
std::vector<nf::art::PlacedSprite> ReelSheet::index_;

TEST(ReelSheetIndex, ListsTheFourTapesInOrder) {
    const auto index = readIndex(resources() + "/Sprites/reel.sheet");
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[0].name, "tape0");
    EXPECT_EQ(index[1].name, "tape1");
    EXPECT_EQ(index[2].name, "tape2");
    EXPECT_EQ(index[3].name, "uptape00");
    const auto base = readIndex(resources() + "/Sprites/base.sheet");
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0].name, "backbase1");
    EXPECT_EQ(base[0].width, 640);
    EXPECT_EQ(base[0].height, 1136);
}

TEST_P(ReelSheet, WindowShowsTheSymbolOfEveryPositionAndWrapsSeamlessly) {
    const TapeCase& c = GetParam();
    const nf::art::PlacedSprite* t = find(c.name);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, c.width);
    ASSERT_EQ(t->height, c.height);
    const std::vector<std::string> byPos = nf::art::TapeStrips::picturesByPos(c.stripSet);
    const int n = static_cast<int>(byPos.size());
    const int turn = n * c.rowHeight;

    // The tape's centre sits at local y = origin - STEP; the window centre is local y = 0, which
    // is (origin - STEP) below the tape's centre, in image rows from the tape's top.
    const auto windowTop = [&](int step) {
        return t->y + t->height / 2 + (c.origin - step) - c.rowHeight / 2;
    };
    for (int p = 0; p < n; ++p) {
        const int top = windowTop(p * c.rowHeight);
        ASSERT_GE(top, t->y);
        ASSERT_LE(top + c.rowHeight, t->y + t->height);
        for (int q = 0; q < n; ++q) {
            const bool same =
                sameBand(*sheet_, t->x, t->width, top, windowTop(q * c.rowHeight), c.rowHeight);
            EXPECT_EQ(same, byPos[p] == byPos[q]) << c.name << " POS " << p << " vs POS " << q;
        }
    }
    // Past the ends the rows repeat a turn apart, so the jump from the last step to 0 is unseen.
    for (int y = t->y; y + turn < t->y + t->height; ++y) {
        ASSERT_TRUE(sameBand(*sheet_, t->x, t->width, y, y + turn, 1)) << c.name << " row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Tapes, ReelSheet,
                         ::testing::Values(TapeCase{"tape0", "reel", 140, 3800, 100, 1550},
                                           TapeCase{"tape1", "reel1", 140, 3800, 100, 1550},
                                           TapeCase{"tape2", "reel2", 140, 3800, 100, 1550},
                                           TapeCase{"uptape00", "reelup", 100, 1680, 120, 540}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
