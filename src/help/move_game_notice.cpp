/*
 * Takes the words left in the launch state when the scene starts, shows them on the banner and
 * hides it when the time runs out.
 */
#include "help/move_game_notice.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"

namespace nf::help {

void MoveGameNotice::start() {
    std::string& waiting = launch().state<MoveGameNoticeState>().words;
    if (waiting.empty() || !banner || !words)
        return;
    words->text = waiting;
    // Emptied through the reference, so the next scene's start() finds nothing to repeat.
    waiting.clear();
    left_ = kShowSeconds;
    banner->setActive(true);
}

void MoveGameNotice::update() {
    if (left_ <= 0)
        return;
    left_ -= engine().deltaTime();
    if (left_ <= 0 && banner)
        banner->setActive(false);
}

bool MoveGameNotice::showing() const {
    return banner && banner->activeSelf();
}

}  // namespace nf::help
