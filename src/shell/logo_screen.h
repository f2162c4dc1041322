#pragma once
// LogoScreen: the maker's logo of the first scene. `logoWork` fades the logo in from black over
// 1.4 s, out to black over 1.4 s, then loads the title scene. It answers no handlers.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/scene_names.h"
#include "platform/engine/routine.h"
#include "platform/engine/screen.h"

namespace nf::shell {

class LogoScreen : public engine::Screen {
  public:
    static constexpr float kLogoFadeSeconds = 1.4f;
    static constexpr std::string_view kNextScene = kit::SceneNames::kTitle;

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<LogoScreen>(*this);
    }
    void start() override;
    bool invoke(std::string_view /*handler*/) override { return false; }
    static std::vector<std::string> handlerNames() { return {}; }

    engine::Routine logoWork();
};

}  // namespace nf::shell
