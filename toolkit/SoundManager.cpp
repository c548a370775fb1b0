/*
 * Plays one-shot clips and keeps track of looping ones. Loops go through StartLoop and StopLoop,
 * which share a map from path to playing source and a pool of sources on the manager's node;
 * one-shots are played at a point and not tracked. Both kinds find clips by path through
 * LoadAudioClip and its cache. The setters of the two switches only write the preference, so
 * turning one off does not by itself stop a running loop.
 */
#include "toolkit/SoundManager.h"

#include "framework/ResourceManager.h"
#include "framework/SampleDataKey.h"
#include "framework/Util.h"
#include "platform/io/PreferenceStore.h"

namespace bingo {
namespace {

constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 0;

} // namespace

void SoundManager::PlaySound(const std::string& path, bool isLoop, bool isStop) {
    if (isLoop) {
        // With the music switch off this acts as a stop, yet PlayBacksound still records the path,
        // so PlayNowLoopSound can start that music later.
        PlayBacksound(path, !isStop && CanPlayMusic());
        return;
    }
    const auto clip = LoadAudioClip(path);
    if (clip && CanPlaySound()) {
        plat::AudioSource::PlayClipAtPoint(*clip, plat::Vector3{});
    }
}

void SoundManager::PlayEffect(std::string_view name) {
    PlaySound(std::string(kSoundFolder).append(name));
}

bool SoundManager::CanPlayMusic() {
    return SwitchIsOn(SampleDataKey::canPlayMusic);
}

void SoundManager::SetCanPlayMusic(bool canPlay) {
    plat::PreferenceStore::Shared().SetInt(SampleDataKey::canPlayMusic, canPlay ? kSwitchOn : kSwitchOff);
}

bool SoundManager::CanPlaySound() {
    return SwitchIsOn(SampleDataKey::canPlaySound);
}

void SoundManager::SetCanPlaySound(bool canPlay) {
    plat::PreferenceStore::Shared().SetInt(SampleDataKey::canPlaySound, canPlay ? kSwitchOn : kSwitchOff);
}

void SoundManager::PlayBacksound(const std::string& path, bool canPlay) {
    nowPlayLoopPath = path;
    if (canPlay) {
        StartLoop(path);
    } else {
        StopLoop(path);
    }
}

void SoundManager::PlayNowLoopSound(bool isPlay) {
    // Until some music has been requested there is no path and nothing happens. isPlay is passed
    // on as given, without a look at the music switch.
    if (!nowPlayLoopPath.empty()) {
        PlayBacksound(nowPlayLoopPath, isPlay);
    }
}

void SoundManager::PlayLoopEffectSound(const std::string& path, bool isStop) {
    // Stopping works with effects switched off too. Neither branch touches nowPlayLoopPath, so a
    // looping effect never replaces the music to resume.
    if (isStop) {
        StopLoop(path);
    } else if (CanPlaySound()) {
        StartLoop(path);
    }
}

void SoundManager::OprationMusics(bool isPlay, bool stopIsClearn) {
    if (m_WrokingAudioSource.empty()) {
        return;
    }
    for (const auto& [path, source] : m_WrokingAudioSource) {
        if (!source) {
            continue;
        }
        if (isPlay) {
            source->Play();
        } else {
            source->Stop();
            // Without stopIsClearn a source keeps its clip and its map entry, so a later call with
            // isPlay can restart it; IsLoopPlaying stays true meanwhile.
            if (stopIsClearn) {
                source->SetClip({});
            }
        }
    }
    if (!isPlay && stopIsClearn) {
        m_WrokingAudioSource.clear();
        Util::ClearMemory();
    }
}

void SoundManager::Play(const plat::Ref<plat::AudioClip>& clip, plat::Vector3 position) {
    if (clip && CanPlaySound()) {
        plat::AudioSource::PlayClipAtPoint(*clip, position);
    }
}

plat::Ref<plat::AudioClip> SoundManager::LoadAudioClip(const std::string& path) {
    // An entry whose clip reference has become empty counts as a miss and is loaded again.
    if (const auto cached = sounds.find(path); cached != sounds.end() && cached->second) {
        return cached->second;
    }
    // "Sound/click" splits into bundle "Sound/" and asset "click"; a path without a slash gives an
    // empty bundle name and is itself the asset.
    const std::size_t split = path.rfind('/');
    const std::string bundle = split == std::string::npos ? std::string() : path.substr(0, split + 1);
    const std::string asset = split == std::string::npos ? path : path.substr(split + 1);
    auto clip = ResourceManager::instance().LoadAsset<plat::AudioClip>(bundle, asset, plat::RefOf(*this));
    if (clip) {
        sounds[path] = clip;
    }
    return clip;
}

bool SoundManager::SwitchIsOn(std::string_view key) {
    return plat::PreferenceStore::Shared().GetInt(key, kSwitchOn) == kSwitchOn;
}

void SoundManager::StartLoop(const std::string& path) {
    // A path has at most one source, so a repeated start leaves the running loop where it is.
    if (m_WrokingAudioSource.contains(path)) {
        return;
    }
    const auto source = GetCanUseAudioSorce();
    const auto clip = LoadAudioClip(path);
    // On a failed load the source is not tracked and stays free for the next loop.
    if (!clip) {
        return;
    }
    source->SetClip(clip);
    source->Play();
    m_WrokingAudioSource[path] = source;
}

void SoundManager::StopLoop(const std::string& path) {
    const auto tracked = m_WrokingAudioSource.find(path);
    if (tracked == m_WrokingAudioSource.end()) {
        return;
    }
    if (const auto& source = tracked->second) {
        source->Stop();
        // Taking the clip off marks the source as free for GetCanUseAudioSorce. The map entry is
        // erased only afterwards, because source is a reference into it.
        source->SetClip({});
    }
    m_WrokingAudioSource.erase(tracked);
    Util::ClearMemory();
}

plat::Ref<plat::AudioSource> SoundManager::GetCanUseAudioSorce() {
    plat::Ref<plat::AudioSource> candidate;
    for (const auto& source : m_AudioCantaner) {
        if (source && (!source->clip() || !source->isPlaying())) {
            candidate = source;
        }
    }
    if (!candidate) {
        candidate = node()->AddComponent<plat::AudioSource>();
        // Set once per source: only StartLoop draws from this pool, so each member is meant to
        // loop.
        candidate->SetLoop(true);
        m_AudioCantaner.push_back(candidate);
    }
    return candidate;
}

} // namespace bingo
