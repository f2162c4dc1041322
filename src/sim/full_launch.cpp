#include "sim/full_launch.h"

#include <stdexcept>
#include <string>

#include "app/game_program.h"
#include "app/scenes.h"
#include "persistence/save_data.h"
#include "platform/engine/activity_spinner.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/services/fake_clock.h"
#include "platform/services/local_test_store.h"
#include "platform/services/mt_random.h"
#include "platform/services/recording_browser.h"
#include "platform/services/services.h"
#include "platform/services/settable_network.h"
#include "platform/services/silent_audio_output.h"
#include "platform/services/sqlite_prefs_store.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "session/game_screen.h"
#include "session/play_handlers.h"
#include "sim/spin_tally.h"

namespace nf::sim {

using namespace session;

namespace {

// The launch's log: diagnostics are dropped, but the first error is kept, so a game that reports
// a fault (a failed save, a routine that threw) ends the run with that line instead of being
// counted on.
class KeptErrorLog : public services::Log {
  public:
    void write(services::LogLevel level, std::string_view line) override {
        if (level < services::LogLevel::Error || !first_.empty())
            return;
        first_ = line;
        if (first_.empty())
            first_ = "(an empty error line)";
    }
    const std::string& firstError() const { return first_; }

  private:
    std::string first_;
};

}  // namespace

// Everything one launch owns, in the order it is built (and the reverse order it is taken down).
struct FullLaunch::Game {
    explicit Game(const Setup& setup)
        : clock(setup.clockStart),
          random(setup.seed),
          prefs(setup.prefsPath.empty()
                    ? std::filesystem::path(std::string(services::SqlitePrefsStore::kInMemory))
                    : setup.prefsPath,
                clock, log),
          store(prefs, log),
          launch(makeServices(setup)),
          engine(launch),
          activity(engine) {
        launch.services().activity = &activity;
        app::registerGameScenes(engine);
    }

    services::Services makeServices(const Setup& setup) {
        services::Services s;
        s.clock = &clock;
        s.random = &random;
        s.log = &log;
        s.prefs = &prefs;
        s.resources = setup.resources;
        s.audio = &audio;
        s.browser = &browser;
        s.network = &network;
        s.purchases = &store;
        return s;
    }

    record::GameScreenState& rec() { return launch.state<record::GameScreenState>(); }
    record::SaveDataState& save() { return launch.state<record::SaveDataState>(); }

    KeptErrorLog log;
    services::FakeClock clock;
    services::MtRandom random;
    services::SilentAudioOutput audio;
    services::SqlitePrefsStore prefs;
    services::RecordingBrowser browser;
    services::SettableNetwork network{true};
    services::LocalTestStore store;
    engine::Launch launch;
    engine::Engine engine;
    engine::ActivitySpinner activity;
    std::int64_t frames = 0;
    int answeredTry = -1;  // the double-up try whose reel was chosen
};

FullLaunch::FullLaunch(const Setup& setup) : setup_(setup), game_(std::make_unique<Game>(setup)) {
    Game& g = *game_;
    if (!g.engine.loadScene(app::GameProgram::kStartupScene))
        throw std::runtime_error("no start-up scene");
    frame();
    if (!g.engine.loadScene(GameScreen::kSceneName))
        throw std::runtime_error("no play scene");
    frame();
    // A continued store may hold a round cut off in the middle: it finishes first.
    runWhile([](const FullLaunch& l, int) { return !l.atRest(); }, 0);

    // The bet, with BET presses: each raises it by the minimum, or back to the minimum.
    auto& rec = g.rec();
    for (int i = 0; rec.bet != setup_.bet; ++i) {
        if (i == kBetPresses)
            throw std::runtime_error("the bet " + std::to_string(setup_.bet) +
                                     " cannot be set (bet stays " + std::to_string(rec.bet) + ")");
        if (g.save().credit < setup_.bet) {
            g.save().credit += kWalletTopUp;
            ++topUps_;
        }
        g.engine.invokeHandler(session::PlayHandlers::kBet);
        frame();
    }
    keepPlaying();
}

FullLaunch::~FullLaunch() = default;

const record::GameScreenState& FullLaunch::record() const {
    return game_->rec();
}
const record::SaveDataState& FullLaunch::balance() const {
    return game_->save();
}
std::int64_t FullLaunch::framesPlayed() const {
    return game_->frames;
}

engine::Engine& FullLaunch::engine() {
    return game_->engine;
}

GameScreen* FullLaunch::screen() {
    engine::GameObject* o = game_->engine.find(GameScreen::kSceneName);
    return o ? o->getComponent<GameScreen>() : nullptr;
}

void FullLaunch::throwOnError() const {
    if (!game_->log.firstError().empty())
        throw std::runtime_error(game_->log.firstError());
}

void FullLaunch::frame() {
    game_->engine.frame(kFrame);
    ++game_->frames;
    throwOnError();
    answerButtons();
}

void FullLaunch::answerButtons() {
    Game& g = *game_;
    const auto& rec = g.rec();
    if (rec.state != record::RoundState::DoubleLottery &&
        rec.state != record::RoundState::DoubleStopSet)
        return;
    // The duel's buttons are answered once its panel shows, as a player sees them: the offer
    // already waits during the splash before the duel's scene, on a screen without the panel.
    const GameScreen* shown = screen();
    if (!shown || !shown->doubleUpPanel || !shown->doubleUpPanel->activeInHierarchy())
        return;
    if (rec.state == record::RoundState::DoubleLottery) {
        if (setup_.doubleLimit > 0 && rec.doubleTry < setup_.doubleLimit)
            g.engine.invokeHandler(session::PlayHandlers::kChallenge);
        else
            g.engine.invokeHandler(session::PlayHandlers::kCollect);
    } else if (rec.state == record::RoundState::DoubleStopSet &&
               rec.datasDouble[1] != g.answeredTry) {
        const auto reel = static_cast<std::size_t>(g.random.range(0, 2));
        if (g.engine.invokeHandler(session::PlayHandlers::kYou[reel]))
            g.answeredTry = rec.datasDouble[1];
    }
}

void FullLaunch::keepPlaying() {
    Game& g = *game_;
    auto& save = g.save();
    // The play screen stops auto play when the balance alone cannot cover the bet.
    if (save.credit < g.rec().bet) {
        save.credit += kWalletTopUp;
        ++topUps_;
    }
    if (save.credit > kWalletCeiling)
        save.credit -= kWalletCeiling / 2;
    for (int i = 0; !g.rec().autoPlay; ++i) {
        if (i == 2)
            throw std::runtime_error("auto play does not start");
        g.engine.invokeHandler(session::PlayHandlers::kAuto);
        if (!g.rec().autoPlay)
            frame();
    }
}

bool FullLaunch::atRest() const {
    const int s = game_->rec().state;
    return s == record::RoundState::Gameover || s == record::RoundState::Ready;
}

void FullLaunch::runWhile(bool (*keepGoing)(const FullLaunch&, int), int arg) {
    std::int64_t n = 0;
    while (keepGoing(*this, arg)) {
        frame();
        if (++n > kStuckFrames)
            throw std::runtime_error("the round did not come back to rest; stuck in state " +
                                     std::to_string(game_->rec().state));
    }
}

void FullLaunch::playToNextSpin() {
    keepPlaying();
    runWhile([](const FullLaunch& l, int g) { return l.game_->rec().datasNormal[0] == g; },
             game_->rec().datasNormal[0]);
}

RecordCounters FullLaunch::playSpin() {
    const auto& rec = game_->rec();
    const RecordCounters before = RecordCounters::of(rec);
    // Auto play starts the charged game; the round then runs to rest.
    playToNextSpin();
    runWhile([](const FullLaunch& l, int) { return !l.atRest(); }, 0);
    if (setup_.doubleLimit > 0 && rec.win > 0) {
        game_->engine.invokeHandler(session::PlayHandlers::kDouble);
        runWhile([](const FullLaunch& l, int) { return !l.atRest(); }, 0);
    }
    return RecordCounters::of(rec).since(before);
}

void FullLaunch::addEvents(SpinTally& tally) const {
    tally.topUps += topUps_;
}

bool FullLaunch::saveNow() {
    return persistence::SaveData(game_->launch).saveGamePlay();
}

}  // namespace nf::sim
