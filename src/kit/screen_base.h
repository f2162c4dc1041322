#pragma once
// ScreenBase: what every full-screen controller shares. The eight frame timers advance by the
// frame time once per frame; `time60S`, `time100Ms`, `time300Ms`, `time32Ms` and `time16Ms` wrap
// (while above their period the period is taken off), the others only grow. The scene jump: the
// leaving effects (fade out to white over 1 s, every sound stopped, the confirm sound), then
// `sceneJump` on a later frame, which logs "Start Game : <scene>" and loads `jumpSceneName`.
// The timer periods are the game's AppConsts. Handlers are published as a table of names, the same
// names buttons, keys and scripts call.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/screen.h"

namespace nf::kit {

class ScreenBase : public engine::Screen {
  public:
    static constexpr float kSceneFadeSeconds = 1.0f;

    float time60S = 0, time1s = 0, time100Ms = 0, time300Ms = 0, time16Ms = 0, time32Ms = 0,
          time10Ms = 0, time2Ms = 0;
    std::string jumpSceneName;

    // Once per frame: the frame timers.
    void update() override;
    void advanceFrameTimers(float frameSeconds);
    // Adds one frame's time to all eight timers.
    void addFrameTime(float frameSeconds);
    // Takes every whole `period` out of `timer`, so that it stays within (0, period], and returns
    // how many it took: a screen runs the beat of that timer as many times.
    static int wholePeriods(float& timer, float period);

    // Logs the jump and loads `jumpSceneName` in place of this scene; a name no scene is
    // registered under is logged as an error and the screen stays.
    void sceneJump();
    // Runs sceneJump after 0 s: on a later frame, never inside the handler that asks.
    void scheduleSceneJump();

  protected:
    // A named handler of a screen's table.
    template <class S>
    struct Handler {
        std::string_view name;
        void (S::*fn)();
    };

    template <class S, std::size_t N>
    static bool invokeFrom(S& screen, const std::array<Handler<S>, N>& table,
                           std::string_view name) {
        for (const auto& h : table) {
            if (h.name == name) {
                (screen.*h.fn)();
                return true;
            }
        }
        return false;
    }
    template <class S, std::size_t N>
    static std::vector<std::string> namesOf(const std::array<Handler<S>, N>& table) {
        std::vector<std::string> out;
        out.reserve(N);
        for (const auto& h : table)
            out.emplace_back(h.name);
        return out;
    }

    // A screen emerging: the title music and a fade in from black over 1 s.
    void startTitleMusicAndFadeIn();
    // The first half of a button-driven jump: fade out to white, silence, the confirm sound.
    void leaveEffects();
    // The confirm sound alone.
    void playMenuOk();
    // Opens an address outside the game, with the log line every such button writes.
    void openOutside(const std::string& address);
};

}  // namespace nf::kit
