#pragma once
// SoundManager (historical name: PelkSoundManager): the game's general sound manager. It keeps
// sound players in named groups, each group a child object "PelkSoundGroup_" + name under the
// manager's own object, loads clips from the resource folder in `soundFolder`, plays, stops and
// sets the volume of players (by player or by group and clip name), and runs volume fades on a
// repeating 0.02 s tick that exists only while at least one fade is listed. Its object is named
// "PelkSoundManager" and stays alive for the whole launch, so music and playing state survive scene
// changes.
//
// Player arguments may be null (a slot without a player): every operation then does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/scheduler.h"

namespace nf::engine {
class Engine;
class GameObject;
}  // namespace nf::engine

namespace nf::kit {

class SoundManager : public engine::ComponentOf<SoundManager> {
  public:
    static constexpr std::string_view soundGroupId = "PelkSoundGroup_";
    static constexpr std::string_view kObjectName = "PelkSoundManager";
    static constexpr float kFadeTickSeconds = 0.02f;

    // One running volume fade. `time` is the seconds a change of the full range 0..1 takes;
    // the fade ends when the volume leaves [vmin, vmax].
    struct Fade {
        Fade(engine::AudioSource* player, float v, float d, float t)
            : fadeAudio(player),
              targetV(v),
              dir(d),
              time(t),
              vmin(d < 0 ? v : 0.0f),
              vmax(d < 0 ? 1.0f : v) {}
        engine::AudioSource* fadeAudio;
        float targetV;
        float dir;
        float time;
        float vmin;
        float vmax;
    };

    SoundManager() = default;
    // A copy (instantiate) takes the settings only: its players and fades are its own.
    SoundManager(const SoundManager& other)
        : ComponentOf(other),
          debugLog(other.debugLog),
          dontDestroyObjectOnLoad(other.dontDestroyObjectOnLoad),
          soundFolder(other.soundFolder) {}

    bool debugLog = false;  // kept for the layout; nothing reads it
    bool dontDestroyObjectOnLoad = true;
    std::string soundFolder;
    std::vector<Fade> fadeStackList;

    void awake() override;

    // The sound manager on the active scene object of that name, or null.
    static SoundManager* getInstance(engine::Engine& engine, std::string_view name);

    // --- groups and players ---
    bool createGroup(std::string_view name);  // always false, as callers expect
    engine::GameObject* getGroup(std::string_view name) const;
    engine::AudioSource* loadResourcesSound(std::string_view groupName, std::string_view fileName);
    engine::AudioSource* findAudioSource(std::string_view groupName,
                                         std::string_view soundName) const;
    std::vector<engine::AudioSource*> findAudioSource(std::string_view groupName) const;

    // --- playing ---
    void play(engine::AudioSource* player, bool loop);
    void play(std::string_view groupName, std::string_view soundName, bool loop);
    void playDontOverride(engine::AudioSource* player, bool loop);
    void playDontOverride(std::string_view groupName, std::string_view soundName, bool loop);
    void playOneShot(engine::AudioSource* player);
    void playOneShot(std::string_view groupName, std::string_view soundName);
    void stop(engine::AudioSource* player);
    void stop(std::string_view groupName, std::string_view soundName);
    void stop(std::string_view groupName);
    void stopAllSound();

    // --- volume ---
    float getVolume(const engine::AudioSource* player) const;
    float getVolume(std::string_view groupName, std::string_view soundName) const;
    void setVolume(engine::AudioSource* player, float vol);
    void setVolume(std::string_view groupName, std::string_view soundName, float vol);
    void setVolume(std::string_view groupName, float vol);

    // --- fades ---
    void fadeInVolume(engine::AudioSource* player, float v, float t, bool init);
    void fadeOutVolume(engine::AudioSource* player, float v, float t, bool init);
    void fadeOutVolumeGroup(std::string_view groupName, const engine::AudioSource* playAudioSource,
                            float v, float t, bool init);
    void fadeOutVolumeGroup(std::string_view groupName, std::string_view soundName, float v,
                            float t, bool init);
    void fadeOutVolumeGroup(std::string_view groupName, float v, float t, bool init);

    // One step of every listed fade; run by the repeating tick.
    void soundFade();
    bool fadeTickRunning() const;

  private:
    void startFadeTick();

    engine::TaskId fadeTick_ = 0;
};

}  // namespace nf::kit
