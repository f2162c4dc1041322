#pragma once
// GameSettings: the player's own settings, apart from the game: music on or off, sound effects on
// or off, the volume in ten steps, all sound muted at once (the M key), the phone's buzz on the big
// moments (where the phone can buzz), and the small frame-time readout in the corner (shown unless
// the player hides it). They live in the preference store's
// settings table, one row a setting, never in the saved game record; a store without a row gives
// that setting its default. SoundSettings keeps the launch's copy, reads it once, writes each
// change at once and puts it on the sound table's players as their gain.
#include <array>
#include <string_view>

namespace nf::engine {
class Launch;
}
namespace nf::services {
class PrefsStore;
}

namespace nf::kit {

class AppSound;

struct GameSettings {
    static constexpr std::string_view kMusicKey = "music";
    static constexpr std::string_view kEffectsKey = "effects";
    static constexpr std::string_view kVolumeKey = "volume";
    static constexpr std::string_view kMutedKey = "muted";
    static constexpr std::string_view kFrameTimeKey = "frame_time";
    static constexpr std::string_view kVibrationKey = "vibration";
    static constexpr int kVolumeSteps = 10;
    // Every setting's key, as the settings table keeps them.
    static constexpr std::array<std::string_view, 6> kKeys = {
        kMusicKey, kEffectsKey, kVolumeKey, kMutedKey, kFrameTimeKey, kVibrationKey};

    bool music = true;
    bool effects = true;
    int volume = kVolumeSteps;  // 0..kVolumeSteps
    bool muted = false;
    bool frameTime = true;
    bool vibration = true;

    float musicGain() const;
    float effectsGain() const;

    // The settings a store holds, each missing or unreadable one at its default.
    static GameSettings read(const services::PrefsStore* store);
    // Writes every setting; false when the store refused one (the others are still written).
    bool write(services::PrefsStore* store) const;

    bool operator==(const GameSettings&) const = default;
};

// The launch's settings, read from the store the first time they are asked for.
struct GameSettingsState {
    bool loaded = false;
    GameSettings settings;
};

class SoundSettings {
  public:
    static const GameSettings& current(engine::Launch& launch);
    // Takes `next` as the launch's settings, writes what changed to the store and puts the sound
    // gains on the players at once. False when the store refused the write (the settings still
    // hold for this launch).
    static bool change(engine::Launch& launch, const GameSettings& next);
    // The current gains on every player of the sound table (music slots and effect slots).
    static void apply(engine::Launch& launch, AppSound& sound);
};

}  // namespace nf::kit
