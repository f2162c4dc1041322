// The shop: service coins and their countdown, the purchase flow through the local test store
// (sheet, success, cancellation, no network, no answer, a late answer), and the store listener's
// exactly-once crediting, across a failed save and a restart.
#include <sqlite3.h>

#include <memory>

#include "../persistence/faulty_vfs.h"
#include "../persistence/temp_dir.h"
#include "../shell/shell_fixture.h"
#include "kit/scene_kit.h"
#include "persistence/save_data.h"
#include "platform/engine/text.h"
#include "platform/services/local_test_store.h"
#include "platform/services/recording_activity_indicator.h"
#include "platform/services/settable_network.h"
#include "record/save_data_state.h"
#include "record/shop_screen_state.h"
#include "shell/shell_scenes.h"
#include "shop/purchase_notice.h"
#include "shop/purchaser.h"
#include "shop/purchaser_state.h"
#include "shop/shop_scene.h"
#include "shop/shop_screen.h"

namespace nf::shop {
namespace {

using persistence::testing::FaultyVfs;
using persistence::testing::TempDir;
using services::DateTime;

// Plays the shop through its button handlers on a real engine and checks the credit, the screen's
// state, the log and what the preference file holds. ShopTest owns the file and the clock, and a
// Game is one launch on them, so replacing the Game acts as a restart that keeps saved data. A
// purchase goes from a button to the local test store's sheet, and the answer comes back to the
// purchaser, which credits and saves before the store's ledger row ends as consumed. The game
// reaches its file through FaultyVfs, so a test can make its writes fail.
constexpr float kFrame = 0.016f;

void buildPlayStandIn(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
}

// One run of the game on the store file: everything a launch has, the saved game loaded.
struct Game {
    services::CaptureLog log;
    // A reference, because the clock belongs to the test: time carries on from one Game to the
    // next.
    services::FakeClock& clock;
    shell::testing::TestResources resources;
    shell::testing::TestAudio audio;
    services::ScriptedRandom random{7};
    services::SqlitePrefsStore prefs;
    services::LocalTestStore store{prefs, log};
    services::SettableNetwork network;
    services::RecordingActivityIndicator activity;
    // makeServices hands out the addresses of the members above. Launch and engine therefore come
    // last, built after the services and destroyed before them.
    engine::Launch launch{makeServices()};
    engine::Engine engine{launch};

    Game(const std::filesystem::path& file, services::FakeClock& c)
        : clock(c), prefs(file, c, log, FaultyVfs::kName) {
        engine.registerScene(
            {std::string(ShopScreen::kSceneName), &ShopScene::build, ShopScreen::handlerNames()});
        engine.registerScene({"GameScreen", &buildPlayStandIn, {}});
        persistence::SaveData(launch).startupLoad({});
    }
    services::Services makeServices() {
        return services::Services{.clock = &clock,
                                  .random = &random,
                                  .log = &log,
                                  .prefs = &prefs,
                                  .resources = &resources,
                                  .audio = &audio,
                                  .network = &network,
                                  .activity = &activity,
                                  .purchases = &store};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame) + 1); }
    void openShop() {
        engine.loadScene(ShopScreen::kSceneName);
        frames(1);
        ASSERT_EQ(engine.activeSceneName(), ShopScreen::kSceneName);
    }
    void press(std::string_view handler) {
        ASSERT_TRUE(engine.invokeHandler(handler)) << handler;
        frames(1);
    }
    int credit() { return launch.state<record::SaveDataState>().credit; }
    record::ShopScreenState& shop() { return launch.state<record::ShopScreenState>(); }
    ShopScreen& screen() { return *engine.findComponent<ShopScreen>(); }
    // What the purchase notice says ("" while it is hidden).
    std::string notice() {
        engine::GameObject* o = engine.find(PurchaseNotice::kObjectName);
        const auto* n = o ? o->getComponent<PurchaseNotice>() : nullptr;
        return n && n->showing() ? n->words->text : "";
    }
    std::string msg() { return screen().msg->text; }
    bool alertShowing() { return screen().alert->activeSelf(); }
    std::string alertText() { return screen().alertMessage->text; }
    bool hasLine(std::string_view text) {
        for (const auto& line : log.lines())
            if (line.text == text)
                return true;
        return false;
    }
};

class ShopTest : public ::testing::Test {
  protected:
    // Each Game opens its file through this layer by name, so it has to be installed before the
    // first fixture is built.
    static void SetUpTestSuite() { FaultyVfs::install(); }
    // The failing state is shared by the whole suite, so it is cleared even when a test stops
    // early with writes still failing.
    void TearDown() override { FaultyVfs::heal(); }

    // Declared before file and game: the directory is there before a Game opens a file in it, and
    // it outlives the Game that has the file open.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    services::FakeClock clock{*DateTime::parseIso("2027-01-02 13:05:09")};
    std::unique_ptr<Game> game = std::make_unique<Game>(file, clock);

    void restart() {
        // The old Game is destroyed before the new one is built. Assignment alone would build the
        // new one first, and two launches would have the file open at once.
        game.reset();
        game = std::make_unique<Game>(file, clock);
    }
    // A row of the store's ledger as a purchase left it when the game stopped (no game running).
    void putInLedger(const std::string& token, const std::string& product,
                     const std::string& state) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        // The table is created only if missing, so the row can be added whether or not a store has
        // already set up its ledger in this file.
        const std::string sql =
            "CREATE TABLE IF NOT EXISTS purchase_ledger(token TEXT PRIMARY KEY, product TEXT NOT "
            "NULL, state TEXT NOT NULL); INSERT INTO purchase_ledger VALUES('" +
            token + "', '" + product + "', '" + state + "');";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The credit balance as stored in the file, read by a launch of its own.
    int savedCredit() {
        services::CaptureLog log;
        // Opened without the FaultyVfs name and read by a separate launch, so the result shows
        // what reached the file and not what the running game holds in memory.
        services::SqlitePrefsStore prefs(file, clock, log);
        services::Services s;
        s.log = &log;
        s.clock = &clock;
        s.prefs = &prefs;
        engine::Launch launch(s);
        EXPECT_TRUE(persistence::SaveData(launch).loadGamePlay(true));
        return launch.state<record::SaveDataState>().credit;
    }
};

TEST_F(ShopTest, ServiceCoinsOncePerFourHoursWithCountdown) {
    game->openShop();
    game->frames(2);
    EXPECT_EQ(game->msg(), "\nSERVICE");
    game->frames(24);
    EXPECT_EQ(game->msg(), "");  // blinking: 24 ticks on, 24 off

    game->press("OnClickServiceButton");
    EXPECT_EQ(game->credit(), 350);
    EXPECT_EQ(savedCredit(), 350);
    EXPECT_TRUE(game->msg() == "Time until next\nService coins\n3:59:59" ||
                game->msg() == "Time until next\nService coins\n4:0:0")
        << game->msg();

    game->press("OnClickServiceButton");  // too early: nothing, no message
    EXPECT_EQ(game->credit(), 350);
    EXPECT_FALSE(game->alertShowing());

    clock.set(clock.now().addSeconds(record::ShopScreenState::kServiceIntervalSeconds - 2));
    game->frames(1);
    EXPECT_EQ(game->msg(), "Time until next\nService coins\n0:0:1");
    game->press("OnClickServiceButton");
    EXPECT_EQ(game->credit(), 350);
    game->seconds(2);
    game->press("OnClickServiceButton");
    EXPECT_EQ(game->credit(), 400);
}

TEST_F(ShopTest, CountdownTextHasNoLeadingZeros) {
    // The sum is 11107.9 s, that is 3 h, 5 min and 7.9 s. The fraction is dropped, not rounded, so
    // the text ends in 7.
    EXPECT_EQ(ShopScreen::countdownText(3 * 3600 + 5 * 60 + 7.9),
              "Time until next\nService coins\n3:5:7");
    EXPECT_EQ(ShopScreen::countdownText(0.4), "Time until next\nService coins\n0:0:0");
}

TEST_F(ShopTest, BoughtPackIsCreditedOnceSavedAndReturnsToTheGame) {
    game->openShop();
    game->press("OnClickSKU4Button");
    EXPECT_TRUE(game->shop().isLoading);
    EXPECT_TRUE(game->activity.running());
    ASSERT_EQ(game->store.sheetProduct(), std::optional<std::string>("butterfly_2000credits"));
    EXPECT_TRUE(game->screen().sheet->activeSelf());
    // Each pack shows the price the store gives for it.
    for (const engine::Text* price : game->screen().prices)
        EXPECT_EQ(price->text, services::LocalTestStore::kPrice);
    // The pack by its name and its price; the product identifier stays the store's business.
    EXPECT_EQ(game->screen().sheetMessage->text,
              "TEST STORE\n\nBuy 2000 CREDITS?\nPrice: FREE (test store)");

    game->press("OnClickStoreBuy");
    EXPECT_EQ(game->credit(), 2300);
    EXPECT_EQ(savedCredit(), 2300);
    EXPECT_FALSE(game->activity.running());
    EXPECT_TRUE(game->hasLine("ProcessPurchase: PASS. Product: 'butterfly_2000credits'"));
    // Said over the shop, and still over the game it returns to.
    EXPECT_EQ(game->notice(), "+2000 CREDITS");
    game->frames(2);
    EXPECT_EQ(game->engine.activeSceneName(), "GameScreen");  // without a press
    EXPECT_EQ(game->notice(), "+2000 CREDITS");
    game->seconds(PurchaseNotice::kShowSeconds);
    EXPECT_EQ(game->notice(), "");

    restart();
    game->openShop();
    EXPECT_EQ(game->credit(), 2300);  // nothing delivered twice
}

// Cancelling the sheet is the player's choice: the shop says it was cancelled, not that it
// failed, while the log keeps the store's report.
TEST_F(ShopTest, CancelledPurchaseSaysCancelledAndBlocksButtonsUntilClosed) {
    game->openShop();
    game->press("OnClickSKU1Button");
    game->press("OnClickStoreCancel");
    game->frames(1);
    EXPECT_TRUE(game->shop().isCanceled);
    EXPECT_FALSE(game->shop().isFailed);
    EXPECT_TRUE(game->alertShowing());
    EXPECT_EQ(game->alertText(), "Purchase cancelled.");
    EXPECT_TRUE(game->hasLine(
        "OnPurchaseFailed: FAIL. Product: 'butterfly_200credits', PurchaseFailureReason: "
        "UserCancelled"));

    // While the alert is up, both handlers can be called but do nothing: no service coins are
    // added and no sheet opens.
    game->press("OnClickServiceButton");
    game->press("OnClickSKU2Button");
    EXPECT_EQ(game->credit(), 300);
    EXPECT_FALSE(game->store.sheetProduct());

    game->press("alertoff");
    EXPECT_FALSE(game->alertShowing());
    game->press("OnClickServiceButton");
    EXPECT_EQ(game->credit(), 350);

    // A failure the player did not choose still says it failed.
    game->press("OnClickSKU1Button");
    // Called directly because the purchase from the first button is still waiting on its sheet.
    // The index starts at 0, so SKU[1] is the 400 pack, and the store refuses it while the other
    // is pending.
    Purchaser::buyProduct(game->launch, Consts::SKU[1]);  // a second purchase under the sheet
    game->frames(1);
    EXPECT_TRUE(game->shop().isFailed);
    EXPECT_EQ(game->alertText(), "Purchase Failed.\nBilling process has been aborted.");
    EXPECT_TRUE(
        game->hasLine("OnPurchaseFailed: FAIL. Product: 'butterfly_400credits', "
                      "PurchaseFailureReason: ExistingPurchasePending"));
}

TEST_F(ShopTest, NoNetworkRefusesAtOnce) {
    game->network.setReachable(false);
    game->openShop();
    game->press("OnClickSKU3Button");
    EXPECT_TRUE(game->alertShowing());
    EXPECT_EQ(game->alertText(), "Cannot Purchase.\nPlease connect to the Internet.");
    EXPECT_FALSE(game->shop().isLoading);
    // The refusal comes before the store is asked: no sheet opens and the screen does not stay
    // loading.
    EXPECT_FALSE(game->store.sheetProduct());
}

TEST_F(ShopTest, NoAnswerTimesOutAfter59SecondsAndALateAnswerStillCounts) {
    game->openShop();
    game->press("OnClickSKU2Button");
    // Together with the frame of the press this comes to about 58.93 s, just short of the limit;
    // the 0.208 s run below carries it past 59.
    game->seconds(58.9);
    EXPECT_FALSE(game->alertShowing());
    EXPECT_TRUE(game->shop().isLoading);
    game->seconds(0.2);
    EXPECT_TRUE(game->alertShowing());
    EXPECT_EQ(game->alertText(),
              "Cannot Purchase.\nThere was no response.Billing process has been aborted.");
    EXPECT_FALSE(game->shop().isLoading);
    EXPECT_FALSE(game->activity.running());
    EXPECT_EQ(game->credit(), 300);

    game->press("alertoff");
    // The timeout ends only the shop's waiting. The store's purchase is still open, so buying now
    // reaches the listener and credits the pack: 300 + 400 = 700.
    game->press("OnClickStoreBuy");  // the store answers at last
    EXPECT_EQ(game->credit(), 700);
    EXPECT_EQ(savedCredit(), 700);
}

TEST_F(ShopTest, ListenerIsStartedOncePerLaunchAndUnknownProductsCreditNothing) {
    game->openShop();
    game->press("OnClickRetButton");
    game->frames(2);
    game->openShop();
    // The third request to start in this launch, after two openings of the shop; the store must
    // have seen only one.
    Purchaser::initializePurchasing(game->launch);
    EXPECT_EQ(game->store.initializeCalls(), 1);
    EXPECT_EQ(game->store.registeredProducts(), 5);
    EXPECT_TRUE(Purchaser::isInitialized(game->launch));

    services::Product unknown;
    unknown.definition.id = "butterfly_999credits";
    const services::PurchaseEventArgs args{unknown, "token-x"};
    // An unknown product is answered with Complete, so the store may close the purchase, but the
    // balance stays at 300.
    EXPECT_EQ(Purchaser::processPurchase(game->launch, args),
              services::PurchaseProcessingResult::Complete);
    EXPECT_EQ(game->credit(), 300);
}

TEST_F(ShopTest, PurchaseWhoseSaveFailsIsCreditedExactlyOnceAfterRestart) {
    game.reset();
    putInLedger("t-2", "butterfly_2000credits", "purchased");  // bought, not yet credited
    restart();
    FaultyVfs::failWrites(SQLITE_FULL);
    game->openShop();  // the listener starts and the store delivers the purchase
    FaultyVfs::heal();
    EXPECT_TRUE(game->hasLine("ProcessPurchase: PASS. Product: 'butterfly_2000credits'"));
    EXPECT_EQ(game->credit(), 300);  // taken back out: the save did not keep it
    EXPECT_FALSE(game->shop().isEnded);
    EXPECT_EQ(game->store.ledgerState("t-2"), std::optional<std::string>("purchased"));
    EXPECT_EQ(savedCredit(), 300);

    EXPECT_EQ(game->notice(), "");  // nothing kept, nothing said

    restart();  // delivered again, and this time kept
    game->openShop();
    EXPECT_EQ(game->credit(), 2300);
    EXPECT_EQ(game->notice(), "+2000 CREDITS");
    EXPECT_EQ(savedCredit(), 2300);
    EXPECT_EQ(game->store.ledgerState("t-2"), std::optional<std::string>("consumed"));

    restart();
    game->openShop();
    EXPECT_EQ(game->credit(), 2300);
}

TEST_F(ShopTest, PurchaseGrantedButNeverCompletedIsOnlyConsumed) {
    game.reset();
    // A purchase the game had credited and saved when it stopped, before the store heard.
    putInLedger("t-1", "butterfly_800credits", "granted");
    restart();
    game->openShop();
    // "granted" means the credit is already part of the save, so adding 800 again would count it
    // twice. The test wrote only the ledger row, which is why the balance stays at 300 while the
    // row moves on to consumed.
    EXPECT_EQ(game->credit(), 300);
    EXPECT_EQ(game->store.ledgerState("t-1"), std::optional<std::string>("consumed"));
}

}  // namespace
}  // namespace nf::shop
