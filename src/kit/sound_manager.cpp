#include "kit/sound_manager.h"

#include <algorithm>

#include "kit/keep_alive.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/resources.h"

namespace nf::kit {

using engine::AudioSource;
using engine::GameObject;

void SoundManager::awake() {
    if (DontDestroyObjectOnLoad)
        KeepAlive::Keep(gameObject());
}

SoundManager* SoundManager::GetInstance(engine::Engine& engine, std::string_view name) {
    GameObject* object = engine.find(name);
    return object ? object->getComponent<SoundManager>() : nullptr;
}

bool SoundManager::CreateGroup(std::string_view name) {
    engine().createObject(std::string(PelkSoundGroupNID) + std::string(name), &gameObject());
    return false;
}

GameObject* SoundManager::GetGroup(std::string_view name) const {
    return engine().find(std::string(PelkSoundGroupNID) + std::string(name));
}

AudioSource* SoundManager::LoadResourcesSound(std::string_view groupName,
                                              std::string_view fileName) {
    GameObject* group =
        gameObject().findChild(std::string(PelkSoundGroupNID) + std::string(groupName));
    if (group == nullptr)
        return nullptr;
    auto& player = group->addComponent<AudioSource>();
    player.playOnAwake = false;
    // An empty name or a missing file leaves the player without a clip: it plays silence.
    if (!fileName.empty()) {
        if (services::Resources* resources = launch().services().resources) {
            player.clip = resources->clip(SoundFolder + std::string(fileName));
        }
    }
    return &player;
}

AudioSource* SoundManager::FindAudioSource(std::string_view groupName,
                                           std::string_view soundName) const {
    GameObject* group = GetGroup(groupName);
    if (group == nullptr)
        return nullptr;
    for (AudioSource* player : group->getComponents<AudioSource>()) {
        if (player->clip && player->clip->name == soundName)
            return player;
    }
    return nullptr;
}

std::vector<AudioSource*> SoundManager::FindAudioSource(std::string_view groupName) const {
    GameObject* group = GetGroup(groupName);
    if (group == nullptr)
        return {};
    return group->getComponents<AudioSource>();
}

void SoundManager::Play(AudioSource* player, bool loop) {
    if (player == nullptr)
        return;
    player->loop = loop;
    player->play();
}

void SoundManager::Play(std::string_view groupName, std::string_view soundName, bool loop) {
    Play(FindAudioSource(groupName, soundName), loop);
}

void SoundManager::PlayDontOverride(AudioSource* player, bool loop) {
    if (player == nullptr || player->isPlaying())
        return;
    Play(player, loop);
}

void SoundManager::PlayDontOverride(std::string_view groupName, std::string_view soundName,
                                    bool loop) {
    PlayDontOverride(FindAudioSource(groupName, soundName), loop);
}

void SoundManager::PlayOneShot(AudioSource* player) {
    if (player != nullptr)
        player->playOneShot();
}

void SoundManager::PlayOneShot(std::string_view groupName, std::string_view soundName) {
    PlayOneShot(FindAudioSource(groupName, soundName));
}

void SoundManager::Stop(AudioSource* player) {
    if (player != nullptr)
        player->stop();
}

void SoundManager::Stop(std::string_view groupName, std::string_view soundName) {
    Stop(FindAudioSource(groupName, soundName));
}

void SoundManager::Stop(std::string_view groupName) {
    for (AudioSource* player : FindAudioSource(groupName))
        player->stop();
}

void SoundManager::StopAllSound() {
    for (AudioSource* player : gameObject().getComponentsInChildren<AudioSource>())
        player->stop();
}

float SoundManager::GetVolume(const AudioSource* player) const {
    return player != nullptr ? player->volume() : 0.0f;
}

float SoundManager::GetVolume(std::string_view groupName, std::string_view soundName) const {
    return GetVolume(FindAudioSource(groupName, soundName));
}

void SoundManager::SetVolume(AudioSource* player, float vol) {
    if (player != nullptr)
        player->setVolume(vol);
}

void SoundManager::SetVolume(std::string_view groupName, std::string_view soundName, float vol) {
    SetVolume(FindAudioSource(groupName, soundName), vol);
}

void SoundManager::SetVolume(std::string_view groupName, float vol) {
    for (AudioSource* player : FindAudioSource(groupName))
        player->setVolume(vol);
}

void SoundManager::startFadeTick() {
    if (!fadeStackList.empty())
        return;
    fadeTick_ = engine().scheduler().invokeRepeating(gameObject(), 0.0f, kFadeTickSeconds,
                                                     [this] { SoundFade(); });
}

void SoundManager::FadeInVolume(AudioSource* player, float v, float t, bool init) {
    if (player == nullptr || !(player->volume() < 1.0f) || !player->isPlaying())
        return;
    startFadeTick();
    if (init)
        player->setVolume(0.0f);
    fadeStackList.emplace_back(player, v, +1.0f, t);
}

void SoundManager::FadeOutVolume(AudioSource* player, float v, float t, bool init) {
    if (player == nullptr || !(player->volume() > 0.0f) || !player->isPlaying())
        return;
    startFadeTick();
    if (init)
        player->setVolume(1.0f);
    fadeStackList.emplace_back(player, v, -1.0f, t);
}

void SoundManager::FadeOutVolumeGroup(std::string_view groupName,
                                      const AudioSource* playAudioSource, float v, float t,
                                      bool init) {
    for (AudioSource* player : FindAudioSource(groupName)) {
        if (player != playAudioSource)
            FadeOutVolume(player, v, t, init);
    }
}

void SoundManager::FadeOutVolumeGroup(std::string_view groupName, std::string_view soundName,
                                      float v, float t, bool init) {
    if (AudioSource* keep = FindAudioSource(groupName, soundName)) {
        FadeOutVolumeGroup(groupName, keep, v, t, init);
    }
}

void SoundManager::FadeOutVolumeGroup(std::string_view groupName, float v, float t, bool init) {
    FadeOutVolumeGroup(groupName, static_cast<const AudioSource*>(nullptr), v, t, init);
}

void SoundManager::SoundFade() {
    // Every listed fade steps first; only then are the finished ones taken out, so records that
    // end in the same tick all leave in that tick.
    for (Fade& fade : fadeStackList) {
        float volume = fade.fadeAudio->volume();
        if (fade.time > 0.0f) {
            volume += kFadeTickSeconds / fade.time * fade.dir;
        } else {
            volume = fade.dir > 0 ? 1.0f : 0.0f;  // no time: straight to the end of the range
        }
        fade.fadeAudio->setVolume(std::clamp(volume, 0.0f, 1.0f));
    }
    std::erase_if(fadeStackList, [](const Fade& fade) {
        const float volume = fade.fadeAudio->volume();
        if (volume > fade.vmin && volume < fade.vmax)
            return false;
        if (volume <= 0.0f)
            fade.fadeAudio->stop();
        return true;
    });
    if (fadeStackList.empty() && fadeTick_ != 0) {
        engine().scheduler().cancel(fadeTick_);
        fadeTick_ = 0;
    }
}

bool SoundManager::fadeTickRunning() const {
    return fadeTick_ != 0 && engine().scheduler().isPending(fadeTick_);
}

}  // namespace nf::kit
