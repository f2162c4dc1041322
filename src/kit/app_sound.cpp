/*
 * Loads the game's music and sound effects from two tables and publishes the component through the
 * launch's state, where instance() finds it. awake() looks up the sound manager, loads both groups
 * and then applies the player's settings; each table row says which member receives the player,
 * which resource it plays and at what volume. Without a manager nothing is loaded, yet the
 * component is still published, so code that uses it has to allow for absent sound.
 */
#include "kit/app_sound.h"

#include "kit/app_sound_state.h"
#include "kit/game_settings.h"
#include "kit/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/services/log.h"

namespace nf::kit {

using A = AppSound;

// Each row pairs a pointer to member with a name, a resource and a starting volume, so adding a
// track means a member, a row and the matching count. These are loaded as looping.
const AppSound::Slot AppSound::kBgmSlots[kBgmSlotCount] = {
    {&A::BGM_TITLE, "BGM_TITLE", "With love from Vertex Studio (33)", 0.5f},
    {&A::BGM_FREEGAME, "BGM_FREEGAME", "With love from Vertex Studio (22)", 0.8f},
    {&A::BGM_FREEGAME2, "BGM_FREEGAME2", "With love from Vertex Studio (16)", 0.8f},
    {&A::BGM_WILDGAME, "BGM_WILDGAME", "With love from Vertex Studio (30)", 0.8f},
    {&A::BGM_SCATTERGAME, "BGM_SCATTERGAME", "With love from Vertex Studio (22)", 0.8f},
    {&A::BGM_BONUSGAME, "BGM_BONUSGAME", "", 1.0f},
    {&A::BGM_DOUBLE, "BGM_DOUBLE", "BoxyKu Future City Loop 8", 1.0f},
    {&A::BGM_ROULETTE, "BGM_ROULETTE", "", 1.0f},
    {&A::BGM_CHANCE, "BGM_CHANCE", "", 1.0f},
    {&A::BGM_UPREEL, "BGM_UPREEL", "", 1.0f},
};

// Loaded without looping. Several slots may name one resource at different volumes: SE_05 and
// SE_STOP_01 both use iTem2C, at 1.0 and 0.1. loadGroup() makes a separate load call for each, in
// table order.
const AppSound::Slot AppSound::kSeSlots[kSeSlotCount] = {
    {&A::SE_MENU_OK, "SE_MENU_OK", "Menu1A", 1.0f},
    {&A::SE_MENU_CANCEL, "SE_MENU_CANCEL", "Menu1B", 1.0f},
    {&A::SE_03, "SE_03", "Item2B", 1.0f},
    {&A::SE_04, "SE_04", "Item4A", 1.0f},
    {&A::SE_05, "SE_05", "iTem2C", 1.0f},
    {&A::SE_HIT_01, "SE_HIT_01", "HIT_01", 1.0f},
    {&A::SE_HIT_02, "SE_HIT_02", "HIT_02", 1.0f},
    {&A::SE_HIT_03, "SE_HIT_03", "HIT_03", 1.0f},
    {&A::SE_HIT_04, "SE_HIT_04", "HIT_04", 1.0f},
    {&A::SE_PAY_01, "SE_PAY_01", "Manu1C", 0.5f},
    {&A::SE_PAY_02, "SE_PAY_02", "You_Win_Sparkle_00", 1.0f},
    {&A::SE_START_01, "SE_START_01", "Menu6A", 0.5f},
    {&A::SE_STOP_01, "SE_STOP_01", "iTem2C", 0.1f},
    {&A::YOKOKU_01, "YOKOKU_01", "YOKOKU_01", 1.0f},
    {&A::YOKOKU_02, "YOKOKU_02", "YOKOKU_02", 1.0f},
    {&A::YOKOKU_03, "YOKOKU_03", "YOKOKU_03", 1.0f},
    {&A::JP_BELL, "JP_BELL", "61JACKPOTBELL_01", 1.0f},
    {&A::FAN_01, "FAN_01", "jingle_positive_001", 1.0f},
    {&A::FAN_02, "FAN_02", "jingle_positive_002", 1.0f},
    {&A::FAN_03, "FAN_03", "jingle_positive_001", 1.0f},
    {&A::FAN_04, "FAN_04", "jingle_positive_001", 1.0f},
    {&A::FAN_05, "FAN_05", "WinLoseJingles_Orchestral_002", 1.0f},
    {&A::FAN_06, "FAN_06", "jingle_positive_001", 1.0f},
    {&A::FAN_07, "FAN_07", "jingle_positive_002", 1.0f},
    {&A::FAN_08, "FAN_08", "WinLoseJingles_Jazz_002", 1.0f},
    {&A::FAN_09, "FAN_09", "jingle_positive_003", 1.0f},
    {&A::FAN_10, "FAN_10", "BuildUp_Explosion_09", 1.0f},
    {&A::SEB_03, "SEB_03", "WinLoseJingles_Other_008", 0.4f},
    {&A::SEB_04, "SEB_04", "WinLoseJingles_Harp_001", 1.0f},
    {&A::SEB_05, "SEB_05", "SEB_05", 1.0f},
    {&A::SEB_06, "SEB_06", "SEB_06", 1.0f},
    {&A::SEB_07, "SEB_07", "SEB_07", 1.0f},
    {&A::SEB_08, "SEB_08", "SEB_08", 1.0f},
    {&A::SEB_09, "SEB_09", "SEB_09", 1.0f},
    {&A::SEB_10, "SEB_10", "Manu1C", 0.2f},
    {&A::SEB_11, "SEB_11", "Menu2B", 1.0f},
    {&A::SEB_12, "SEB_12", "Item5D", 1.0f},
};

AppSound* AppSound::instance(engine::Launch& launch) {
    // Kept per launch rather than in a global, and null before awake() has run or after the
    // published component is destroyed.
    return launch.state<AppSoundState>().instance;
}

void AppSound::awake() {
    fm = SoundManager::getInstance(engine(), SoundManager::kObjectName);
    if (fm == nullptr) {
        if (auto* log = launch().services().log) {
            log->warning("AppSound : no PelkSoundManager in the scene, the game plays silent");
        }
    } else {
        loadGroup(kBgmGroup, kBgmFolder, kBgmSlots, kBgmSlotCount, true);
        // Both groups have to be loaded by this point, because the settings work on the players
        // stored in the members.
        loadGroup(kSeGroup, kSeFolder, kSeSlots, kSeSlotCount, false);
        // The player's settings: music, effects and volume as each player's gain.
        SoundSettings::apply(launch(), *this);
    }
    launch().state<AppSoundState>().instance = this;
}

void AppSound::loadGroup(std::string_view group, std::string_view folder, const Slot* slots,
                         std::size_t count, bool loop) {
    // The group and folder are set up ahead of the loop, since the load calls pass just the group
    // and a resource name.
    fm->createGroup(group);
    fm->soundFolder = std::string(folder);
    for (std::size_t i = 0; i < count; ++i) {
        engine::AudioSource* player = fm->loadResourcesSound(group, slots[i].resource);
        if (player != nullptr) {
            player->loop = loop;
            player->setVolume(slots[i].volume);
        }
        // Stored even when loading gave null, so a failed sound leaves its member null and users
        // must test it, as startTitleMusic() does.
        this->*(slots[i].player) = player;
    }
}

void AppSound::update() {
    const std::string& loaded = engine().activeSceneName();
    // Copies the name only when the scene has changed, sparing a string assignment on every frame.
    if (sceneName != loaded)
        sceneName = loaded;
}

void AppSound::onDestroy() {
    auto& state = launch().state<AppSoundState>();
    // Clears the entry only if it still points here; when another AppSound has registered since,
    // destroying this one must not remove it.
    if (state.instance == this)
        state.instance = nullptr;
}

void AppSound::startTitleMusic() {
    // A title track that is already playing is left alone, so repeated calls neither restart it
    // nor fade it in again.
    if (fm == nullptr || BGM_TITLE == nullptr || BGM_TITLE->isPlaying())
        return;
    BGM_TITLE->loop = true;
    BGM_TITLE->play();
    fm->fadeInVolume(BGM_TITLE, 1.0f, 1.0f, false);
}

void AppSound::stopTitleMusic() {
    // Goes through the manager's fade rather than stopping the player directly, and does nothing
    // when the game runs without a manager.
    if (fm != nullptr)
        fm->fadeOutVolume(BGM_TITLE, 0.0f, 0.0f, false);
}

}  // namespace nf::kit
