// The two simulator modes against each other: the real game played headless through its buttons
// and the rules-only round on the same spin count report payout, hit and feature rates, and the
// double-up's, that agree within their 95% intervals; and a full-mode run is reproducible and
// keeps every credit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_program.h"
#include "platform/sdl/sdl_resources.h"
#include "sim/full_launch.h"
#include "sim/rules_launch.h"
#include "sim/sim_report.h"
#include "sim/sim_runner.h"

namespace nf::sim {
namespace {

// The sanitizer build plays the same paths on a tenth of the spins: it runs the real game some
// thirty times slower, and its value is in the checks on every access, not in the statistics.
#ifdef NINEFOLD_SIM_TEST_SCALE
constexpr int kSpinScale = NINEFOLD_SIM_TEST_SCALE;
#else
constexpr int kSpinScale = 1;
#endif
constexpr int kCreditSpins = 40 / kSpinScale;

class ModeAgreement : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path root = app::GameProgram::resourcesFolder();
        ASSERT_TRUE(std::filesystem::is_directory(root))
            << "no resources at " << root << " (NINEFOLD_RESOURCES)";
        resources_ = std::make_unique<sdl::SdlResources>(root, nullptr);
    }

    SimRunner::Result run(const SimOptions& o) {
        SimRunner::LaunchFactory factory;
        if (o.mode == SimOptions::Mode::Rules) {
            factory = [&o](std::uint32_t seed) -> std::unique_ptr<SimLaunch> {
                return std::make_unique<RulesLaunch>(
                    RulesLaunch::Setup{seed, o.bet, o.doubleLimit, o.clockStart});
            };
        } else {
            factory = [&o, this](std::uint32_t seed) -> std::unique_ptr<SimLaunch> {
                FullLaunch::Setup s;
                s.seed = seed;
                s.bet = o.bet;
                s.doubleLimit = o.doubleLimit;
                s.clockStart = o.clockStart;
                s.resources = resources_.get();
                return std::make_unique<FullLaunch>(s);
            };
        }
        std::atomic<bool> stop{false};
        SimRunner::Result r = SimRunner::run(o, factory, stop);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.tally.spins, o.spins);
        return r;
    }

    // Both modes at the same options; each comparison is of two estimates whose difference lies
    // within the 95% interval of a difference of two independent estimates.
    struct Pair {
        SimOptions full, rules;
        SimRunner::Result f, r;
    };
    Pair both(SimOptions o) {
        Pair p;
        p.full = o;
        p.full.mode = SimOptions::Mode::Full;
        p.rules = o;
        p.rules.mode = SimOptions::Mode::Rules;
        p.f = run(p.full);
        p.r = run(p.rules);
        return p;
    }
    static void expectAgree(const char* what, const SimReport::Estimate& a,
                            const SimReport::Estimate& b) {
        const double ha = (a.high - a.low) / 2, hb = (b.high - b.low) / 2;
        EXPECT_LE(std::abs(a.value - b.value), std::sqrt(ha * ha + hb * hb))
            << what << ": full " << a.value << " [" << a.low << ", " << a.high << "], rules "
            << b.value << " [" << b.low << ", " << b.high << "]";
    }

    std::unique_ptr<sdl::SdlResources> resources_;
};

TEST_F(ModeAgreement, CollectingEveryWinTheModesReportTheSameRates) {
    SimOptions o;
    o.spins = 1200 / kSpinScale;
    o.threads = 4;
    o.seed = 23;
    const Pair p = both(o);
    const SimReport full(p.f.tally, p.full, 0, false), rules(p.r.tally, p.rules, 0, false);
    expectAgree("payout %", full.payoutPercent(), rules.payoutPercent());
    expectAgree("hit frequency", full.hitFrequency(), rules.hitFrequency());
    expectAgree("butterfly bonus per 1,000", full.featurePer1000(RecordCounters::kButterflyBonus),
                rules.featurePer1000(RecordCounters::kButterflyBonus));
    EXPECT_GT(p.f.tally.features[RecordCounters::kButterflyBonus].count, 0);
    EXPECT_EQ(p.f.tally.doubleUp.tries, 0);
    EXPECT_EQ(p.f.tally.totalIn, 8 * o.spins);
}

TEST_F(ModeAgreement, ChallengingTheModesPlayTheSameDuel) {
    SimOptions o;
    o.spins = 400 / kSpinScale;
    o.threads = 4;
    o.seed = 6;
    o.doubleLimit = 2;
    o.bet = 16;
    const Pair p = both(o);
    const SimReport full(p.f.tally, p.full, 0, false), rules(p.r.tally, p.rules, 0, false);
    expectAgree("payout %", full.payoutPercent(), rules.payoutPercent());
    const RecordCounters& fd = p.f.tally.doubleUp;
    const RecordCounters& rd = p.r.tally.doubleUp;
    ASSERT_GT(fd.tries, 0);
    // A duel comes with every win at rest, and is tried at most twice.
    expectAgree("duels per spin", SimReport::proportion(fd.duels, p.f.tally.spins),
                SimReport::proportion(rd.duels, p.r.tally.spins));
    EXPECT_LE(fd.tries, 2 * fd.duels);
    expectAgree("tries won", SimReport::proportion(fd.doubleWins, fd.tries),
                SimReport::proportion(rd.doubleWins, rd.tries));
    expectAgree("tries drawn", SimReport::proportion(fd.doubleDraws, fd.tries),
                SimReport::proportion(rd.doubleDraws, rd.tries));
}

// A fixed seed gives the same report; the balance moves only by what the record counts.
TEST_F(ModeAgreement, FullModeIsReproducibleAndKeepsEveryCredit) {
    SimOptions o;
    o.mode = SimOptions::Mode::Full;
    o.spins = 60 / kSpinScale;
    o.threads = 2;
    o.seed = 3;
    o.doubleLimit = 1;
    const SimRunner::Result a = run(o), b = run(o);
    EXPECT_EQ(SimReport(a.tally, o, 0, false).json(), SimReport(b.tally, o, 0, false).json());

    FullLaunch::Setup s;
    s.seed = 9;
    s.bet = 24;
    s.doubleLimit = 3;
    s.clockStart = o.clockStart;
    s.resources = resources_.get();
    FullLaunch launch(s);
    SpinTally tally;
    for (int i = 0; i < kCreditSpins; ++i)
        tally.add(launch.playSpin(), s.bet);
    launch.addEvents(tally);
    const auto& rec = launch.record();
    EXPECT_EQ(rec.datasNormal[0], kCreditSpins);
    EXPECT_EQ(rec.bet, 24);
    EXPECT_EQ(std::int64_t{launch.balance().credit} + rec.win,
              record::SaveDataState::kFreshCredit + tally.topUps * FullLaunch::kWalletTopUp -
                  tally.totalIn + tally.totalOut);
    EXPECT_TRUE(rec.state == record::RoundState::Gameover ||
                rec.state == record::RoundState::Ready);
}

// --prefs: the store holds the game as the run left it, and a later run goes on from it.
TEST_F(ModeAgreement, FullModeStoreKeepsTheFinalGameAndIsContinued) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ninefold-sim-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FullLaunch::Setup s;
    s.seed = 4;
    s.bet = 16;
    s.clockStart = services::DateTime::fromMillis(SimOptions::kDefaultClockMillis);
    s.resources = resources_.get();
    s.prefsPath = dir / "prefs.sqlite";
    int credit = 0;
    {
        FullLaunch first(s);
        for (int i = 0; i < 6; ++i)
            first.playSpin();
        ASSERT_TRUE(first.saveNow());
        credit = first.balance().credit + first.record().win;
    }
    FullLaunch second(s);
    EXPECT_EQ(second.record().datasNormal[0], 6);
    EXPECT_EQ(second.record().bet, 16);
    EXPECT_EQ(second.balance().credit + second.record().win, credit);
    second.playSpin();
    EXPECT_EQ(second.record().datasNormal[0], 7);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace nf::sim
