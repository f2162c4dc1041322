/*
 * Turns the preference store's text rows into checked settings, and those settings into gains on
 * the sound players. Reading starts from the defaults and replaces a field only when its row
 * parses and is in range. The launch holds one copy: the first call to current fills it from the
 * store, and change replaces it, sets the gains and then writes every row.
 */
#include "kit/game_settings.h"

#include <charconv>
#include <optional>
#include <string>

#include "kit/app_sound.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/launch.h"
#include "platform/services/prefs_store.h"

namespace nf::kit {

namespace {

// The whole text must be one integer: "7" gives 7, while "7x" stops short of the end and gives
// nothing, as do an empty text and a number too large for int.
std::optional<int> number(const services::PrefsStore& store, std::string_view key) {
    const std::optional<std::string> text = store.getSetting(key);
    if (!text)
        return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

bool flag(const services::PrefsStore& store, std::string_view key, bool fallback) {
    const std::optional<int> v = number(store, key);
    // Just 0 and 1 count as answers; a row holding 2 gives the fallback, not true.
    return v && (*v == 0 || *v == 1) ? *v == 1 : fallback;
}

}  // namespace

float GameSettings::musicGain() const {
    // The cast comes before the division, so volume 7 gives 0.7; dividing the integers would give
    // 0.
    return muted || !music ? 0.0f : static_cast<float>(volume) / kVolumeSteps;
}

float GameSettings::effectsGain() const {
    return muted || !effects ? 0.0f : static_cast<float>(volume) / kVolumeSteps;
}

GameSettings GameSettings::read(const services::PrefsStore* store) {
    GameSettings s;
    if (store == nullptr)
        return s;
    s.music = flag(*store, kMusicKey, s.music);
    s.effects = flag(*store, kEffectsKey, s.effects);
    s.muted = flag(*store, kMutedKey, s.muted);
    s.frameTime = flag(*store, kFrameTimeKey, s.frameTime);
    s.vibration = flag(*store, kVibrationKey, s.vibration);
    // A volume out of range is dropped, not clamped: a row of 11 or -1 leaves the default.
    if (const std::optional<int> v = number(*store, kVolumeKey); v && *v >= 0 && *v <= kVolumeSteps)
        s.volume = *v;
    return s;
}

bool GameSettings::write(services::PrefsStore* store) const {
    if (store == nullptr)
        return false;
    bool ok = true;
    // The store call stands left of `&& ok`, so an earlier failure can't short-circuit it and the
    // remaining rows are still written.
    ok = store->setSetting(kMusicKey, music ? "1" : "0") && ok;
    ok = store->setSetting(kEffectsKey, effects ? "1" : "0") && ok;
    ok = store->setSetting(kVolumeKey, std::to_string(volume)) && ok;
    ok = store->setSetting(kMutedKey, muted ? "1" : "0") && ok;
    ok = store->setSetting(kFrameTimeKey, frameTime ? "1" : "0") && ok;
    ok = store->setSetting(kVibrationKey, vibration ? "1" : "0") && ok;
    return ok;
}

const GameSettings& SoundSettings::current(engine::Launch& launch) {
    auto& state = launch.state<GameSettingsState>();
    if (!state.loaded) {
        state.settings = GameSettings::read(launch.services().prefs);
        state.loaded = true;
    }
    return state.settings;
}

bool SoundSettings::change(engine::Launch& launch, const GameSettings& next) {
    // Marks the state as loaded before it is replaced. Otherwise the first current call inside
    // apply would read the old rows over `next`.
    current(launch);
    auto& state = launch.state<GameSettingsState>();
    state.settings = next;
    if (AppSound* sound = AppSound::instance(launch))
        apply(launch, *sound);
    return next.write(launch.services().prefs);
}

void SoundSettings::apply(engine::Launch& launch, AppSound& sound) {
    const GameSettings& s = current(launch);
    for (const AppSound::Slot& slot : AppSound::kBgmSlots)
        if (engine::AudioSource* player = sound.*(slot.player))
            player->setGain(s.musicGain());
    for (const AppSound::Slot& slot : AppSound::kSeSlots)
        if (engine::AudioSource* player = sound.*(slot.player))
            player->setGain(s.effectsGain());
}

}  // namespace nf::kit
