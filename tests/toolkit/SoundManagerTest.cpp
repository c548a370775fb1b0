/*
 * Tests the sound manager through what reaches a recording audio device and through the state of
 * its pool of audio sources. The on and off switches live in the preference store, so tests set
 * them there or through the manager's setters. Looped sounds hold a source until they are stopped,
 * and the tests follow how a source is freed and used again. Effects are checked as one-shot
 * events on the device.
 */
#include "toolkit/SoundManager.h"

#include "framework/SampleDataKey.h"
#include "platform/io/PreferenceStore.h"
#include "tests/toolkit/SoundFixture.h"
#include "toolkit/SoundType.h"

#include <optional>
#include <string>

namespace bingo::test {
namespace {

// The manager is given the full path, while the device reports just the last part, "background".
const std::string kMusic = std::string(SoundManager::kSoundFolder) + SoundType::background;

class SoundManagerTest : public SoundFixture {
protected:
    static SoundManager& Sounds() { return SoundManager::instance(); }
    // What the settings screen does after flipping the music switch.
    static void ApplyMusicSwitch() { Sounds().PlaySound(kMusic, true, !SoundManager::CanPlayMusic()); }
};

TEST_F(SoundManagerTest, SwitchesAreOnOnlyForOneOrWhenAbsent) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // Only 1 or a missing key reads as on, so 2 counts as off. The -1 in the messages stands for a
    // missing key.
    for (const auto& [stored, on] :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        auto& store = plat::PreferenceStore::Shared();
        for (const auto* key : {SampleDataKey::canPlayMusic, SampleDataKey::canPlaySound}) {
            if (stored) {
                store.SetInt(key, *stored);
            } else {
                store.DeleteKey(key);
            }
        }
        EXPECT_EQ(SoundManager::CanPlayMusic(), on) << stored.value_or(-1);
        EXPECT_EQ(SoundManager::CanPlaySound(), on) << stored.value_or(-1);
    }
}

TEST_F(SoundManagerTest, MusicSwitchReadingTwoPlaysNoMusic) {
    plat::PreferenceStore::Shared().SetInt(SampleDataKey::canPlayMusic, 2);
    Sounds().PlaySound(kMusic, true);

    EXPECT_TRUE(device_.Clips(Kind::Loop).empty());
    EXPECT_FALSE(Sounds().IsLoopPlaying(kMusic));
}

TEST_F(SoundManagerTest, MusicStartedTwicePlaysOnce) {
    Sounds().PlaySound(kMusic, true);
    Sounds().PlaySound(kMusic, true);

    // The device lists one loop start, so the second call for a path that is already looping does
    // nothing.
    EXPECT_EQ(device_.Clips(Kind::Loop), Clips{"background"});
    EXPECT_EQ(device_.playingCount(), 1U);
    EXPECT_EQ(Sounds().audioSources().size(), 1U);
}

TEST_F(SoundManagerTest, MusicTurnedOffThenOnRestartsOnTheFreedSource) {
    Sounds().PlaySound(kMusic, true);
    const auto source = Sounds().audioSources().front();

    SoundManager::SetCanPlayMusic(false);
    ApplyMusicSwitch();
    EXPECT_EQ(device_.playingCount(), 0U);
    // Stopping clears the clip but keeps the source in the pool. The size of 1 checked at the end
    // shows that the restart used it again.
    EXPECT_FALSE(source->clip());
    EXPECT_FALSE(Sounds().IsLoopPlaying(kMusic));

    SoundManager::SetCanPlayMusic(true);
    ApplyMusicSwitch();
    // The list holds loop starts, not what is playing now, so the restart adds a second entry.
    EXPECT_EQ(device_.Clips(Kind::Loop), (Clips{"background", "background"}));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Sounds().audioSources().size(), 1U);
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::canPlayMusic), 1);
}

TEST_F(SoundManagerTest, NextMusicTakesTheLastFreeSource) {
    const std::string other = std::string(SoundManager::kSoundFolder) + SoundType::bingo;
    Sounds().PlaySound(kMusic, true);
    Sounds().PlaySound(other, true);
    // A third argument of true stops the path. After these two calls both sources are free.
    Sounds().PlaySound(kMusic, true, true);
    Sounds().PlaySound(other, true, true);

    Sounds().PlaySound(kMusic, true);

    ASSERT_EQ(Sounds().audioSources().size(), 2U);
    // With both sources free, the one at index 1 is taken, not the first.
    EXPECT_TRUE(Sounds().audioSources()[1]->isPlaying());
    EXPECT_FALSE(Sounds().audioSources()[0]->isPlaying());
    EXPECT_EQ(Sounds().nowLoopPath(), kMusic);
}

TEST_F(SoundManagerTest, EffectWithEffectsOffIsLoadedButNotPlayed) {
    const std::string click = std::string(SoundManager::kSoundFolder) + SoundType::click;
    SoundManager::SetCanPlaySound(false);
    Sounds().PlaySound(click);

    // The clip is loaded although effects are off, so being cached does not mean that it was
    // played.
    EXPECT_TRUE(Sounds().IsClipCached(click));
    EXPECT_TRUE(device_.events().empty());

    SoundManager::SetCanPlaySound(true);
    Sounds().PlaySound(click);
    Sounds().PlaySound(std::string(SoundManager::kSoundFolder) + "numbers/b1");
    // The click asked for while effects were off is not made up for later. A clip in a subfolder
    // is reported as "b1", without its folder.
    EXPECT_EQ(device_.Clips(Kind::OneShot), (Clips{"click", "b1"}));
}

TEST_F(SoundManagerTest, MissingClipsPlayNothing) {
    const std::string missing = std::string(SoundManager::kSoundFolder) + SoundType::dropbox;
    Sounds().PlaySound(missing);
    Sounds().PlaySound(missing, true);

    EXPECT_TRUE(device_.events().empty());
    EXPECT_FALSE(Sounds().IsClipCached(missing));
    EXPECT_FALSE(Sounds().IsLoopPlaying(missing));
    // A clip that cannot be loaded still leaves one source in the pool, but without a clip.
    ASSERT_EQ(Sounds().audioSources().size(), 1U);
    EXPECT_FALSE(Sounds().audioSources().front()->clip());
}

TEST_F(SoundManagerTest, LoopedSoundsStopTogetherAndAreForgotten) {
    Sounds().PlaySound(kMusic, true);
    Sounds().PlayLoopEffectSound(std::string(SoundManager::kSoundFolder) + SoundType::bingo, false);
    EXPECT_EQ(device_.playingCount(), 2U);

    Sounds().OprationMusics(false, true);

    EXPECT_EQ(device_.playingCount(), 0U);
    EXPECT_FALSE(Sounds().IsLoopPlaying(kMusic));
    // The stopped path must be forgotten. If it still counted as looping, this call would be
    // ignored like a second start.
    Sounds().PlaySound(kMusic, true);
    EXPECT_EQ(device_.playingCount(), 1U);
}

} // namespace
} // namespace bingo::test
