#pragma once
// MoveGameNotice: the banner that says, once the play scene is back after an import or an undo,
// which game is now in play (the object "MoveGameNotice"). The sheet leaves the words in the
// launch (MoveGameNoticeState) before the scene reloads; the scene's notice shows them for
// kShowSeconds and clears them, so they are said once. It never holds the round up.
#include <string>

#include "platform/engine/component.h"

namespace nf::engine {
class GameObject;
class Text;
}  // namespace nf::engine

namespace nf::help {

// Words waiting for the next play scene; empty: nothing to say.
struct MoveGameNoticeState {
    std::string words;
};

class MoveGameNotice : public engine::ComponentOf<MoveGameNotice> {
  public:
    static constexpr float kShowSeconds = 6;

    engine::GameObject* banner = nullptr;  // shown while there is something to say
    engine::Text* words = nullptr;

    void start() override;
    void update() override;
    bool showing() const;

  private:
    float left_ = 0;
};

}  // namespace nf::help
