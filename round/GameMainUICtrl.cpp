/*
 * Drives a round from its start to the summary screen. Start makes the cards and runs a timed
 * sequence that ends by setting the state to Playing; card states, network messages and the last
 * call then move the round on. A claim plays an effect whose callback checks whether the round can
 * end. The ways a round ends meet in EndRound, which only sets GameOver; the state-change handler
 * then schedules the recap once. Offline the end is decided here, while online the server's
 * messages confirm bingos and end the round.
 */
#include "round/GameMainUICtrl.h"

#include "data/common/GameState.h"
#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/net/GetBingoMsgBack.h"
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/net/RounderDataChangeMsg.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Delegate.h"
#include "platform/ui/Image.h"
#include "round/CallNumberManager.h"
#include "round/CallNumberPanelCtrl.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/GameMainPrefabsCtrl.h"
#include "round/KXCommonFunction.h"
#include "round/NodeOprations.h"
#include "toolkit/GustureCapture.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonConvert.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>
#include <utility>
#include <vector>

namespace bingo {
namespace {

using Handler = MessageManger::Handler;
using StringAction = NetworkManager::StringAction;
using PanelRef = plat::Ref<BingoPanelCtrl>;

constexpr std::string_view kCodeKey = "Code";
constexpr std::string_view kMsgKey = "Msg";
constexpr std::string_view kMsgsKey = "Msgs";
constexpr std::string_view kTypeKey = "Type";

// The other states, such as a right or a bad bingo, count as finished for the end-of-round check.
bool IsInPlay(const BingoPanelCtrl& card) {
    return card.panelSate() == PanelSate::Operation || card.panelSate() == PanelSate::CantOpration;
}

// The number as a text of the recap, with "s" for more than one.
std::string CountedText(std::string_view what, int count) {
    return "Missed " + std::to_string(count) + " " + std::string(what) + (count > 1 ? "s" : "");
}

// The ranks of the player's own bingos: each entry that converts to an integer; the others are logged and
// left out.
std::vector<std::int32_t> ReadRanks(const JsonArray& entries, const std::string& json) {
    std::vector<std::int32_t> ranks;
    for (const JsonValue& entry : entries) {
        // The try sits inside the loop, so a bad entry costs only itself: one standing between 2
        // and 5 still leaves {2, 5}.
        try {
            ranks.push_back(JsonConvert::ToInt32(entry));
        } catch (const JsonError&) {
            Util::LogError("GameMainUICtrl: left out a bingo rank that is no integer: " + json);
        }
    }
    return ranks;
}

} // namespace

// The weak pointer is not cleared in OnDestroy, and a shared pointer can keep a destroyed screen
// in memory, so the destroyed flag is checked besides the lock.
plat::Ref<GameMainUICtrl> GameMainUICtrl::instance() {
    const auto screen = instance_.lock();
    return screen && !screen->IsDestroyed() ? plat::Ref<GameMainUICtrl>(screen) : plat::Ref<GameMainUICtrl>();
}

// Missed bingos take precedence over missed balls: 1 bingo and 5 balls give "Missed 1 Bingo".
// Without bingos the balls are counted, as in "Missed 3 Balls", up to kCountedMissedBalls; above
// that the text names no number.
std::string GameMainUICtrl::MissText(int missedBalls, int missedBingos) {
    if (missedBingos > 0) {
        return CountedText("Bingo", missedBingos);
    }
    return missedBalls > kCountedMissedBalls ? std::string("Missed Many Balls")
                                             : CountedText("Ball", missedBalls);
}

// ---- Creation and start

void GameMainUICtrl::Awake() {
    instance_ = std::static_pointer_cast<GameMainUICtrl>(shared_from_this());
    FindObjs();
    InitUIEvent();
    // contentObjsCtrl_ stays empty when the node or its component is missing, so the code that
    // uses it later tests it first.
    if (_gameMainContentObjs) {
        contentObjsCtrl_ = _gameMainContentObjs->GetComponent<GameMainContentObjsCtrl>();
    }
    Subscribe();
}

void GameMainUICtrl::Start() {
    InitUI();
    StartGameProcess();
    if (KXSwapValue::isPlayOnline) {
        RoundHooks::season().SendGetUseNearRankInfo(KXPlayer::i()->lastLoginSeasonId, kNearRankCount);
    }
}

void GameMainUICtrl::OnDestroy() {
    Unsubscribe();
}

void GameMainUICtrl::Subscribe() {
    auto& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnPanelStateChange,
                 Handler::Bind<&GameMainUICtrl::OnHavePanelStateChange>(*this));
    bus.AddEvent(ProjectMessage::OnGameMainStateChange,
                 Handler::Bind<&GameMainUICtrl::OnGameMainStateChange>(*this));
    bus.AddEvent(ProjectMessage::OnCallNumberFinish,
                 Handler::Bind<&GameMainUICtrl::OnCallNumberFinish>(*this));
    auto& network = NetworkManager::instance();
    network.AddStringEvent(NetMessage::NotifiGameOver,
                           StringAction::Bind<&GameMainUICtrl::OnNotifiGameOver>(*this));
    network.AddStringEvent(NetMessage::GetRounderAllInfo,
                           StringAction::Bind<&GameMainUICtrl::OnGetRounderAllInfo>(*this));
    network.AddStringEvent(NetMessage::HavePlayerGetBingo,
                           StringAction::Bind<&GameMainUICtrl::OnHavePlayerGetBingo>(*this));
}

// Each removal repeats the Bind expression of its registration, which identifies the handler. A
// handler added in Subscribe needs its counterpart here, or it would stay registered after the
// screen is gone. The exists checks keep teardown from reaching for a manager that no longer
// exists.
void GameMainUICtrl::Unsubscribe() {
    if (MessageManger::exists()) {
        auto& bus = MessageManger::instance();
        bus.RemoveEvent(ProjectMessage::OnPanelStateChange,
                        Handler::Bind<&GameMainUICtrl::OnHavePanelStateChange>(*this));
        bus.RemoveEvent(ProjectMessage::OnGameMainStateChange,
                        Handler::Bind<&GameMainUICtrl::OnGameMainStateChange>(*this));
        bus.RemoveEvent(ProjectMessage::OnCallNumberFinish,
                        Handler::Bind<&GameMainUICtrl::OnCallNumberFinish>(*this));
    }
    if (NetworkManager::exists()) {
        auto& network = NetworkManager::instance();
        network.RemoveStringEvent(NetMessage::NotifiGameOver,
                                  StringAction::Bind<&GameMainUICtrl::OnNotifiGameOver>(*this));
        network.RemoveStringEvent(NetMessage::GetRounderAllInfo,
                                  StringAction::Bind<&GameMainUICtrl::OnGetRounderAllInfo>(*this));
        network.RemoveStringEvent(NetMessage::HavePlayerGetBingo,
                                  StringAction::Bind<&GameMainUICtrl::OnHavePlayerGetBingo>(*this));
    }
}

void GameMainUICtrl::InitUI() {
    if (_background) {
        // A level without a picture keeps the background the screen came with.
        if (const auto picture = KXCommonFunction::LoadGameLevelBG(KXSwapValue::nowRounderPlayLevel)) {
            _background->SetSprite(picture);
        }
    }
    if (const auto board = CallNumberPanelCtrl::instance()) {
        board->isUpdateTitle = false;
    }
    if (_gameMainContentObjs) {
        if (const auto swipe = _gameMainContentObjs->GetComponent<GustureCapture>()) {
            swipe->onGustureEnd = plat::Delegate<void(float)>::Bind<&GameMainUICtrl::OnGustureEnd>(*this);
        }
    }
}

// Zero is handled like a negative distance and goes to ReducePage.
void GameMainUICtrl::OnGustureEnd(float distance) {
    if (distance > 0) {
        oprationCtrl().AddPage();
    } else {
        oprationCtrl().ReducePage();
    }
}

// The cards are made before the sequence is built, because the append helpers already call
// CreateFreeTools on them while building. The sequence is a pause, the normal or half-way part,
// another pause and then StartGame.
void GameMainUICtrl::StartGameProcess() {
    CanSaveEventManager::instance().RemoveEvents(KXConst::cse_PalyerBetCost, true);
    KXSwapValue::playerLastRounderTimes = KXSwapValue::nowRounderData.RounderTimes;
    // A power-up left pending by the last round must not take this round's first daub.
    KXSwapValue::nowUseToolState = ItemType::None;
    KXSwapValue::gameState(GameState::Init);
    if (contentObjsCtrl_) {
        contentObjsCtrl_->CreatePanels(KXSwapValue::nowRounderCardCount);
    }
    RoundHooks::ballStrip().RestShowBalls();
    RoundHooks::ballStrip().MarkBall();

    const auto sequence = plat::anim::Tweens::CreateSequence();
    sequence->AppendInterval(kStartStepSeconds);
    if (KXSwapValue::joinByHalfWay) {
        AppendHalfWayStart(*sequence);
    } else {
        AppendNormalStart(*sequence);
    }
    sequence->AppendInterval(kStartStepSeconds);
    sequence->AppendCallback([self = plat::RefOf(*this)] { self->StartGame(); });
    // Linked to the screen's node, so a screen destroyed during the countdown does not set the
    // state to Playing afterwards.
    sequence->SetLink(node());
}

// The centre daub, the free items and the countdown follow one another: the free items are
// appended as a sequence of their own, so the countdown waits until they are done.
void GameMainUICtrl::AppendNormalStart(plat::anim::Sequence& sequence) {
    sequence.AppendCallback([cards = contentObjsCtrl_] {
        if (cards) {
            cards->DoSelectCenter();
        }
        // Its animation plays by itself; the start does not wait for it.
        static_cast<void>(oprationCtrl().UseDefentTools());
    });
    if (contentObjsCtrl_) {
        if (const auto freeTools = contentObjsCtrl_->CreateFreeTools()) {
            sequence.Append(freeTools);
        }
    }
    // Without the overlay only the countdown drops out; the steps before and after it still run.
    if (const auto overlay = GameEffectManagerUICtrl::instance()) {
        sequence.Append(overlay->ShowGameStartTime());
    } else {
        Util::LogError(
            "GameMainUICtrl: the round starts without its countdown: the effects overlay is not open");
    }
    // Calls pushed during the countdown reach the cards now.
    sequence.AppendCallback([cards = contentObjsCtrl_] {
        if (cards) {
            cards->OprationPanels([](BingoPanelCtrl& card) { card.DoStopedAutoThing(); });
        }
    });
}

// A player who joins a running round gets neither the countdown nor the defence animation. The
// numbers called so far are applied to the cards instead, after the free items.
void GameMainUICtrl::AppendHalfWayStart(plat::anim::Sequence& sequence) {
    sequence.AppendCallback([cards = contentObjsCtrl_] {
        if (cards) {
            cards->DoSelectCenter();
        }
        oprationCtrl().UseDefenToolsNoAnimation();
    });
    if (contentObjsCtrl_) {
        if (const auto freeTools = contentObjsCtrl_->CreateFreeTools()) {
            sequence.Append(freeTools);
        }
    }
    sequence.AppendCallback([cards = contentObjsCtrl_] {
        if (cards) {
            // Read when this step runs and not while the sequence is built, so numbers called
            // during the free items are included.
            const std::vector<int> called = CallNumberManager::instance().aleryCallNumbers();
            cards->OprationPanels([&called](BingoPanelCtrl& card) { card.AutoSelectNumbers(called); });
        }
    });
}

// Offline the local caller is started here: one DoCallNumber, then its stop is lifted without
// delay. Online neither happens here.
void GameMainUICtrl::StartGame() {
    KXSwapValue::gameState(GameState::Playing);
    if (!KXSwapValue::isPlayOnline) {
        auto& caller = CallNumberManager::instance();
        caller.DoCallNumber();
        caller.SetIsStop(false, 0.0F);
    }
}

// ---- Claims

void GameMainUICtrl::OnHavePanelStateChange(int /*id*/, const std::any& message) {
    // The pointer form of any_cast gives null for a message of another type instead of throwing;
    // that case and an empty reference both end here.
    const auto* payload = std::any_cast<PanelRef>(&message);
    if (payload == nullptr || !*payload) {
        return;
    }
    const PanelRef card = *payload;
    switch (card->panelSate()) {
    case PanelSate::BingoRight:
        // Online the claim is only reported, with 1, and its effect waits for the reply in
        // OnHavePlayerGetBingo. Offline there is no rank, so -1 is passed and the effect hides its
        // rank ball.
        if (KXSwapValue::isPlayOnline) {
            KXCommonFunction::SendPlayerBingoMessage(card->index(), 1);
        } else {
            ShowRightClaim(card, -1);
        }
        break;
    case PanelSate::BingoError:
        // This effect plays online and offline alike. The end-of-round check is its callback, so
        // it comes after the effect has played.
        if (const auto effects = GameMainPrefabsCtrl::instance()) {
            effects->ShowBingoErrorEffect(card, [self = plat::RefOf(*this)](const PanelRef& claimed) {
                self->DoPanelStateChangeCheckGameOver(claimed);
            });
        }
        // A bad claim that is going to be absorbed is not reported, because the card returns to
        // play; otherwise 0 reports it.
        if (!KXSwapValue::nowRounderHavePreventBadBingo) {
            KXCommonFunction::SendPlayerBingoMessage(card->index(), 0);
        }
        break;
    default:
        break;
    }
}

void GameMainUICtrl::ShowRightClaim(const PanelRef& card, int rank) {
    // insert returns false for an index already in the set, so a second reply for card 2 adds
    // neither another reward nor another effect.
    if (!countedBingos_.insert(card->index()).second) {
        Util::Log("GameMainUICtrl: a bingo of card " + std::to_string(card->index()) + " is counted already");
        return;
    }
    KXDataManager::AddNowRounderReward(ItemType::Bingo, 1);
    if (const auto effects = GameMainPrefabsCtrl::instance()) {
        effects->ShowBingoRightEffect(card, rank, [self = plat::RefOf(*this)](const PanelRef& claimed) {
            self->DoPanelStateChangeCheckGameOver(claimed);
        });
    }
}

// The callback of both claim effects. A bad claim under prevention plays the prevent effect and
// skips the end check, as its card is coming back into play. Other claims go on to the check,
// which works only offline; online the server decides the end.
void GameMainUICtrl::DoPanelStateChangeCheckGameOver(const PanelRef& card) {
    if (card && card->panelSate() == PanelSate::BingoError) {
        // The round may have ended while the bad-claim effect played, and then the card must stay
        // as it is.
        if (KXSwapValue::gameState() == GameState::GameOver) {
            return;
        }
        if (KXSwapValue::nowRounderHavePreventBadBingo) {
            if (const auto effects = GameMainPrefabsCtrl::instance()) {
                effects->ShowBadBingoPrenventEffect(card, [](const PanelRef& absorbed) {
                    // The state is tested again because the prevent effect takes another 0.9 s, in
                    // which the round can end; the card would otherwise be in play after the end.
                    if (absorbed && KXSwapValue::gameState() != GameState::GameOver) {
                        absorbed->SetPanelSate(PanelSate::Operation);
                    }
                });
            }
            return;
        }
    }
    if (KXSwapValue::isPlayOnline || !contentObjsCtrl_) {
        return;
    }
    // A card frozen for a slot spin is still in play.
    if (!contentObjsCtrl_->FindPanel(IsInPlay)) {
        // With four cards, three finished and one in Operation, FindPanel returns that one and the
        // round goes on. Once the fourth is finished too, nothing is found and the round ends.
        EndRound();
    }
}

// The server's reply to a right claim. It counts only with the success code, a message body, a
// card of that index and that card still in BingoRight; the effect then shows the server's rank.
void GameMainUICtrl::OnHavePlayerGetBingo(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    if (MiniJsonExtensions::GetInt(body, kCodeKey) != NetworkCode::SuccessCode) {
        return;
    }
    const JsonObject* msg = MiniJsonExtensions::GetHashtable(body, kMsgKey);
    if (msg == nullptr || !contentObjsCtrl_) {
        return;
    }
    const auto answer = FieldJson::Read<GetBingoMsgBack>(JsonValue(*msg));
    // Matched by the card's own index and not by its place in the list, so an unknown index finds
    // no card and the reply is dropped.
    const PanelRef card = contentObjsCtrl_->FindPanel(
        [index = answer.PanelIndex](const BingoPanelCtrl& panel) { return panel.index() == index; });
    if (!card) {
        return;
    }
    if (card->panelSate() != PanelSate::BingoRight) {
        Util::Log("GameMainUICtrl: ignored a bingo reply for card " + std::to_string(answer.PanelIndex) +
                  ", which claimed no bingo");
        return;
    }
    ShowRightClaim(card, answer.Rank);
}

// ---- Ends of the round

void GameMainUICtrl::EndRound() {
    // Setting the state is enough: OnGameMainStateChange picks it up and schedules DoGameOver, so
    // callers do not start the recap themselves.
    KXSwapValue::gameState(GameState::GameOver);
}

// Runs from a timer, when the round may already have ended another way. Setting GameOver again
// then starts no second recap, because gameIsOver_ blocks it.
void GameMainUICtrl::EndCalling() {
    EndRound();
    CallNumberManager::instance().SetIsStop(true, 0.0F);
}

void GameMainUICtrl::OnCallNumberFinish(int /*id*/, const std::any& /*message*/) {
    if (KXSwapValue::gameState() == GameState::GameOver) {
        return;
    }
    // One call interval plus two margins leave time to daub and claim the last number. An interval
    // of 5 s, an extra of 1 s and a configured wait of 3 s, for example, make 9 s.
    const double wait = KXDataManager::callNumberInterval() + kLastCallExtraSeconds +
                        KXConfig::offLineCallNumberFinishWaitTime;
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&GameMainUICtrl::EndCalling>(*this), wait,
                                      node());
}

// The online end of the round: the first entry of Msgs holds the ranks, the second the counters.
// Trouble with either does not stop the end from being scheduled, since bad ranks are left out and
// bad counters are caught.
void GameMainUICtrl::OnNotifiGameOver(int /*id*/, const std::string& json) {
    if (KXSwapValue::gameState() == GameState::GameOver) {
        return;
    }
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    if (MiniJsonExtensions::GetInt(body, kCodeKey) != NetworkCode::ServerNotifiCode) {
        return;
    }
    const JsonArray* msgs = MiniJsonExtensions::GetArrayList(body, kMsgsKey);
    if (msgs == nullptr || msgs->empty()) {
        return;
    }
    // A first entry that is no array, or an empty one, leaves the stored ranks as they were.
    if (const auto* ranks = (*msgs)[0].If<JsonArray>(); ranks != nullptr && !ranks->empty()) {
        KXSwapValue::getBingoRanks = ReadRanks(*ranks, json);
    }
    try {
        if (msgs->size() < 2) {
            // Thrown into the catch below, so a missing second entry is logged like unreadable
            // counters and the end still follows.
            throw JsonError("no counters");
        }
        KXCommonFunction::UpdateRounderData(FieldJson::Read<RounderDataChangeMsg>((*msgs)[1]));
        oprationCtrl().UpdateRounderDataText();
    } catch (const JsonError& error) {
        Util::LogError(std::string("GameMainUICtrl: the round's end carries bad counters (") + error.what() +
                       "): " + json);
    }
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&GameMainUICtrl::EndRound>(*this),
                                      KXConfig::rounderOverWaitTime, node());
}

// Handles the round state received after a reconnect. If the same round is still running, the
// board and the caller are reset from the server's data; if it is over or another one has begun,
// this round ends.
void GameMainUICtrl::OnGetRounderAllInfo(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    if (MiniJsonExtensions::GetInt(body, kCodeKey) != NetworkCode::SuccessCode) {
        return;
    }
    // Copied before DealGetRounderStateMsg takes in the new state, because the comparison below
    // needs the round this screen was playing.
    const std::int32_t rounderTimes = KXSwapValue::nowRounderData.RounderTimes;
    // The type is tested first, so a reply of another type is not processed here at all.
    if (MiniJsonExtensions::GetInt(body, kTypeKey) != NetDefine::ReconnectType ||
        !KXCommonFunction::DealGetRounderStateMsg(json)) {
        return;
    }
    const RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    if (round.NowState != NetDefine::RounderGameing || round.RounderTimes != rounderTimes) {
        EndRound();
        return;
    }
    if (const auto board = CallNumberPanelCtrl::instance()) {
        board->ResetPanel(round.CalledNumbers);
    }
    auto& caller = CallNumberManager::instance();
    // The number lists are reset before the stop is lifted, so calling resumes from the server's
    // position. The wait arrives in milliseconds: 2500 becomes 2.5 s.
    caller.ResetCallNumber(round.CallNumbers, round.CalledNumbers);
    caller.SetIsStop(false, static_cast<float>(round.NowStateWaitTime) / 1000.0F);
    // Sent last, so that listeners find the board and the caller already up to date.
    MessageManger::SendMessage(ProjectMessage::OnReConnectServerSucess);
}

// ---- Game over

void GameMainUICtrl::OnGameMainStateChange(int /*id*/, const std::any& /*message*/) {
    // GameOver can be set more than once, for example by the last card's claim and then by the
    // call timer. The flag lets only the first through, so there is one recap and one summary.
    if (KXSwapValue::gameState() != GameState::GameOver || gameIsOver_) {
        return;
    }
    gameIsOver_ = true;
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&GameMainUICtrl::DoGameOver>(*this),
                                      kGameOverDelaySeconds, node());
}

// Builds the closing sequence: freeze the cards, pause, show the task tip if there is one, show
// the recap, then change screens.
void GameMainUICtrl::DoGameOver() {
    KXSwapValue::playerLastRounderTimes = KXSwapValue::nowRounderData.RounderTimes;
    if (!KXSwapValue::isPlayOnline) {
        CallNumberManager::instance().SetIsStop(true, 0.0F);
    }
    const auto sequence = plat::anim::Tweens::CreateSequence();
    sequence->AppendCallback([cards = contentObjsCtrl_] {
        if (cards) {
            cards->OprationPanels([](BingoPanelCtrl& card) {
                // Only cards in Operation are frozen; finished ones keep their claim state.
                if (card.panelSate() == PanelSate::Operation) {
                    card.SetPanelSate(PanelSate::CantOpration);
                }
            });
        }
        oprationCtrl().ShowRoundOver();
    });
    sequence->AppendInterval(kRoundOverWaitSeconds);
    // The tip is created now, while the sequence is built, and plays after the pause; without one
    // the recap comes straight after the pause.
    if (const auto taskTip = oprationCtrl().ShowTaskProgresTip()) {
        sequence->Append(taskTip);
    }
    // Collects the missed cells during this call, before the freezing step has played.
    // GetAllMissNodes covers only cards in Operation, so collecting them in a later step would
    // find none.
    ShowMissBingo(*sequence);
    sequence->AppendCallback([] {
        auto& screens = UIManager::instance();
        // The summary opens before the round screen closes. Closing comes last because this
        // sequence is linked to the node of the screen being closed.
        screens.OpenUI(UITypeDefine::SummaryUI);
        screens.Close(UITypeDefine::GameMain);
    });
    sequence->SetLink(node());
}

// Collects what was missed now and appends the steps that show it later. A card adds at most one
// missed bingo, since only the first of its lines is taken: two cards with 3 and 1 lines give
// "Missed 2 Bingos".
void GameMainUICtrl::ShowMissBingo(plat::anim::Sequence& sequence) {
    if (!contentObjsCtrl_) {
        return;
    }
    struct MissedLine {
        PanelRef card;
        std::vector<BingoPanelCtrl::NodePtr> line;
    };
    std::vector<MissedLine> missedBingos;
    contentObjsCtrl_->OprationPanels([&missedBingos](BingoPanelCtrl& card) {
        // A card that has already claimed, rightly or wrongly, has no bingo left to miss.
        if (card.panelSate() == PanelSate::BingoRight || card.panelSate() == PanelSate::BingoError) {
            return;
        }
        auto lines = card.GetGameOverBingoShapes();
        if (!lines.empty()) {
            missedBingos.push_back({plat::RefOf(card), std::move(lines.front())});
        }
    });
    const std::vector<BingoPanelCtrl::NodePtr> missedBalls = contentObjsCtrl_->GetAllMissNodes();
    const std::string text =
        MissText(static_cast<int>(missedBalls.size()), static_cast<int>(missedBingos.size()));
    if (!missedBingos.empty()) {
        // Captured by value, because the local list is gone by the time this step plays; each card
        // is tested again for the same reason.
        sequence.AppendCallback([missedBingos] {
            for (const MissedLine& missed : missedBingos) {
                if (missed.card) {
                    missed.card->ShowMissBingo(missed.line);
                }
            }
        });
    }
    // With nothing missed, the text and the recap's wait are left out and the summary follows
    // directly, so a text for zero balls is never shown.
    if (missedBalls.empty() && missedBingos.empty()) {
        return;
    }
    sequence.AppendCallback([cards = contentObjsCtrl_, missedBalls, text] {
        if (cards) {
            cards->MovePanelToShowMissBallContaner();
        }
        NodeOprations::ShowMissd(missedBalls, true);
        oprationCtrl().ShowMissBall(text);
    });
    sequence.AppendInterval(kRecapWaitSeconds);
}

} // namespace bingo
