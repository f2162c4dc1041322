#pragma once
// TitleScreen: the title. When it starts, the title music plays and the screen emerges from black
// over 1 s. The start button (`onClickButton2`) leaves for the play scene: fade out to white,
// silence, the confirm sound, the game saved with "GameScreen" as its scene, and the jump on a
// later frame. The privacy button (`onClickButtonP`) opens the privacy page outside the game and
// leaves the scene as it is. Keys: Enter or Space start, Esc quits the game.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/scene_names.h"
#include "kit/screen_base.h"

namespace nf::shell {

class TitleScreen : public kit::ScreenBase {
  public:
    static constexpr std::string_view kSceneName = kit::SceneNames::kTitle;
    static constexpr std::string_view kPlayScene = kit::SceneNames::kPlay;

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<TitleScreen>(*this);
    }
    void start() override;
    bool invoke(std::string_view handler) override;
    void onKey(engine::Key key) override;
    static std::vector<std::string> handlerNames();

    void onClickButton2();
    void onClickButtonP();

  private:
    static const std::array<Handler<TitleScreen>, 2> kHandlers;
};

}  // namespace nf::shell
