#pragma once
// OtherAppScreen: six tiles, each opening the page of another app outside the game, and a return
// button back to the play scene (without saving: nothing changed here). It starts like the title:
// title music, fade in from black over 1 s. Keys: Esc returns.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/scene_names.h"
#include "kit/screen_base.h"

namespace nf::shell {

class OtherAppScreen : public kit::ScreenBase {
  public:
    static constexpr std::string_view kSceneName = kit::SceneNames::kOtherApps;
    static constexpr std::string_view kReturnScene = kit::SceneNames::kPlay;

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<OtherAppScreen>(*this);
    }
    void start() override;
    bool invoke(std::string_view handler) override;
    void onKey(engine::Key key) override;
    static std::vector<std::string> handlerNames();

    void onClickRetButton();
    void onClickButton1() { openApp(1); }
    void onClickButton2() { openApp(2); }
    void onClickButton3() { openApp(3); }
    void onClickButton4() { openApp(4); }
    void onClickButton5() { openApp(5); }
    void onClickButton6() { openApp(6); }

  private:
    void openApp(int button);
    static const std::array<Handler<OtherAppScreen>, 7> kHandlers;
};

}  // namespace nf::shell
