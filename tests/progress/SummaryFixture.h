#pragma once

#include "PlayerLevelUpFixture.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Random.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "progress/ProgressComponents.h"
#include "progress/SummaryUICtrl.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace bingo::test {

// Floats handed out in order while they last; every other draw is the lowest value of its range.
class QueuedRandom final : public plat::RandomSource {
public:
    explicit QueuedRandom(std::initializer_list<float> floats) : floats_(floats) {}

    [[nodiscard]] int NextInt(int min, int /*maxExclusive*/) override { return min; }
    [[nodiscard]] float NextFloat(float min, float /*max*/) override {
        if (floats_.empty()) {
            return min;
        }
        const float value = floats_.front();
        floats_.pop_front();
        return value;
    }

private:
    std::deque<float> floats_;
};

// The packaged summary screen on the scene's canvas, with the packaged tables and tuning, on a stepped
// clock of 50 ms frames, with the account "player-1" open, a seeded generator, offline and a recording
// audio device. A test fills the round's tally and then opens the screen as the round screen does.
class SummaryFixture : public HeadlessGame {
protected:
    static constexpr const char* kScreen = "Canvas/UIRoot/SummaryUI";
    static constexpr double kFrame = 0.05;
    static constexpr std::uint32_t kSeed = 20261228;

    SummaryFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        AccountDataManager::Init("player-1", {});
        plat::Random::Seed(kSeed);
        KXSwapValue::isPlayOnline = false;
        KXDataManager::ClearnLastRounderData();
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterSessionComponents();
        RegisterProgressComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    ~SummaryFixture() override {
        if (HasFailure()) {
            for (const auto& entry : console_.entries()) {
                std::cerr << "log: " << entry.text << "\n";
            }
        }
        KXPlayer::Destroy(false);
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
        plat::World::Instance().Reset();
        NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
        plat::Resources::UnloadUnusedAssets();
        AccountDataManager::Close(false);
    }
    SummaryFixture(const SummaryFixture&) = delete;
    SummaryFixture& operator=(const SummaryFixture&) = delete;

    static void Collect(const std::map<ItemType, std::int32_t>& tally) {
        for (const auto& [type, count] : tally) {
            KXDataManager::AddNowRounderReward(type, count);
        }
    }

    // Opens the summary and runs the frame it starts in; the game time of that frame.
    double Open() {
        UIManager::instance().OpenUI(UITypeDefine::SummaryUI);
        const double started = plat::Time::time() + kFrame;
        Step();
        return started;
    }

    void Step(double seconds = kFrame) { driver_.RunFrames(1, seconds); }
    void Run(double seconds) {
        for (double run = 0.0; run < seconds - 1e-9; run += kFrame) {
            Step();
        }
    }

    // Steps until happened holds and answers the game time of that frame; none within limit seconds.
    std::optional<double> TimeOf(const std::function<bool()>& happened, double limit = 20.0) {
        for (double run = 0.0; run < limit; run += kFrame) {
            if (happened()) {
                return plat::Time::time();
            }
            Step();
        }
        return std::nullopt;
    }

    // Level 1, exper short of level 2's need by xpShort, and the plays at the level enough for it once
    // the round just played counts.
    static void NearLevelUp(std::int32_t xpShort) {
        const auto row = KXDataManager::GetPlayerLevelUpdata(2);
        ASSERT_NE(row, nullptr);
        PlayerData::i()->playerLevel = 1;
        PlayerData::i()->exper = row->needXp - xpShort;
        KXPlayer::i()->nowLevelPlayTimes = row->needPlayTimes - 1;
    }
    // Level 1 with no experience and no plays: the round's XP is credited whole and levels nothing up.
    static void FarFromLevelUp() {
        const auto row = KXDataManager::GetPlayerLevelUpdata(2);
        ASSERT_NE(row, nullptr);
        ASSERT_GT(row->needXp, kMostXpInATest);
        ASSERT_GT(row->needPlayTimes, 1);
        PlayerData::i()->playerLevel = 1;
        PlayerData::i()->exper = 0;
        KXPlayer::i()->nowLevelPlayTimes = 0;
    }
    static constexpr std::int32_t kMostXpInATest = 100;

    [[nodiscard]] std::size_t SoundsPlayed(const std::string& name) const {
        std::size_t played = 0;
        for (const auto& clip : audio_.Clips(plat::RecordingAudioBackend::Kind::OneShot)) {
            played += clip.ends_with(name) ? 1 : 0;
        }
        return played;
    }

    // The screen's node at the path below it; none when there is none.
    [[nodiscard]] static plat::Ref<plat::Node> Find(const std::string& child) {
        return UIManager::UIRoot()->Find("SummaryUI/" + child);
    }

    [[nodiscard]] static std::string Path(const std::string& child) {
        return std::string(kScreen) + "/" + child;
    }
    [[nodiscard]] static bool SummaryOpen() { return static_cast<bool>(SummaryUICtrl::instance()); }
    [[nodiscard]] static std::int64_t Coins() { return PlayerData::i()->coinCount; }

    // The session online over a link that records what is sent.
    void GoOnline() {
        NetworkManager::UseTransport(std::make_shared<RecordingServerLink::StillClock>(),
                                     [written = written_](plat::net::TcpCallbacks callbacks) {
                                         return std::make_unique<RecordingServerLink>(std::move(callbacks),
                                                                                      written);
                                     });
        NetworkManager::instance().SendConnect();
        for (int frame = 0; frame < 10 && !NetworkManager::connected(); ++frame) {
            Step(0.0);
        }
        KXSwapValue::isPlayOnline = NetworkManager::connected();
    }

    // The texts of the messages of the id sent so far.
    [[nodiscard]] std::vector<std::string> Sent(int id) const { return written_->TextsOf(id); }

    plat::ui::TestDriver ui_;
    plat::RecordingAudioBackend& audio_ = plat::AudioDevice::UseRecording();

private:
    std::shared_ptr<WrittenMessages> written_ = std::make_shared<WrittenMessages>();
};

} // namespace bingo::test
