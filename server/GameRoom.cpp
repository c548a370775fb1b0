/*
 * Runs a bingo room through its cycle: waiting for players, calling numbers, a pause after the
 * round, then waiting again. Tick drives the cycle from the time its caller passes in; the room
 * reads no clock itself. Cards picked ahead sit in comingCards until StartRound moves them to
 * roundCards, which EndRound clears. Claim hands out ranks during a round and, with the last
 * bingo, leaves a mark that makes the next Tick end it. What players must learn goes out through
 * outbox_, while a claimer gets its rank as the return value.
 */
#include "server/GameRoom.h"

#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "server/ServerEnvelope.h"
#include "toolkit/base/FieldJson.h"

#include <algorithm>
#include <array>

namespace bingo::server {

namespace {

constexpr std::array kSoldCardCounts{1, 2, 4, 6};
constexpr std::int32_t kPercent = 100;

// A player as other players see it: the login id, which with the public game id would let anyone log in
// as the player, stays on the server.
UserBaseInfo PublicInfo(UserBaseInfo player) {
    player.uniqueId.clear();
    return player;
}

} // namespace

GameRoom::GameRoom(std::int32_t level, const RoomTiming& timing, RoundPlanner& planner, RoomOutbox& outbox,
                   std::int64_t nowMs)
    : level_(level), timing_(timing), planner_(planner), outbox_(outbox) {
    EnterState(NetDefine::RounderWaitUser, nowMs, timing_.waitMs);
}

void GameRoom::Enter(const UserBaseInfo& player) {
    // A player who enters again keeps the seat with its cards, ranks and claimed panels. Setting
    // connected again saves a player who dropped out during the round from being removed at its
    // end.
    auto [member, added] = members_.try_emplace(player.gameId);
    member->second.info = player;
    member->second.connected = true;
}

bool GameRoom::Leave(std::string_view gameId) {
    const auto member = members_.find(gameId);
    if (member == members_.end()) {
        return false;
    }
    members_.erase(member);
    RecountBingos();
    PushCounters();
    return true;
}

bool GameRoom::HasMember(std::string_view gameId) const {
    return members_.find(gameId) != members_.end();
}

bool GameRoom::IsPlaying(std::string_view gameId) const {
    const auto member = members_.find(gameId);
    return member != members_.end() && state_ == NetDefine::RounderGameing && member->second.roundCards > 0;
}

// A player with cards in the running round keeps the seat, so a return before EndRound continues
// the game. Anyone else leaves at once and loses the cards picked for the next round.
void GameRoom::Disconnected(std::string_view gameId) {
    if (IsPlaying(gameId)) {
        members_.find(gameId)->second.connected = false;
    } else {
        Leave(gameId);
    }
}

bool GameRoom::SelectCards(std::string_view gameId, std::int32_t cardCount, std::int64_t nowMs) {
    const auto member = members_.find(gameId);
    const bool sold =
        std::find(kSoldCardCounts.begin(), kSoldCardCounts.end(), cardCount) != kSoldCardCounts.end();
    if (member == members_.end() || !sold) {
        return false;
    }
    Member& seat = member->second;
    // Joining a running round takes fewer than kHalfWayCallLimit called numbers and no cards in it
    // yet. Otherwise the pick is for the next round and replaces an earlier one.
    const bool canJoinRunning =
        state_ == NetDefine::RounderGameing && called_.size() < kHalfWayCallLimit && seat.roundCards == 0;
    if (canJoinRunning) {
        seat.roundCards = cardCount;
        // Comes before PushStart, whose state carries the bingo total that the new cards may have
        // raised.
        RecountBingos();
        PushStart(gameId, seat, true, nowMs);
    } else {
        seat.comingCards = cardCount;
    }
    PushCounters();
    return true;
}

std::optional<GetBingoMsgBack> GameRoom::Claim(std::string_view gameId, std::int32_t panelIndex,
                                               bool rightClaim, std::int64_t nowMs) {
    const auto member = members_.find(gameId);
    if (!rightClaim || member == members_.end() || state_ != NetDefine::RounderGameing ||
        called_.size() < kFewestCallsForBingo || nowBingoCount_ >= allBingoCount_) {
        return std::nullopt;
    }
    Member& seat = member->second;
    // Panels are numbered from 0, so a player with 2 cards may claim panels 0 and 1, each once a
    // round.
    if (panelIndex < 0 || panelIndex >= seat.roundCards || seat.claimedPanels.contains(panelIndex)) {
        return std::nullopt;
    }
    seat.claimedPanels.insert(panelIndex);
    // The rank is the count after this claim: the first bingo of the round gets 1, the next 2.
    const GetBingoMsgBack answer{panelIndex, ++nowBingoCount_};
    seat.ranks.push_back(answer.Rank);
    winners_.push_back(PublicInfo(seat.info));

    const std::string winnersPush =
        ServerEnvelope::WithMsg(NetworkCode::ServerNotifiCode, JsonArray{FieldJson::Write(winners_.back())});
    for (const auto& [otherId, other] : members_) {
        if (otherId != gameId) {
            outbox_.SendToPlayer(otherId, NetMessage::HavePlayerGetBingo, winnersPush);
        }
    }
    PushCounters();
    if (nowBingoCount_ >= allBingoCount_) {
        // The round ends on the next tick, so that the claimer reads its rank before the end.
        bingosUsedUpMs_ = nowMs;
    }
    return answer;
}

RounderStateMsgCont GameRoom::State(std::int64_t nowMs) const {
    const RounderDataChangeMsg counters = Counters();
    RounderStateMsgCont state;
    state.RounderTimes = rounderTimes_;
    state.CallNumbers = plan_;
    // StartRound sets callSpeedMs_ to at least 1, so zero means that no round has started and the
    // configured speed is shown.
    state.CallSpeed = callSpeedMs_ > 0 ? callSpeedMs_ : static_cast<std::int32_t>(timing_.callSpeedMs);
    state.CalledNumbers = called_;
    state.NowState = state_;
    // During a round this is the time since the last call, otherwise the time left in the state. A
    // call at 12000 seen at 12700 gives 700; a wait ending at 5000 seen at 3200 gives 1800, and
    // one already over gives 0.
    const std::int64_t waitMs = state_ == NetDefine::RounderGameing
                                    ? nowMs - lastCallMs_
                                    : std::max<std::int64_t>(stateEndMs_ - nowMs, 0);
    state.NowStateWaitTime = static_cast<std::int32_t>(waitMs);
    state.CardUserCount = counters.UserCount;
    state.CardCount = counters.CardCount;
    state.AllBingoCount = counters.AllBingoCount;
    state.NowBingoCount = counters.NowBingoCount;
    return state;
}

RounderDataChangeMsg GameRoom::Counters() const {
    const bool running = state_ == NetDefine::RounderGameing;
    RounderDataChangeMsg counters;
    for (const auto& [gameId, member] : members_) {
        const std::int32_t cards = running ? member.roundCards : member.comingCards;
        counters.UserCount += cards > 0 ? 1 : 0;
        counters.CardCount += cards;
    }
    // Between rounds this forecasts the total with the formula RecountBingos uses, rounding up and
    // giving at least 1. With 3 cards at 50 percent, (150 + 99) / 100 gives 2.
    counters.AllBingoCount =
        running ? allBingoCount_
                : std::max(1, (counters.CardCount * timing_.bingoPercent + kPercent - 1) / kPercent);
    counters.NowBingoCount = running ? nowBingoCount_ : 0;
    return counters;
}

// Catches up step by step, stamping each step with the time it was due rather than with nowMs, so
// late ticks do not stretch the round. With the last call at 10000 and a speed of 3000, a tick at
// 16500 makes the calls of 13000 and 16000, and the next is due at 19000.
void GameRoom::Tick(std::int64_t nowMs) {
    for (;;) {
        if (state_ == NetDefine::RounderGameing) {
            // Checked before the calls, so that no further number is called once the bingos are
            // used up.
            if (bingosUsedUpMs_) {
                EndRound(*bingosUsedUpMs_);
                continue;
            }
            const std::int64_t nextCall = NextCallMs();
            if (called_.size() < plan_.size() && nowMs >= nextCall) {
                CallNext(nextCall);
                continue;
            }
            // After the last number the round stays open for graceMs, which leaves time to claim
            // on it.
            const std::int64_t endMs = lastCallMs_ + timing_.graceMs;
            if (called_.size() >= plan_.size() && nowMs >= endMs) {
                EndRound(endMs);
                continue;
            }
            return;
        }
        if (nowMs < stateEndMs_) {
            return;
        }
        if (state_ == NetDefine::RounderWaitUser) {
            if (HasComingCards()) {
                StartRound(stateEndMs_);
            } else {
                // Nobody has cards yet: the countdown starts over from now, so a long idle time is one step.
                EnterState(NetDefine::RounderWaitUser, nowMs, timing_.waitMs);
                return;
            }
        } else {
            EnterState(NetDefine::RounderWaitUser, stateEndMs_, timing_.waitMs);
        }
    }
}

// A forced round starts even when nobody has cards, and it ends by its calls or bingos, so
// durationMs does not matter for it.
void GameRoom::ForceState(std::int32_t state, std::int64_t durationMs, std::int64_t nowMs) {
    if (state == NetDefine::RounderGameing) {
        StartRound(nowMs);
    } else {
        EnterState(state, nowMs, durationMs);
    }
}

void GameRoom::EnterState(std::int32_t state, std::int64_t startMs, std::int64_t durationMs) {
    state_ = state;
    // A mark left from the last round would make Tick end the next one at once.
    bingosUsedUpMs_.reset();
    // A zero duration would never let time pass in the state; one millisecond is the least.
    stateEndMs_ = startMs + std::max<std::int64_t>(durationMs, 1);
}

void GameRoom::StartRound(std::int64_t startMs) {
    // The state comes first because RecountBingos does nothing outside a round. The end time set
    // here goes unused, as Tick ends a round by its plan or its bingos.
    EnterState(NetDefine::RounderGameing, startMs, 0);
    ++rounderTimes_;
    callSpeedMs_ = static_cast<std::int32_t>(std::max<std::int64_t>(timing_.callSpeedMs, 1));
    plan_ = planner_.NextPlan(timing_.planLength);
    called_.clear();
    lastCallMs_ = startMs;
    nowBingoCount_ = 0;
    winners_.clear();
    for (auto& [gameId, member] : members_) {
        member.roundCards = member.comingCards;
        member.comingCards = 0;
        member.ranks.clear();
        member.claimedPanels.clear();
    }
    // RecountBingos does not lower the total, so the last round's must be cleared first.
    allBingoCount_ = 0;
    RecountBingos();
    // A loop of its own: each push carries the card totals of the room, which are right only after
    // all members have had their cards moved.
    for (const auto& [gameId, member] : members_) {
        PushStart(gameId, member, false, startMs);
    }
}

void GameRoom::CallNext(std::int64_t callMs) {
    // Needs a number left in the plan; Tick checks that before calling.
    const std::int32_t number = plan_[called_.size()];
    called_.push_back(number);
    lastCallMs_ = callMs;
    PushToAll(NetMessage::SeverCallNumber, ServerEnvelope::WithMsg(NetworkCode::ServerNotifiCode, number));
}

void GameRoom::EndRound(std::int64_t endMs) {
    // Taken while the state is still the running round; after EnterState, Counters would count the
    // coming cards instead.
    const JsonValue counters = FieldJson::Write(Counters());
    for (const auto& [gameId, member] : members_) {
        JsonArray ranks(member.ranks.begin(), member.ranks.end());
        outbox_.SendToPlayer(
            gameId, NetMessage::NotifiGameOver,
            ServerEnvelope::WithMsgs(NetworkCode::ServerNotifiCode, JsonArray{ranks, counters}));
    }
    // Comes after the pushes, so the results are also addressed to players who dropped out, whose
    // seats end here.
    std::erase_if(members_, [](const auto& entry) { return !entry.second.connected; });
    for (auto& [gameId, member] : members_) {
        member.roundCards = 0;
    }
    EnterState(NetDefine::RounderOverWait, endMs, timing_.overWaitMs);
}

void GameRoom::RecountBingos() {
    if (state_ != NetDefine::RounderGameing) {
        return;
    }
    std::int32_t cards = 0;
    for (const auto& [gameId, member] : members_) {
        cards += member.roundCards;
    }
    const std::int32_t available = std::max(1, (cards * timing_.bingoPercent + kPercent - 1) / kPercent);
    // The total does not fall within a round. At 50 percent, 4 cards make 2 bingos; when a player
    // with 2 of them leaves, the formula gives 1, but the total stays 2.
    allBingoCount_ = std::max({allBingoCount_, available, nowBingoCount_});
}

bool GameRoom::HasComingCards() const {
    return std::any_of(members_.begin(), members_.end(),
                       [](const auto& entry) { return entry.second.comingCards > 0; });
}

std::int64_t GameRoom::NextCallMs() const {
    return lastCallMs_ + callSpeedMs_;
}

void GameRoom::PushStart(std::string_view gameId, const Member& member, bool halfWay, std::int64_t nowMs) {
    // Members without cards get the start as well, with IsInGame false, so that they can follow
    // the round.
    const JsonObject keys{{"IsInGame", member.roundCards > 0}, {"JoinByHalfWay", halfWay}};
    outbox_.SendToPlayer(
        gameId, NetMessage::StartGameMsg,
        ServerEnvelope::WithMsg(NetworkCode::ServerNotifiCode, FieldJson::Write(State(nowMs)), keys));
}

void GameRoom::PushCounters() {
    PushToAll(NetMessage::RounderDataChange,
              ServerEnvelope::WithMsg(NetworkCode::ServerNotifiCode, FieldJson::Write(Counters())));
}

void GameRoom::PushToAll(int messageId, const std::string& text) {
    for (const auto& [gameId, member] : members_) {
        outbox_.SendToPlayer(gameId, messageId, text);
    }
}

} // namespace bingo::server
