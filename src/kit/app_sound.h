#pragma once
// AppSound: the game's sound table. When created it fills the sound manager's groups "BGM" (music,
// looping, from "Sounds/BGM/") and "SE" (effects, from "Sounds/SE/") and keeps one player per
// named slot; every screen plays, stops and asks its slots directly through
// `AppSound::instance(launch)`. Slots without a resource (SE_HIT_05, SE_HIT_06, SE_01, SE_02,
// SE_06) hold no player (null); a slot whose clip is missing holds a silent player. Two slots of
// the same clip are separate players.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"

namespace nf::engine {
class Launch;
}

namespace nf::kit {

class SoundManager;

class AppSound : public engine::ComponentOf<AppSound> {
  public:
    static constexpr std::string_view kBgmGroup = "BGM";
    static constexpr std::string_view kSeGroup = "SE";
    static constexpr std::string_view kBgmFolder = "Sounds/BGM/";
    static constexpr std::string_view kSeFolder = "Sounds/SE/";

    // One row of the sound table, in load order.
    struct Slot {
        engine::AudioSource* AppSound::*player;
        std::string_view name;      // the slot's name, for diagnostics and tests
        std::string_view resource;  // "" loads no clip: a silent player
        float volume;
    };

    AppSound() = default;
    // A copy (instantiate) starts empty: it loads its own players when it is created.
    AppSound(const AppSound& other) : ComponentOf(other) {}

    // The live sound table of this launch, or null before it exists.
    static AppSound* instance(engine::Launch& launch);

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Title music from its configured volume up to full over 0.5 s, unless already playing.
    void startTitleMusic();
    void stopTitleMusic();

    SoundManager* fm = nullptr;
    std::string sceneName = "non";

    engine::AudioSource* BGM_TITLE = nullptr;
    engine::AudioSource* BGM_FREEGAME = nullptr;
    engine::AudioSource* BGM_FREEGAME2 = nullptr;
    engine::AudioSource* BGM_WILDGAME = nullptr;
    engine::AudioSource* BGM_SCATTERGAME = nullptr;
    engine::AudioSource* BGM_BONUSGAME = nullptr;
    engine::AudioSource* BGM_DOUBLE = nullptr;
    engine::AudioSource* BGM_ROULETTE = nullptr;
    engine::AudioSource* BGM_CHANCE = nullptr;
    engine::AudioSource* BGM_UPREEL = nullptr;
    engine::AudioSource* SE_MENU_OK = nullptr;
    engine::AudioSource* SE_MENU_CANCEL = nullptr;
    engine::AudioSource* SE_HIT_01 = nullptr;
    engine::AudioSource* SE_HIT_02 = nullptr;
    engine::AudioSource* SE_HIT_03 = nullptr;
    engine::AudioSource* SE_HIT_04 = nullptr;
    engine::AudioSource* SE_HIT_05 = nullptr;
    engine::AudioSource* SE_HIT_06 = nullptr;
    engine::AudioSource* SE_PAY_01 = nullptr;
    engine::AudioSource* SE_PAY_02 = nullptr;
    engine::AudioSource* SE_01 = nullptr;
    engine::AudioSource* SE_02 = nullptr;
    engine::AudioSource* SE_03 = nullptr;
    engine::AudioSource* SE_04 = nullptr;
    engine::AudioSource* SE_05 = nullptr;
    engine::AudioSource* SE_06 = nullptr;
    engine::AudioSource* SEB_03 = nullptr;
    engine::AudioSource* SEB_04 = nullptr;
    engine::AudioSource* SEB_05 = nullptr;
    engine::AudioSource* SEB_06 = nullptr;
    engine::AudioSource* SEB_07 = nullptr;
    engine::AudioSource* SEB_08 = nullptr;
    engine::AudioSource* SEB_09 = nullptr;
    engine::AudioSource* SEB_10 = nullptr;
    engine::AudioSource* SEB_11 = nullptr;
    engine::AudioSource* SEB_12 = nullptr;
    engine::AudioSource* SE_START_01 = nullptr;
    engine::AudioSource* SE_STOP_01 = nullptr;
    engine::AudioSource* FAN_01 = nullptr;
    engine::AudioSource* FAN_02 = nullptr;
    engine::AudioSource* FAN_03 = nullptr;
    engine::AudioSource* FAN_04 = nullptr;
    engine::AudioSource* FAN_05 = nullptr;
    engine::AudioSource* FAN_06 = nullptr;
    engine::AudioSource* FAN_07 = nullptr;
    engine::AudioSource* FAN_08 = nullptr;
    engine::AudioSource* FAN_09 = nullptr;
    engine::AudioSource* FAN_10 = nullptr;
    engine::AudioSource* YOKOKU_01 = nullptr;
    engine::AudioSource* YOKOKU_02 = nullptr;
    engine::AudioSource* YOKOKU_03 = nullptr;
    engine::AudioSource* JP_BELL = nullptr;

    static constexpr std::size_t kBgmSlotCount = 10;
    static constexpr std::size_t kSeSlotCount = 37;
    // The music slots in load order (all looping) and the effect slots in load order.
    static const Slot kBgmSlots[kBgmSlotCount];
    static const Slot kSeSlots[kSeSlotCount];

  private:
    void loadGroup(std::string_view group, std::string_view folder, const Slot* slots,
                   std::size_t count, bool loop);
};

}  // namespace nf::kit
