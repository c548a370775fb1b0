/*
 * Drives the game's round code frame by frame and returns one line of JSON per round. The
 * constructor sets up the components and an account, with a login first when a server is given;
 * PlayRound then runs a round from its start to the waiting room, from which the next call goes
 * on. RunUntil is the loop beneath the login, the starts and the round: it runs frames until a
 * condition holds and throws once game time passes a limit. During a round the recorders write
 * into one RoundTrace from hooks on the frame phases, while the simulated players make their
 * moves. Rounds share the game's global data, so they must be played one after the other.
 */
#include "tools/roundsim/RoundSimulator.h"

#include "data/common/ItemType.h"
#include "data/config/KXConfig.h"
#include "data/net/NetComponents.h"
#include "data/net/NetworkManager.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/TcpServerLink.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "framework/FrameworkComponents.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "progress/ProgressComponents.h"
#include "round/CallNumberManager.h"
#include "round/GameMainUICtrl.h"
#include "round/RoundComponents.h"
#include "round/RoundHooks.h"
#include "round/ThingChecker.h"
#include "session/GameReadingCenterCtrl.h"
#include "session/SessionComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/base/EnumNames.h"
#include "tools/roundsim/ChainRecorder.h"
#include "tools/roundsim/ObservedServerLink.h"
#include "tools/roundsim/PlayerSnapshot.h"
#include "tools/roundsim/PointerTap.h"
#include "tools/roundsim/RoundRecorder.h"
#include "tools/roundsim/RoundSimError.h"
#include "tools/roundsim/RoundStarter.h"
#include "tools/roundsim/RoundTrace.h"
#include "tools/roundsim/TraceJson.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace bingo::tools {
namespace {

constexpr const char* kOfflineAccount = "roundsim-player";
// The card toggles of the waiting room, by card count after the prefix.
constexpr const char* kCardItemPrefix =
    "GameReadingUI/Content/ReadingCenterPart/Center/CenterObjs/SelectCardCountList/CardItem";
// Frame times are sums of binary fractions; this only absorbs the rounding of the reaction's addition.
constexpr double kTimeSlack = 1e-9;

JsonArray Numbers(const std::vector<int>& numbers) {
    return JsonArray(numbers.begin(), numbers.end());
}

// {"Coin", "Diamond"} of a list of stacks.
JsonObject BankValue(const std::vector<ToolsItem>& stacks) {
    JsonObject bank;
    for (const ItemType type : {ItemType::Coin, ItemType::Diamond}) {
        // Starts at 0 for each type, so both keys are written even when the list has no stack of
        // one of them.
        int count = 0;
        for (const ToolsItem& stack : stacks) {
            if (stack.type.ValueOr("") == EnumToText(type)) {
                // Assigned, not added: if two stacks have the same type, the later one counts.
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
        // Types without a reward this round are left out of the tally instead of being written as
        // 0.
        if (KXDataManager::NowRounderHaveReward(entry.value)) {
            tally.Set(std::string(entry.name), KXDataManager::GetNowRounderReward(entry.value));
        }
    }
    return tally;
}

// The HUD's prevent-bad-bingo step, with or without its animation: one owned PreventBadBingo is spent
// and set going for the round, unless one is going already.
void UseOwnedPrevent() {
    // The first test keeps a second call in the same round from spending another one; the second
    // keeps the count from going below zero.
    if (KXSwapValue::nowRounderHavePreventBadBingo ||
        KXDataManager::GetToolsCount(ItemType::PreventBadBingo) <= 0) {
        return;
    }
    KXDataManager::ChangeToolsCount(ItemType::PreventBadBingo, -1, true);
    KXSwapValue::nowRounderHavePreventBadBingo = true;
}

// Offline the list is empty whatever getBingoRanks holds; online it is empty while no ranks are
// set.
JsonArray Ranks(bool online) {
    return online ? Numbers(KXSwapValue::getBingoRanks.value_or(std::vector<std::int32_t>{})) : JsonArray();
}

// The recorders' look after every phase of the frames, the player's moves at the start of each frame, and
// the recorders' subscriptions, for the time of one round and its chain.
class RoundWatch {
public:
    // The hooks capture plain references to the recorders and the player. The shared pointers held
    // here keep the recorders alive for as long as the hooks exist, and the player must outlive
    // this object.
    RoundWatch(const std::shared_ptr<RoundRecorder>& recorder, const std::shared_ptr<ChainRecorder>& chain,
               SimulatedPlayer& player)
        : recorder_(recorder), chain_(chain) {
        recorder->Listen();
        chain->Listen();
        plat::PhaseHooks& hooks = plat::World::Instance().hooks();
        RoundRecorder& watched = *recorder;
        ChainRecorder& followed = *chain;
        // The recorders look first, so changes up to this point are written before the player acts
        // on them. What the player's move itself changes is picked up by a later look.
        hooks_.push_back(hooks.Add(plat::FramePhase::Input, [&watched, &followed, &player] {
            watched.Watch();
            followed.Watch();
            player.Act(watched.now(), watched);
        }));
        // Input is missing from this list because its hook above already makes both recorders
        // look.
        for (const plat::FramePhase phase :
             {plat::FramePhase::Start, plat::FramePhase::Update, plat::FramePhase::Routines,
              plat::FramePhase::Tweens, plat::FramePhase::EndOfFrame}) {
            hooks_.push_back(hooks.Add(phase, [&watched, &followed] {
                watched.Watch();
                followed.Watch();
            }));
        }
    }
    // Also runs when a round ends by an exception. The hooks go first, so no look can reach a
    // recorder that has stopped listening.
    ~RoundWatch() {
        for (const plat::HookId id : hooks_) {
            plat::World::Instance().hooks().Remove(id);
        }
        chain_->StopListening();
        recorder_->StopListening();
    }
    RoundWatch(const RoundWatch&) = delete;
    RoundWatch& operator=(const RoundWatch&) = delete;

private:
    std::shared_ptr<RoundRecorder> recorder_;
    std::shared_ptr<ChainRecorder> chain_;
    std::vector<plat::HookId> hooks_;
};

} // namespace

// The player draws from its own seed, derived from the same option, so its choices repeat with the
// seed without following the game generator's sequence.
RoundSimulator::RoundSimulator(RoundSimOptions options, FramePacer pacer)
    : options_(std::move(options))
    , pacer_(std::move(pacer))
    , player_({options_.reaction, options_.autoDaub, options_.wrongClaims}, options_.seed ^ kPlayerSeedSalt)
    , chainPlayer_({options_.reaction, options_.openBox}) {
    // Comes before the rest of the setup, so that random draws made there depend on the seed too.
    plat::Random::Seed(options_.seed);
    plat::anim::RegisterAnimComponents();
    RegisterToolkitComponents();
    RegisterFrameworkComponents();
    RegisterNetComponents();
    RegisterRoundComponents();
    RegisterSessionComponents();
    RegisterProgressComponents();
    plat::ui::Canvas::CreateSceneCanvas();
    // Offline the account's data can be opened at once; the online path has to finish the login
    // before OpenSession.
    if (!options_.server) {
        AccountDataManager::Init(kOfflineAccount);
        GameDataBaseManger::instance().Init(kOfflineAccount);
        OpenSession();
        return;
    }
    sent_ = std::make_shared<SentMessageLog>();
    // The transport must be in place before the session begins. Its links are made with sent_, the
    // same log that PlayRound hands to the chain recorder.
    NetworkManager::UseTransport(SteadyNetClock::Shared(), ObservedServerLink::MakerFor(sent_));
    online_ =
        std::make_shared<OnlineSession>(*options_.server, options_.seed, options_.level, options_.cards);
    online_->Begin();
    // A failure ends the wait as well, so that its own text is thrown below instead of a timeout
    // after the full limit.
    RunUntil([this] { return online_->ready() || online_->failure(); }, kServerLimitSeconds, "the login");
    if (online_->failure()) {
        throw RoundSimError(*online_->failure());
    }
    OpenSession();
}

// Takes the global state down in order: the session ends while its transport is still installed,
// and the progress mirror is cleared before the player data it reports to is destroyed.
RoundSimulator::~RoundSimulator() {
    if (online_) {
        online_->End();
        NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
    }
    PlazzRecord::SetProgressMirror({});
    // The documents outlive the account's store in memory: dropped unwritten, as the run's data root goes.
    KXPlayer::Destroy(false);
    KXOther::Destroy(false);
    AccountDataManager::Close(false);
}

// The step is fixed, so game time does not depend on how fast frames are computed. The pacer, if
// there is one, is called after each frame.
void RoundSimulator::RunFrame() {
    driver_.RunFrames(1, kFrameSeconds);
    ++frames_;
    if (pacer_) {
        pacer_();
    }
}

// The condition is tested before the first frame, so one that already holds runs no frame at all.
// It may also do work or throw, and the callers use it for their step between frames.
void RoundSimulator::RunUntil(const std::function<bool()>& done, double limit, const std::string& what) {
    // The limit is in game seconds: with a limit of 30 begun at time 12, the wait gives up at the
    // first test after 42 where the condition still fails.
    const double giveUp = plat::Time::time() + limit;
    while (!done()) {
        if (plat::Time::time() > giveUp) {
            throw RoundSimError(what + " did not end within " + std::to_string(static_cast<int>(limit)) +
                                " s");
        }
        RunFrame();
    }
}

void RoundSimulator::OpenSession() const {
    // As the game's start-up and login do: the puzzle table reports its saves to the game progress, and
    // the overlay is there before the first screen.
    PlazzRecord::SetProgressMirror(PlazzRecord::ProgressMirror(&KXPlayer::OnPlazzDataSaved));
    static_cast<void>(TipUIManagerCtrl::instance());
    OpenCardCount();
}

void RoundSimulator::OpenCardCount() const {
    // A player below a card count's unlock level cannot pay for it in the waiting room, and the first
    // showing of an unlock plays its animation first.
    const auto count = std::ranges::find(RoundSimOptions::kCardCounts, options_.cards);
    // Places in kCardCounts and cardUnlockLevel must correspond: 4 cards is at index 2, so the
    // third unlock level applies.
    const auto index = static_cast<std::size_t>(count - RoundSimOptions::kCardCounts.begin());
    PlayerData& profile = *PlayerData::i();
    // Raises the level when needed and never lowers it, so a player who is already further on
    // keeps the level.
    profile.playerLevel = std::max(profile.playerLevel, KXConfig::cardUnlockLevel.at(index));
    // Marks each count open at this level, not just the chosen one, as the waiting room shows them
    // together.
    for (std::size_t item = 0; item < KXConfig::cardUnlockLevel.size(); ++item) {
        if (KXConfig::cardUnlockLevel[item] <= profile.playerLevel) {
            ThingChecker::AddDoting(GameReadingCenterCtrl::kUnlockKeyPrefix + std::to_string(item), "", true);
        }
    }
    PlayerData::Save(false);
}

// Must run before the round starts. The settings are written again for each round, so a change
// made during the last one does not carry over.
void RoundSimulator::PrepareRound() {
    const auto settings = KXOther::i();
    settings->callNumberSpeed = options_.speed;
    settings->isAutoDaub = options_.autoDaub;
    settings->isHintNumber = false;
    KXOther::Save(false);
    // One is added per round, to be spent by UseOwnedPrevent through the HUD hooks.
    if (options_.prevent) {
        KXDataManager::ChangeToolsCount(ItemType::PreventBadBingo, 1, true);
    }
    player_.NewRound();
    chainPlayer_.NewRound();
}

// Used for the first round alone; later ones start from the waiting room. Offline the start is
// immediate, while online it waits for the server's push.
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
    // A push that StartFromPush does not accept leaves started false, and the wait goes on to the
    // next one. The failure test comes first, so a lost session ends the wait with its own text.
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

// Pays for the cards once the reaction time is over, then waits for the round screen. Returns what
// was granted and paid, for the trace's header.
RoundSimulator::Payment RoundSimulator::StartFromWaitingRoom() {
    // Counted from when the last round ended in the waiting room: seen at 120 with a reaction of
    // 1, the tap is due at 121.
    const double payAt = waitingRoomSeenAt_.value_or(plat::Time::time()) + options_.reaction;
    std::optional<Payment> payment;
    RunUntil(
        [&] {
            if (online_ && online_->failure()) {
                throw RoundSimError(*online_->failure());
            }
            // PayCards gives nothing while the toggle is not ready, so it is tried again on later
            // frames. Once it has paid, payment is set and no second tap follows.
            if (!payment && plat::Time::time() + kTimeSlack >= payAt) {
                payment = PayCards();
            }
            return static_cast<bool>(GameMainUICtrl::instance());
        },
        kServerLimitSeconds, "the wait in the waiting room for round " + std::to_string(played_ + 1));
    // The round screen may open before a payment was made; an empty Payment is then reported.
    return payment.value_or(Payment{});
}

std::optional<RoundSimulator::Payment> RoundSimulator::PayCards() const {
    const plat::Ref<plat::Node> root = UIManager::UIRoot();
    const plat::Ref<plat::Node> item =
        root ? root->Find(kCardItemPrefix + std::to_string(options_.cards)) : plat::Ref<plat::Node>();
    const auto toggle = item ? item->GetComponent<plat::ui::Toggle>() : plat::Ref<plat::ui::Toggle>();
    // A toggle that is absent or not yet taking input is no error: the caller tries again after
    // the next frame.
    if (!toggle || !toggle->AcceptsPlayerInput()) {
        return std::nullopt;
    }
    const auto room = KXDataManager::GetLevelConfig(KXSwapValue::nowRounderPlayLevel);
    const std::int64_t bet = std::clamp(KXOther::i()->lastRounderBetTimes, GameReadingCenterCtrl::kMinBet,
                                        GameReadingCenterCtrl::kMaxBet);
    // The expected price, used to see whether the balance is enough: a bet of 2 on 4 cards in a
    // room costing 5 makes 40. Without a room configuration it is 0.
    const std::int64_t price = bet * options_.cards * (room ? room->cost : 0);
    Payment payment;
    // The grant is the full price, not the difference: with 30 owned and a price of 40, 40 are
    // added. It has to come before the tap, which needs the balance.
    if (PlayerData::i()->diamonCount < price) {
        payment.grant = price;
        PlayerDataManager::ChangeDiamon(price, true, true);
    }
    // Read after the grant and before the tap, so the difference below is what the game really
    // took, not the price worked out above.
    const std::int64_t gems = PlayerData::i()->diamonCount;
    PointerTap::At(item);
    // Without this check a tap that missed would show up only as a timeout of the wait for the
    // round.
    if (!toggle->isOn()) {
        throw RoundSimError("the waiting room's toggle of " + std::to_string(options_.cards) +
                            " cards did not take the tap");
    }
    payment.price = gems - PlayerData::i()->diamonCount;
    return payment;
}

void RoundSimulator::InstallHudHooks(const std::shared_ptr<RoundRecorder>& recorder) const {
    HudHooks& hud = RoundHooks::hud();
    // The hook stays set after the round, so it holds the recorder weakly: it neither keeps it
    // alive nor calls one that is gone.
    hud.ShowMissBall = [weak = std::weak_ptr<RoundRecorder>(recorder)](const std::string& text) {
        if (const auto live = weak.lock()) {
            live->OnShowMissBall(text);
        }
    };
    if (options_.prevent) {
        // Both ways into the HUD's step are replaced, and UseOwnedPrevent makes sure that only one
        // of them spends the item if both are called.
        hud.UseDefentTools = [] {
            UseOwnedPrevent();
            return plat::anim::SequencePtr();
        };
        hud.UseDefenToolsNoAnimation = [] { UseOwnedPrevent(); };
    }
}

// Runs after the start, since the plan, the level and the interval are read from the game's state
// for this round.
void RoundSimulator::WriteHeader(RoundTrace& trace, const Payment& payment) const {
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
    trace.Set("start", played_ == 0 ? "direct" : "waitingRoom");
    trace.Set("grant", payment.grant);
    trace.Set("price", payment.price);
    trace.Set("openBox", options_.openBox);
    // The ranks, cards, tally and player are set empty here and set again once their values are
    // known: the cards when all are filled, the ranks and tally at the summary, the player at the
    // end.
    trace.Set("ranks", JsonArray());
    trace.Set("plan", Numbers(caller.willCallNumbers()));
    trace.Set("called", Numbers(caller.aleryCallNumbers()));
    trace.Set("toolState", EnumToText(KXSwapValue::nowUseToolState));
    trace.Set("cards", JsonArray());
    trace.Set(std::string(RoundTrace::kEvents), JsonArray());
    trace.Set("tally", JsonObject());
    // The bank and the tools have just their "before" part here; OnSummaryOpen sets both again
    // with the values after the round.
    trace.Set("bank", JsonObject{{"before", BankValue(KXPlayerDataManager::GetPlayerBreakEggSave())}});
    trace.Set("tools", JsonObject{{"before", PowerCounts()}});
    trace.Set("player", JsonObject());
}

// Called back by the chain recorder when the summary opens. The before values are passed in
// because the game's own counts have moved on by then.
void RoundSimulator::OnSummaryOpen(RoundTrace& trace, const JsonObject& bankBefore,
                                   const JsonObject& toolsBefore, JsonObject& playerBefore) const {
    trace.Set("ranks", Ranks(online_ != nullptr));
    trace.Set("tally", TallyValue());
    trace.Set("bank", JsonObject{{"before", bankBefore},
                                 {"after", BankValue(KXPlayerDataManager::GetPlayerBreakEggSave())},
                                 {"cap", BankValue(KXConfig::breakEggMaxValue)}});
    trace.Set("tools", JsonObject{{"before", toolsBefore}, {"after", PowerCounts()}});
    // The player's "before" is the state at the summary, not at the round's start; PlayRound keeps
    // it until the waiting room gives the "after".
    playerBefore = PlayerSnapshot::Take();
}

// Plays one whole round and returns its line. The order matters: prepare, start, write the header,
// attach the recorders, then run frames, so that nothing of the round passes unwatched.
std::string RoundSimulator::PlayRound() {
    PrepareRound();
    Payment payment;
    if (played_ == 0) {
        StartRound();
    } else {
        payment = StartFromWaitingRoom();
    }

    RoundTrace trace;
    WriteHeader(trace, payment);
    // No frame runs between the header and these lines, so they equal the "before" values written
    // there.
    const JsonObject bankBefore = BankValue(KXPlayerDataManager::GetPlayerBreakEggSave());
    const JsonObject toolsBefore = PowerCounts();
    JsonObject playerBefore;

    // Time zero of the events. It is taken before another frame runs and shared by both recorders,
    // so their times can be compared.
    const double openTime = plat::Time::time();
    const auto recorder = std::make_shared<RoundRecorder>(
        RoundRecorder::Settings{online_ != nullptr, kFrameSeconds}, trace, player_, openTime);
    const auto chain = std::make_shared<ChainRecorder>(
        trace, openTime, sent_, [&] { OnSummaryOpen(trace, bankBefore, toolsBefore, playerBefore); });
    // The HUD hooks must be in place before the first watched frame, or an early banner would be
    // missed.
    InstallHudHooks(recorder);
    {
        // The inner block ends the watching as soon as the waiting room is open, so the final
        // snapshot and the next round's start are not recorded in this trace.
        const RoundWatch watch(recorder, chain, player_);
        bool cardsWritten = false;
        RunUntil(
            [&] {
                // CardsValue gives nothing until all cards are filled, so it is asked again after
                // each frame and written once.
                if (!cardsWritten) {
                    if (std::optional<JsonArray> cards = recorder->CardsValue()) {
                        trace.Set("cards", std::move(*cards));
                        cardsWritten = true;
                    }
                }
                // The second player handles the screens after the round, so it stays still until
                // the summary is open.
                if (recorder->summaryOpen()) {
                    chainPlayer_.Act(chain->now(), *chain);
                }
                return chain->waitingRoomOpen();
            },
            kRoundLimitSeconds, "round " + std::to_string(played_ + 1));
    }
    // Kept for the next call, where StartFromWaitingRoom counts the reaction time from it.
    waitingRoomSeenAt_ = plat::Time::time();
    trace.Set("player", JsonObject{{"before", std::move(playerBefore)}, {"after", PlayerSnapshot::Take()}});
    // Counted after the round has ended, so error texts and the header use played_ + 1 for the
    // round in progress, and the next call takes the waiting room path.
    ++played_;
    return trace.Line();
}

} // namespace bingo::tools
