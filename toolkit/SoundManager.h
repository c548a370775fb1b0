#pragma once

#include "framework/SingleObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/io/AudioClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// Looping music and one-shot effects by asset path ("Sound/background"), the clip cache, and the two
// player switches in the preference store. Main thread only.
class SoundManager : public SingleObject<SoundManager> {
public:
    static constexpr const char* kSoundFolder = "Sound/";

    // isLoop: starts (or with isStop stops) the music at path; else plays the effect once when effects
    // are on, loading its clip either way.
    void PlaySound(const std::string& path, bool isLoop = false, bool isStop = false);
    // The one-shot effect of a sound name (a SoundType value, e.g. the screens' menu_open and menu_close):
    // PlaySound of the path under kSoundFolder.
    void PlayEffect(std::string_view name);

    // A switch is on only for the stored value 1; absent reads as on.
    [[nodiscard]] static bool CanPlayMusic();
    static void SetCanPlayMusic(bool canPlay);
    [[nodiscard]] static bool CanPlaySound();
    static void SetCanPlaySound(bool canPlay);

    // Starts (once) or stops the looping music at path.
    void PlayBacksound(const std::string& path, bool canPlay);
    void PlayNowLoopSound(bool isPlay);
    // A looping effect tracked like music; starting needs effects on.
    void PlayLoopEffectSound(const std::string& path, bool isStop);
    // Restarts every tracked loop, or stops them all (with stopIsClearn also forgetting them).
    void OprationMusics(bool isPlay, bool stopIsClearn);
    // A one-shot when effects are on.
    void Play(const plat::Ref<plat::AudioClip>& clip, plat::Vector3 position);

    // The cached clip, else loaded and cached; none when it does not load.
    plat::Ref<plat::AudioClip> LoadAudioClip(const std::string& path);

    [[nodiscard]] const std::vector<plat::Ref<plat::AudioSource>>& audioSources() const {
        return m_AudioCantaner;
    }
    [[nodiscard]] bool IsLoopPlaying(const std::string& path) const {
        return m_WrokingAudioSource.contains(path);
    }
    [[nodiscard]] bool IsClipCached(const std::string& path) const { return sounds.contains(path); }
    [[nodiscard]] const std::string& nowLoopPath() const { return nowPlayLoopPath; }

private:
    [[nodiscard]] static bool SwitchIsOn(std::string_view key);
    void StartLoop(const std::string& path);
    void StopLoop(const std::string& path);
    // The last free source of the pool, or a new looping one.
    plat::Ref<plat::AudioSource> GetCanUseAudioSorce();

    std::map<std::string, plat::Ref<plat::AudioClip>> sounds;
    std::vector<plat::Ref<plat::AudioSource>> m_AudioCantaner;
    std::map<std::string, plat::Ref<plat::AudioSource>> m_WrokingAudioSource;
    std::string nowPlayLoopPath;
};

} // namespace bingo
