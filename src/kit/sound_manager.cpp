/*
 * Manages players held as components on group objects below the manager. The overloads taking
 * names look up a player or a whole group and hand it on to the player operations, which ignore
 * null, so an unknown name does nothing. Fades are records in fadeStackList that share one
 * repeating task: the first record starts it, soundFade moves the volumes on each tick, and the
 * task is cancelled once the list is empty.
 */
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
    if (dontDestroyObjectOnLoad)
        KeepAlive::keep(gameObject());
}

SoundManager* SoundManager::getInstance(engine::Engine& engine, std::string_view name) {
    GameObject* object = engine.find(name);
    return object ? object->getComponent<SoundManager>() : nullptr;
}

bool SoundManager::createGroup(std::string_view name) {
    // Made a child of the manager, so that loadResourcesSound and stopAllSound can reach it.
    // Existing groups are not checked: a second call with the same name makes a second object.
    engine().createObject(std::string(soundGroupId) + std::string(name), &gameObject());
    return false;
}

// Searches through the engine, whereas loadResourcesSound looks only below this manager's own
// object.
GameObject* SoundManager::getGroup(std::string_view name) const {
    return engine().find(std::string(soundGroupId) + std::string(name));
}

AudioSource* SoundManager::loadResourcesSound(std::string_view groupName,
                                              std::string_view fileName) {
    GameObject* group = gameObject().findChild(std::string(soundGroupId) + std::string(groupName));
    if (group == nullptr)
        return nullptr;
    // Each call adds a new player, even for a file loaded before. The group's object must exist by
    // now; it is not created on demand.
    auto& player = group->addComponent<AudioSource>();
    player.playOnAwake = false;
    // An empty name or a missing file leaves the player without a clip: it plays silence.
    if (!fileName.empty()) {
        if (services::Resources* resources = launch().services().resources) {
            player.clip = resources->clip(soundFolder + std::string(fileName));
        }
    }
    return &player;
}

AudioSource* SoundManager::findAudioSource(std::string_view groupName,
                                           std::string_view soundName) const {
    GameObject* group = getGroup(groupName);
    if (group == nullptr)
        return nullptr;
    // Matches the clip's own name, not the file name passed when loading. A player without a clip
    // cannot be found this way, and of several with the same clip name the first is returned.
    for (AudioSource* player : group->getComponents<AudioSource>()) {
        if (player->clip && player->clip->name == soundName)
            return player;
    }
    return nullptr;
}

std::vector<AudioSource*> SoundManager::findAudioSource(std::string_view groupName) const {
    GameObject* group = getGroup(groupName);
    if (group == nullptr)
        return {};
    return group->getComponents<AudioSource>();
}

void SoundManager::play(AudioSource* player, bool loop) {
    if (player == nullptr)
        return;
    player->loop = loop;
    player->play();
}

void SoundManager::play(std::string_view groupName, std::string_view soundName, bool loop) {
    play(findAudioSource(groupName, soundName), loop);
}

// A player that is already playing is left alone entirely, its loop setting included.
void SoundManager::playDontOverride(AudioSource* player, bool loop) {
    if (player == nullptr || player->isPlaying())
        return;
    play(player, loop);
}

void SoundManager::playDontOverride(std::string_view groupName, std::string_view soundName,
                                    bool loop) {
    playDontOverride(findAudioSource(groupName, soundName), loop);
}

void SoundManager::playOneShot(AudioSource* player) {
    if (player != nullptr)
        player->playOneShot();
}

void SoundManager::playOneShot(std::string_view groupName, std::string_view soundName) {
    playOneShot(findAudioSource(groupName, soundName));
}

void SoundManager::stop(AudioSource* player) {
    if (player != nullptr)
        player->stop();
}

void SoundManager::stop(std::string_view groupName, std::string_view soundName) {
    stop(findAudioSource(groupName, soundName));
}

void SoundManager::stop(std::string_view groupName) {
    for (AudioSource* player : findAudioSource(groupName))
        player->stop();
}

// Only players are stopped: listed fades stay listed, and soundFade goes on moving their volumes.
void SoundManager::stopAllSound() {
    for (AudioSource* player : gameObject().getComponentsInChildren<AudioSource>())
        player->stop();
}

// A null player reads as 0, the same as a muted one.
float SoundManager::getVolume(const AudioSource* player) const {
    return player != nullptr ? player->volume() : 0.0f;
}

float SoundManager::getVolume(std::string_view groupName, std::string_view soundName) const {
    return getVolume(findAudioSource(groupName, soundName));
}

void SoundManager::setVolume(AudioSource* player, float vol) {
    if (player != nullptr)
        player->setVolume(vol);
}

void SoundManager::setVolume(std::string_view groupName, std::string_view soundName, float vol) {
    setVolume(findAudioSource(groupName, soundName), vol);
}

void SoundManager::setVolume(std::string_view groupName, float vol) {
    for (AudioSource* player : findAudioSource(groupName))
        player->setVolume(vol);
}

void SoundManager::startFadeTick() {
    // An empty list is the sign that no tick runs, so this must be called before the new record is
    // added; called afterwards, it would return early and the fade would never step.
    if (!fadeStackList.empty())
        return;
    fadeTick_ = engine().scheduler().invokeRepeating(gameObject(), 0.0f, kFadeTickSeconds,
                                                     [this] { soundFade(); });
}

// The guard runs before init is applied: a player already at full volume is not restarted from 0.
// The record keeps a plain pointer, so the player must outlive its fade.
void SoundManager::fadeInVolume(AudioSource* player, float v, float t, bool init) {
    if (player == nullptr || !(player->volume() < 1.0f) || !player->isPlaying())
        return;
    startFadeTick();
    if (init)
        player->setVolume(0.0f);
    // Does not replace an earlier fade of the same player; each record moves the volume in every
    // tick.
    fadeStackList.emplace_back(player, v, +1.0f, t);
}

// The mirror of fadeInVolume: a player at 0 is refused even with init. Since t covers the full
// range, fading from 1 to 0.5 with t = 2 takes about 1 s.
void SoundManager::fadeOutVolume(AudioSource* player, float v, float t, bool init) {
    if (player == nullptr || !(player->volume() > 0.0f) || !player->isPlaying())
        return;
    startFadeTick();
    if (init)
        player->setVolume(1.0f);
    fadeStackList.emplace_back(player, v, -1.0f, t);
}

void SoundManager::fadeOutVolumeGroup(std::string_view groupName,
                                      const AudioSource* playAudioSource, float v, float t,
                                      bool init) {
    // A null playAudioSource matches no player, so the whole group fades; the overload without a
    // sound name relies on this.
    for (AudioSource* player : findAudioSource(groupName)) {
        if (player != playAudioSource)
            fadeOutVolume(player, v, t, init);
    }
}

// If the named sound is not found, nothing fades, rather than everything.
void SoundManager::fadeOutVolumeGroup(std::string_view groupName, std::string_view soundName,
                                      float v, float t, bool init) {
    if (AudioSource* keep = findAudioSource(groupName, soundName)) {
        fadeOutVolumeGroup(groupName, keep, v, t, init);
    }
}

void SoundManager::fadeOutVolumeGroup(std::string_view groupName, float v, float t, bool init) {
    fadeOutVolumeGroup(groupName, static_cast<const AudioSource*>(nullptr), v, t, init);
}

void SoundManager::soundFade() {
    // Every listed fade steps first; only then are the finished ones taken out, so records that
    // end in the same tick all leave in that tick.
    for (Fade& fade : fadeStackList) {
        float volume = fade.fadeAudio->volume();
        if (fade.time > 0.0f) {
            // With time 0.5 each tick moves the volume by 0.02 / 0.5 = 0.04, so the full range
            // takes about 25 ticks.
            volume += kFadeTickSeconds / fade.time * fade.dir;
        } else {
            volume = fade.dir > 0 ? 1.0f : 0.0f;  // no time: straight to the end of the range
        }
        fade.fadeAudio->setVolume(std::clamp(volume, 0.0f, 1.0f));
    }
    // Testing after the step matters: a fade-in from 0 starts exactly on vmin and would otherwise
    // end before it moved. The volume is not snapped to the target, so it may pass it by part of a
    // step.
    std::erase_if(fadeStackList, [](const Fade& fade) {
        const float volume = fade.fadeAudio->volume();
        if (volume > fade.vmin && volume < fade.vmax)
            return false;
        // Only a fade that reaches silence stops its player; one that ends at, say, 0.3 keeps
        // playing.
        if (volume <= 0.0f)
            fade.fadeAudio->stop();
        return true;
    });
    // When the tick calls this, the task cancels itself. Zeroing the id marks that no tick is
    // held, and the next fade starts a new one.
    if (fadeStackList.empty() && fadeTick_ != 0) {
        engine().scheduler().cancel(fadeTick_);
        fadeTick_ = 0;
    }
}

// A stored id alone is not enough; the scheduler must still hold the task.
bool SoundManager::fadeTickRunning() const {
    return fadeTick_ != 0 && engine().scheduler().isPending(fadeTick_);
}

}  // namespace nf::kit
