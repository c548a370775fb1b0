#include "tools/roundsim/RoundSimulator.h"

#include "data/common/ItemType.h"
#include "data/config/KXConfig.h"
#include "data/net/NetComponents.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/storage/AccountDataManager.h"
#include "framework/FrameworkComponents.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "round/CallNumberManager.h"
#include "round/RoundComponents.h"
#include "round/RoundHooks.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/base/EnumNames.h"
#include "tools/roundsim/RoundRecorder.h"
#include "tools/roundsim/RoundSimError.h"
#include "tools/roundsim/RoundStarter.h"
#include "tools/roundsim/RoundTrace.h"

#include <utility>
#include <vector>

namespace bingo::tools {
namespace {

constexpr int kTraceFormat = 1;
constexpr const char* kOfflineAccount = "roundsim-player";

JsonArray Numbers(const std::vector<int>& numbers) {
    return JsonArray(numbers.begin(), numbers.end());
}

// {"Coin", "Diamond"} of a list of stacks.
JsonObject BankValue(const std::vector<ToolsItem>& stacks) {
    JsonObject bank;
    for (const ItemType type : {ItemType::Coin, ItemType::Diamond}) {
        int count = 0;
        for (const ToolsItem& stack : stacks) {
            if (stack.type.ValueOr("") == EnumToText(type)) {
                count = stack.count;
            }
        }
        bank.Set(EnumToText(type), count);
    }
    return bank;
}

JsonObject PowerCounts() {
    JsonObject counts;
    for (const ItemType type : KXDataManager::allPowers()) {
        counts.Set(EnumToText(type), KXDataManager::GetToolsCount(type));
    }
    return counts;
}

JsonObject TallyValue() {
    JsonObject tally;
    for (const auto& entry : kItemTypeNames) {
        if (KXDataManager::NowRounderHaveReward(entry.value)) {
            tally.Set(std::string(entry.name), KXDataManager::GetNowRounderReward(entry.value));
        }
    }
    return tally;
}

// The HUD's prevent-bad-bingo step, with or without its animation: one owned PreventBadBingo is spent
// and set going for the round, unless one is going already.
void UseOwnedPrevent() {
    if (KXSwapValue::nowRounderHavePreventBadBingo ||
        KXDataManager::GetToolsCount(ItemType::PreventBadBingo) <= 0) {
        return;
    }
    KXDataManager::ChangeToolsCount(ItemType::PreventBadBingo, -1, true);
    KXSwapValue::nowRounderHavePreventBadBingo = true;
}

// The recorder's look after every phase of the frames, the player's moves at the start of each frame, and
// the recorder's subscriptions, for the time of one round.
class RoundWatch {
public:
    RoundWatch(const std::shared_ptr<RoundRecorder>& recorder, SimulatedPlayer& player)
        : recorder_(recorder) {
        recorder->Listen();
        plat::PhaseHooks& hooks = plat::World::Instance().hooks();
        RoundRecorder& watched = *recorder;
        hooks_.push_back(hooks.Add(plat::FramePhase::Input, [&watched, &player] {
            watched.Watch();
            player.Act(watched.now(), watched);
        }));
        for (const plat::FramePhase phase :
             {plat::FramePhase::Start, plat::FramePhase::Update, plat::FramePhase::Routines,
              plat::FramePhase::Tweens, plat::FramePhase::EndOfFrame}) {
            hooks_.push_back(hooks.Add(phase, [&watched] { watched.Watch(); }));
        }
    }
    ~RoundWatch() {
        for (const plat::HookId id : hooks_) {
            plat::World::Instance().hooks().Remove(id);
        }
        recorder_->StopListening();
    }
    RoundWatch(const RoundWatch&) = delete;
    RoundWatch& operator=(const RoundWatch&) = delete;

private:
    std::shared_ptr<RoundRecorder> recorder_;
    std::vector<plat::HookId> hooks_;
};

} // namespace

RoundSimulator::RoundSimulator(RoundSimOptions options, FramePacer pacer)
    : options_(std::move(options))
    , pacer_(std::move(pacer))
    , player_({options_.reaction, options_.autoDaub, options_.wrongClaims}, options_.seed ^ kPlayerSeedSalt) {
    plat::Random::Seed(options_.seed);
    plat::anim::RegisterAnimComponents();
    RegisterToolkitComponents();
    RegisterFrameworkComponents();
    RegisterNetComponents();
    RegisterRoundComponents();
    plat::ui::Canvas::CreateSceneCanvas();
    if (!options_.server) {
        AccountDataManager::Init(kOfflineAccount);
        return;
    }
    online_ =
        std::make_shared<OnlineSession>(*options_.server, options_.seed, options_.level, options_.cards);
    online_->Begin();
    RunUntil([this] { return online_->ready() || online_->failure(); }, kServerLimitSeconds, "the login");
    if (online_->failure()) {
        throw RoundSimError(*online_->failure());
    }
}

RoundSimulator::~RoundSimulator() {
    if (online_) {
        online_->End();
    }
    // The documents outlive the account's store in memory: dropped unwritten, as the run's data root goes.
    KXPlayer::Destroy(false);
    KXOther::Destroy(false);
    AccountDataManager::Close(false);
}

void RoundSimulator::RunFrame() {
    driver_.RunFrames(1, kFrameSeconds);
    ++frames_;
    if (pacer_) {
        pacer_();
    }
}

void RoundSimulator::RunUntil(const std::function<bool()>& done, double limit, const std::string& what) {
    const double giveUp = plat::Time::time() + limit;
    while (!done()) {
        if (plat::Time::time() > giveUp) {
            throw RoundSimError(what + " did not end within " + std::to_string(static_cast<int>(limit)) +
                                " s");
        }
        RunFrame();
    }
}

void RoundSimulator::PrepareRound() {
    const auto settings = KXOther::i();
    settings->callNumberSpeed = options_.speed;
    settings->isAutoDaub = options_.autoDaub;
    settings->isHintNumber = false;
    KXOther::Save(false);
    if (options_.prevent) {
        KXDataManager::ChangeToolsCount(ItemType::PreventBadBingo, 1, true);
    }
    player_.NewRound();
}

void RoundSimulator::StartRound() {
    if (!online_) {
        RoundStart start;
        start.cardCount = options_.cards;
        start.level = options_.level;
        RoundStarter::Start(start);
        return;
    }
    online_->PickCards();
    bool started = false;
    RunUntil(
        [&] {
            if (online_->failure()) {
                throw RoundSimError(*online_->failure());
            }
            if (const std::optional<std::string> push = online_->TakeStartPush()) {
                started = RoundStarter::StartFromPush(*push, options_.cards, options_.level);
            }
            return started;
        },
        kServerLimitSeconds, "the wait for the round's start");
}

void RoundSimulator::InstallHudHooks(const std::shared_ptr<RoundRecorder>& recorder) const {
    HudHooks& hud = RoundHooks::hud();
    hud.ShowMissBall = [weak = std::weak_ptr<RoundRecorder>(recorder)](const std::string& text) {
        if (const auto live = weak.lock()) {
            live->OnShowMissBall(text);
        }
    };
    if (options_.prevent) {
        hud.UseDefentTools = [] {
            UseOwnedPrevent();
            return plat::anim::SequencePtr();
        };
        hud.UseDefenToolsNoAnimation = [] { UseOwnedPrevent(); };
    }
}

void RoundSimulator::WriteHeader(RoundTrace& trace) const {
    const CallNumberManager& caller = CallNumberManager::instance();
    trace.Set("format", kTraceFormat);
    trace.Set("seed", options_.seed);
    trace.Set("round", played_ + 1);
    trace.Set("mode", online_ ? "online" : "offline");
    trace.Set("roundTimes", KXPlayer::i()->allRounderTimes);
    trace.Set("level", KXSwapValue::nowRounderPlayLevel);
    trace.Set("clickNumberExp", KXDataManager::clickNumberExp());
    trace.Set("bet", KXOther::i()->lastRounderBetTimes);
    trace.Set("speed", options_.speed);
    trace.Set("interval", static_cast<double>(KXDataManager::callNumberInterval()));
    trace.Set("dt", kFrameSeconds);
    trace.Set("reaction", options_.reaction);
    trace.Set("autoDaub", options_.autoDaub);
    trace.Set("prevent", options_.prevent);
    trace.Set("halfWay", KXSwapValue::joinByHalfWay);
    if (online_) {
        trace.Set("rounderTimes", KXSwapValue::nowRounderData.RounderTimes);
    }
    trace.Set("plan", Numbers(caller.willCallNumbers()));
    trace.Set("called", Numbers(caller.aleryCallNumbers()));
    trace.Set("toolState", EnumToText(KXSwapValue::nowUseToolState));
    trace.Set("cards", JsonArray());
    trace.Set(std::string(RoundTrace::kEvents), JsonArray());
    trace.Set("tally", JsonObject());
    trace.Set("bank", JsonObject{{"before", BankValue(KXPlayerDataManager::GetPlayerBreakEggSave())}});
    trace.Set("tools", JsonObject{{"before", PowerCounts()}});
}

std::string RoundSimulator::PlayRound() {
    PrepareRound();
    StartRound();

    RoundTrace trace;
    WriteHeader(trace);
    const JsonObject bankBefore = BankValue(KXPlayerDataManager::GetPlayerBreakEggSave());
    const JsonObject toolsBefore = PowerCounts();

    const auto recorder = std::make_shared<RoundRecorder>(
        RoundRecorder::Settings{online_ != nullptr, kFrameSeconds}, trace, player_, plat::Time::time());
    InstallHudHooks(recorder);
    {
        const RoundWatch watch(recorder, player_);
        bool cardsWritten = false;
        RunUntil(
            [&] {
                if (!cardsWritten) {
                    if (std::optional<JsonArray> cards = recorder->CardsValue()) {
                        trace.Set("cards", std::move(*cards));
                        cardsWritten = true;
                    }
                }
                return recorder->summaryOpen();
            },
            kRoundLimitSeconds, "round " + std::to_string(played_ + 1));
    }

    trace.Set("tally", TallyValue());
    trace.Set("bank", JsonObject{{"before", bankBefore},
                                 {"after", BankValue(KXPlayerDataManager::GetPlayerBreakEggSave())},
                                 {"cap", BankValue(KXConfig::breakEggMaxValue)}});
    trace.Set("tools", JsonObject{{"before", toolsBefore}, {"after", PowerCounts()}});

    KXPlayer::i()->allRounderTimes += 1;
    KXPlayer::Save(false);
    UIManager::instance().Close(UITypeDefine::SummaryUI);
    if (online_) {
        OnlineSession::AskRoundState();
    }
    ++played_;
    return trace.Line();
}

} // namespace bingo::tools
