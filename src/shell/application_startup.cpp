/*
 * Sets the frame rate and starts the load of the saved game, passing along a callback that gives
 * both the main and the upper reels random starting positions for a fresh game.
 */
#include "shell/application_startup.h"

#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_rules.h"
#include "upper_reels/up_reel_manager_state.h"
#include "upper_reels/up_reel_record.h"

namespace nf::shell {

void ApplicationStartup::start() {
    engine().setTargetFrameRate(kTargetFrameRate);
    engine::Launch& run = launch();
    // The callback holds the launch by reference, so it works on the same reel states and random
    // source as the rest of the launch.
    persistence::SaveData(run).startupLoad([&run] {
        // A fresh game starts its reels at new places.
        reels::ReelRules::setRandomPos(run.state<reels::ReelManager3DState>(),
                                       *run.services().random);
        upper_reels::UpReelRecord::setRandomPos(run.state<upper_reels::UpReelManagerState>());
    });
}

}  // namespace nf::shell
