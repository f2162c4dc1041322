#pragma once
// FullLaunch: one launch of the real game, headless, for the simulator's full mode. It is built
// the way the game's own headless run builds one (platform services, launch, engine, busy spinner,
// every game scene registered), starts in the play scene right after start-up's first frame (as
// `--scene GameScreen` does, so start-up's launch objects exist), and plays in fixed 1/60 s
// frames on a fake clock that the engine moves with each frame.
//
// It plays the way a player at the cabinet would, only through the play screen's buttons: the bet
// is raised with BET presses, AUTO is pressed once, the double-up offer is answered by the policy
// (COLLECT, or CHALLENGE and one of the three reels up to the policy's number of tries), and
// DOUBLE is pressed on a win at rest when the policy challenges. What a spin did is read from the
// session record, exactly as the rules-only launch reads it, so the two modes' reports compare.
//
// The balance is the same bottomless wallet as in rules mode: refilled at rest when it cannot
// cover the bet (the play screen ends auto play when the balance alone cannot) and kept below
// the 32-bit range.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/date_time.h"
#include "sim/record_counters.h"
#include "sim/sim_launch.h"

namespace nf::engine {
class Engine;
}
namespace nf::services {
class Resources;
}
namespace nf::session {
class GameScreen;
}  // namespace nf::session
namespace nf::record {
struct GameScreenState;
struct SaveDataState;
}  // namespace nf::record

namespace nf::sim {

class FullLaunch : public SimLaunch {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWalletTopUp = 1'000'000;
    static constexpr int kWalletCeiling = 1'000'000'000;
    // A round still not back at rest after this many frames (an hour of play) is stuck.
    static constexpr std::int64_t kStuckFrames = std::int64_t{60} * 3600;
    // BET presses tried before a bet is found unreachable.
    static constexpr int kBetPresses = 40;

    struct Setup {
        std::uint32_t seed = 1;
        int bet = 8;
        int doubleLimit = 0;
        services::DateTime clockStart;
        // Shared by every launch of the run (it locks itself); must outlive the launch.
        services::Resources* resources = nullptr;
        // The preference store's file; empty keeps it in memory. An existing store is continued.
        std::filesystem::path prefsPath;
    };

    // Boots the game into the play scene, sets the bet and starts auto play. Throws
    // std::runtime_error when the game cannot be brought to play.
    explicit FullLaunch(const Setup& setup);
    ~FullLaunch() override;
    FullLaunch(const FullLaunch&) = delete;
    FullLaunch& operator=(const FullLaunch&) = delete;

    RecordCounters playSpin() override;
    // Plays frames (auto play kept going, the wallet filled) until the next charged game has
    // started: its reels are turning.
    void playToNextSpin();
    // One frame of the game, then the player's answer to what it shows.
    void frame();
    // The player's answer to the screen as it stands: the duel's buttons by the policy.
    void answerButtons();
    void addEvents(SpinTally& tally) const override;
    // Saves the game to its store as it stands (the final store of a run with --prefs); false
    // when the save failed.
    bool saveNow();

    const record::GameScreenState& record() const;
    const record::SaveDataState& balance() const;
    std::int64_t framesPlayed() const;
    // The running game, for benchmarks that time its frames and ticks.
    engine::Engine& engine();
    // The play controller of the scene now loaded; null between two loads of the play scene.
    session::GameScreen* screen();

  private:
    struct Game;
    void keepPlaying();
    bool atRest() const;
    void throwOnError() const;
    // Frames while keepGoing(*this, arg) holds; throws once the round looks stuck.
    void runWhile(bool (*keepGoing)(const FullLaunch&, int), int arg);

    Setup setup_;
    std::unique_ptr<Game> game_;
    std::int64_t topUps_ = 0;
};

}  // namespace nf::sim
