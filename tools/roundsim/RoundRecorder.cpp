/*
 * Turns a running round into trace events by comparing the game with what was seen last time:
 * Watch polls the state, the calls, the cards and the round screen, and writes the differences.
 * Message handlers add what polling cannot tell, such as the kind of a daub, the rank of a claim
 * and the time of a resync. The recorder also answers questions about the cards and carries out
 * taps and claims, each followed by a Watch so that its results are traced at once. Once the
 * summary is noted, Watch does nothing more.
 */
#include "tools/roundsim/RoundRecorder.h"

#include "data/config/KXConfig.h"
#include "data/net/GetBingoMsgBack.h"
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "round/BingoGridNode.h"
#include "round/BingoShape.h"
#include "round/CallNumberManager.h"
#include "round/GameMainContentObjsCtrl.h"
#include "round/GameMainUICtrl.h"
#include "round/NodeOprations.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

namespace bingo::tools {
namespace {

// The claim effects by the name of the object each puts on its card.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEffectObjects{{
    {"BingoRightEffect", "right"},
    {"BingoErrorEffect", "error"},
    {"UsePreventBingoEffectObj", "prevent"},
}};

// Game times compared here may come from different sums, so they can differ in their last digits;
// this much is allowed for.
constexpr double kTimeSlack = 1e-9;

int PlaceOf(const BingoGridNode& cell) {
    // A step of horiPosIndex is worth a whole side: with a side of 5, indices 2 and 3 give place
    // 13.
    return cell.horiPosIndex * kCardSide + cell.vertPosIndex;
}

template <class Range>
JsonArray ToArray(const Range& values) {
    JsonArray array;
    for (const int value : values) {
        array.emplace_back(value);
    }
    return array;
}

// Reads the outcome from the state that the press left the card in; a card in neither of the two
// claim states did not take the claim.
std::string_view ClaimResult(PanelSate state) {
    switch (state) {
    case PanelSate::BingoRight:
        return "right";
    case PanelSate::BingoError:
        return "wrong";
    default:
        return "ignored";
    }
}

} // namespace

// The present state and the calls already made count as seen, so only later changes are reported.
// calledBeforeOpen_ is copied from calledSeen_, so calledSeen_ must stay declared before it.
RoundRecorder::RoundRecorder(Settings settings, RoundTrace& trace, SimulatedPlayer& player, double openTime)
    : settings_(settings)
    , trace_(trace)
    , player_(player)
    , openTime_(openTime)
    , state_(KXSwapValue::gameState())
    , calledSeen_(CallNumberManager::instance().aleryCallNumbers().size())
    , calledBeforeOpen_(calledSeen_) {}

void RoundRecorder::Listen() {
    // The recorder must already be held by a shared pointer here, so this cannot be called from
    // the constructor.
    const std::shared_ptr<RoundRecorder> self = shared_from_this();
    MessageManger::instance().AddEvent(
        ProjectMessage::OnSelectRightNumber,
        MessageManger::Handler::Bind<&RoundRecorder::OnSelectRightNumber>(self));
    NetworkManager& net = NetworkManager::instance();
    net.AddStringEvent(NetMessage::HavePlayerGetBingo,
                       NetworkManager::StringAction::Bind<&RoundRecorder::OnClaimReply>(self));
    net.AddStringEvent(NetMessage::GetRounderAllInfo,
                       NetworkManager::StringAction::Bind<&RoundRecorder::OnRoundInfoReply>(self));
    net.AddStringEvent(NetMessage::NotifiGameOver,
                       NetworkManager::StringAction::Bind<&RoundRecorder::OnGameOverPush>(self));
}

// Each removal binds the same method to the same object as Listen did. The two lists have to be
// kept in step, or a handler stays registered.
void RoundRecorder::StopListening() {
    const std::shared_ptr<RoundRecorder> self = shared_from_this();
    MessageManger::instance().RemoveEvent(
        ProjectMessage::OnSelectRightNumber,
        MessageManger::Handler::Bind<&RoundRecorder::OnSelectRightNumber>(self));
    NetworkManager& net = NetworkManager::instance();
    net.RemoveStringEvent(NetMessage::HavePlayerGetBingo,
                          NetworkManager::StringAction::Bind<&RoundRecorder::OnClaimReply>(self));
    net.RemoveStringEvent(NetMessage::GetRounderAllInfo,
                          NetworkManager::StringAction::Bind<&RoundRecorder::OnRoundInfoReply>(self));
    net.RemoveStringEvent(NetMessage::NotifiGameOver,
                          NetworkManager::StringAction::Bind<&RoundRecorder::OnGameOverPush>(self));
}

double RoundRecorder::now() const {
    return plat::Time::time() - openTime_;
}

std::vector<plat::Ref<BingoPanelCtrl>> RoundRecorder::Panels() const {
    const plat::Ref<GameMainContentObjsCtrl> area = GameMainContentObjsCtrl::instance();
    // The caller gets a copy of the list, so a loop over it is not upset if the game changes its
    // own list meanwhile. It is empty while there is no play area.
    return area ? area->allPanels : std::vector<plat::Ref<BingoPanelCtrl>>();
}

plat::Ref<BingoPanelCtrl> RoundRecorder::Panel(int card) const {
    const std::vector<plat::Ref<BingoPanelCtrl>> panels = Panels();
    // A number out of range, negative ones included, gives an empty reference, which the callers
    // test for.
    return card >= 0 && card < static_cast<int>(panels.size()) ? panels[static_cast<std::size_t>(card)]
                                                               : plat::Ref<BingoPanelCtrl>();
}

std::vector<RoundRecorder::CellPtr> RoundRecorder::CellsByPlace(const BingoPanelCtrl& panel) {
    std::vector<CellPtr> cells;
    // The result is either empty or exactly kCardCellCount long, so a caller that has checked for
    // empty may index it by place. A place that no cell claims stays null and needs its own test.
    if (panel.grid() == nullptr || panel.grid()->allNodes().size() != kCardCellCount) {
        return cells;
    }
    cells.resize(kCardCellCount);
    for (const CellPtr& cell : panel.grid()->allNodes()) {
        const int place = PlaceOf(*cell);
        if (place >= 0 && place < kCardCellCount) {
            cells[static_cast<std::size_t>(place)] = cell;
        }
    }
    return cells;
}

std::vector<int> RoundRecorder::DaubedLines(const BingoPanelCtrl& panel) {
    const std::vector<CellPtr> cells = CellsByPlace(panel);
    std::vector<int> lines;
    if (cells.empty()) {
        return lines;
    }
    for (std::size_t line = 0; line < BingoShape::kLineCatalogue.size(); ++line) {
        // One missing or undaubed cell rules the line out. The result holds catalogue indices in
        // rising order, and one cell can count towards several lines.
        if (std::ranges::all_of(BingoShape::kLineCatalogue[line], [&](int place) {
                const CellPtr& cell = cells[static_cast<std::size_t>(place)];
                return cell && cell->selectState == NodeSelectState::SelectedRight;
            })) {
            lines.push_back(static_cast<int>(line));
        }
    }
    return lines;
}

void RoundRecorder::Watch() {
    // The round's part of the trace ends with the summary; what follows is the chain's.
    if (summaryOpen_) {
        return;
    }
    // The order matters. Calls come before cards, so a new number stands in the trace ahead of the
    // daubs it allows, and WatchCard relies on the state_ that WatchState has just updated. The
    // summary comes last, so the cards' final changes are written before it.
    WatchState();
    WatchCalls();
    const std::vector<plat::Ref<BingoPanelCtrl>> panels = Panels();
    // The list only grows. If the panels go away for a while, what was seen of them is kept and is
    // not reported again as new.
    cards_.resize(std::max(cards_.size(), panels.size()));
    for (std::size_t card = 0; card < panels.size(); ++card) {
        if (panels[card]) {
            WatchCard(static_cast<int>(card), *panels[card]);
        }
    }
    WatchSummary();
}

void RoundRecorder::WatchState() {
    const GameState state = KXSwapValue::gameState();
    if (state == state_) {
        return;
    }
    state_ = state;
    trace_.Add(now(), "state", {{"state", EnumToText(state)}});
    if (state == GameState::GameOver) {
        trace_.Add(now(), "end", {{"reason", EndReason()}});
    }
}

std::string RoundRecorder::EndReason() const {
    if (settings_.online) {
        // The end is put down to a resync only if the round-info reply came at this same game
        // time; otherwise the server ended the round.
        return resyncAt_ && std::abs(*resyncAt_ - now()) < kTimeSlack ? "resync" : "server";
    }
    const CallNumberManager& caller = CallNumberManager::instance();
    // The time at which the round ends for want of further calls. Suppose the last call came at
    // 100 and the three waits are 5, 2 and 3: callsEnd is 110. One frame of tolerance is added
    // below, so with frames of 0.1 an end seen at 109.9 is "calls" and one at 109.8 is "cards".
    const double callsEnd = lastCallAt_.value_or(0.0) + KXDataManager::callNumberInterval() +
                            GameMainUICtrl::kLastCallExtraSeconds + KXConfig::offLineCallNumberFinishWaitTime;
    return caller.CallNumberIsFinish() && now() + settings_.frameSeconds + kTimeSlack >= callsEnd ? "calls"
                                                                                                  : "cards";
}

void RoundRecorder::WatchCalls() {
    const std::vector<int>& called = CallNumberManager::instance().aleryCallNumbers();
    if (called.size() < calledSeen_) {
        calledSeen_ = called.size(); // a resync gave the caller a new list
    }
    // Numbers called since the last Watch are written one by one with the present time: with 3
    // seen and 5 called, indices 3 and 4 are written. The player is told after the event, so
    // whatever it does in answer follows the call in the trace.
    for (; calledSeen_ < called.size(); ++calledSeen_) {
        const int number = called[calledSeen_];
        callTimes_[number] = now();
        lastCallAt_ = now();
        trace_.Add(now(), "call", {{"n", number}});
        player_.OnCall(now());
    }
}

void RoundRecorder::WatchCard(int card, const BingoPanelCtrl& panel) {
    CardSeen& seen = cards_[static_cast<std::size_t>(card)];
    const PanelSate state = panel.panelSate();
    // A card met for the first time is taken to come from StartInit, so one found in another state
    // gives an event at once and one still in StartInit gives none.
    if (!seen.state) {
        seen.state = PanelSate::StartInit;
    }
    if (state != *seen.state) {
        const bool wasPlaying = *seen.state == PanelSate::Operation;
        seen.state = state;
        trace_.Add(now(), "card", {{"card", card}, {"state", EnumToText(state)}});
        // The player hears only of a card entering or leaving Operation. Going from Operation to
        // BingoRight is passed on as false; a change between two other states is not passed on.
        if (wasPlaying != (state == PanelSate::Operation)) {
            player_.OnCardOperation(now(), card, state == PanelSate::Operation);
        }
    }
    const std::vector<CellPtr> cells = CellsByPlace(panel);
    for (std::size_t place = 0; place < cells.size(); ++place) {
        const CellPtr& cell = cells[place];
        if (!cell) {
            continue;
        }
        if (cell->itemType != seen.items[place]) {
            // Updated before the test for None: a removed item gives no event, but the same item
            // put back later is reported again.
            seen.items[place] = cell->itemType;
            if (cell->itemType != ItemType::None) {
                // Items that appear before play are marked "free". Later ones are credited to the
                // tool in use at this moment, which is why a Watch should follow closely on
                // whatever placed them.
                const bool free = state_ == GameState::Init || state_ == GameState::None;
                trace_.Add(now(), "item",
                           {{"card", card},
                            {"cell", static_cast<int>(place)},
                            {"item", EnumToText(cell->itemType)},
                            {"by", free ? std::string("free") : EnumToText(KXSwapValue::nowUseToolState)}});
            }
        }
        const bool daubed = cell->selectState == NodeSelectState::SelectedRight;
        // Only a change between daubed and not daubed counts. A daub taken back is remembered
        // without an event, so daubing the cell again is written again.
        if (daubed == (seen.daubs[place] == NodeSelectState::SelectedRight)) {
            continue;
        }
        seen.daubs[place] = cell->selectState;
        if (!daubed) {
            continue;
        }
        // The kind starts as null, because it comes in a message that may arrive before or after
        // this poll.
        JsonObject fields{{"card", card},
                          {"cell", static_cast<int>(place)},
                          {"n", cell->number},
                          {"kind", nullptr},
                          {"item", EnumToText(cell->itemType)}};
        if (KXSwapValue::nowUseToolState == ItemType::DaudAnyOne) {
            fields.Set("via", "DaudAnyOne");
        }
        const RoundTrace::EventId event = trace_.Add(now(), "daub", fields);
        // The daub and its kind meet here or in OnSelectRightNumber, whichever comes second. If
        // the message came first, the kind waits in kinds_; if not, the event's id waits in
        // daubsAwaitingKind_. An entry is erased once used, so a later daub of the cell cannot
        // pick it up.
        if (const auto kind = kinds_.find(cell); kind != kinds_.end()) {
            trace_.SetEventField(event, "kind", kind->second);
            kinds_.erase(kind);
        } else {
            daubsAwaitingKind_[cell] = event;
        }
        player_.OnDaub(now(), card);
    }
    WatchEffects(card, panel);
}

void RoundRecorder::WatchEffects(int card, const BingoPanelCtrl& panel) {
    CardSeen& seen = cards_[static_cast<std::size_t>(card)];
    const plat::Ref<plat::Node> cardNode = panel.node();
    for (int child = 0; child < cardNode->childCount(); ++child) {
        const plat::Ref<plat::Node> object = cardNode->GetChild(child);
        for (const auto& [name, effect] : kEffectObjects) {
            // Matching by prefix allows for anything added after the name. The insert runs only
            // for matching objects and fails for one already seen, so an effect that stays on its
            // card for many frames is written once.
            if (!object->name().starts_with(name) || !seen.effects.insert(object.shared()).second) {
                continue;
            }
            // Online, the card's rank goes just ahead of the effect; -1 means that no successful
            // claim reply has been noted for this card.
            if (effect == "right" && settings_.online) {
                const auto rank = claimRanks_.find(card);
                trace_.Add(now(), "rank",
                           {{"card", card}, {"rank", rank != claimRanks_.end() ? rank->second : -1}});
            }
            trace_.Add(now(), "effect", {{"card", card}, {"kind", effect}});
        }
    }
}

void RoundRecorder::WatchSummary() {
    const bool screenOpen = static_cast<bool>(GameMainUICtrl::instance());
    screenSeen_ = screenSeen_ || screenOpen;
    // The summary is inferred from the round screen being gone after it was seen. Without
    // screenSeen_, the time before the round screen opens would be taken for the end.
    if (!screenSeen_ || screenOpen || summaryOpen_) {
        return;
    }
    summaryOpen_ = true;
    trace_.Add(now(), "recap", {{"text", recapText_.value_or("")}});
    trace_.Add(now(), "summary");
}

void RoundRecorder::OnShowMissBall(const std::string& text) {
    // Held until WatchSummary writes it, so a later text replaces an earlier one. If none was
    // given, the recap is empty.
    recapText_ = text;
}

std::optional<JsonArray> RoundRecorder::CardsValue() const {
    const std::vector<plat::Ref<BingoPanelCtrl>> panels = Panels();
    if (panels.empty()) {
        return std::nullopt;
    }
    JsonArray cards;
    for (const plat::Ref<BingoPanelCtrl>& panel : panels) {
        // All or nothing: one card without its full numbers or key nodes makes the whole result
        // none, so a caller never gets part of the cards.
        if (!panel || panel->panelNumbers().size() != kCardCellCount || !panel->keyNodes()) {
            return std::nullopt;
        }
        JsonObject object{{"target", panel->targetBingoCount()}, {"key", ToArray(*panel->keyNodes())}};
        if (panel->bingoLine()) {
            object.Set("line", ToArray(*panel->bingoLine()));
        }
        JsonArray marks;
        // The marks follow the grid's own node order, not the place numbers that the cell events
        // use.
        for (const CellPtr& cell : panel->grid()->allNodes()) {
            marks.emplace_back(cell->keyNodeState);
        }
        object.Set("marks", std::move(marks));
        object.Set("numbers", ToArray(panel->panelNumbers()));
        cards.emplace_back(std::move(object));
    }
    return cards;
}

int RoundRecorder::cardCount() const {
    return static_cast<int>(Panels().size());
}

bool RoundRecorder::isPlaying() const {
    // Read from the game and not from state_, so the answer is current even between two Watches.
    return KXSwapValue::gameState() == GameState::Playing;
}

bool RoundRecorder::InOperation(int card) const {
    const plat::Ref<BingoPanelCtrl> panel = Panel(card);
    return panel && panel->panelSate() == PanelSate::Operation;
}

std::vector<PlayerTable::CalledCell> RoundRecorder::CalledUndaubedCells(int card) const {
    std::vector<CalledCell> called;
    const plat::Ref<BingoPanelCtrl> panel = Panel(card);
    if (!panel) {
        return called;
    }
    const CallNumberManager& caller = CallNumberManager::instance();
    const std::vector<CellPtr> cells = CellsByPlace(*panel);
    for (std::size_t place = 0; place < cells.size(); ++place) {
        const CellPtr& cell = cells[place];
        if (cell && cell->selectState == NodeSelectState::UnSelected &&
            caller.CheckNumberIsCalled(cell->number)) {
            // A number without a noted time, such as one called before the recorder was made,
            // counts as called at 0.0, the zero of the trace's clock.
            const auto at = callTimes_.find(cell->number);
            called.push_back({static_cast<int>(place), at != callTimes_.end() ? at->second : 0.0});
        }
    }
    return called;
}

bool RoundRecorder::HasDaubedLine(int card) const {
    const plat::Ref<BingoPanelCtrl> panel = Panel(card);
    return panel && !DaubedLines(*panel).empty();
}

void RoundRecorder::Tap(int card, int cell) {
    const plat::Ref<BingoPanelCtrl> panel = Panel(card);
    const std::vector<CellPtr> cells = panel ? CellsByPlace(*panel) : std::vector<CellPtr>();
    // Once the list is known not to be empty, cell must be a place from 0 to kCardCellCount - 1.
    if (cells.empty() || !cells[static_cast<std::size_t>(cell)] || !panel->gridRect()) {
        return;
    }
    // Written before the click, so that the daub it causes comes after it in the trace.
    trace_.Add(now(), "tap", {{"card", card}, {"cell", cell}});
    // The cell's position is local to the grid, so the grid's node turns it into the world
    // position that the click is given.
    const plat::Vector3 centre =
        panel->gridRect()->node()->TransformPoint(cells[static_cast<std::size_t>(cell)]->pos);
    panel->DoClick(centre);
    Watch();
}

void RoundRecorder::PressBingo(int card) {
    const plat::Ref<BingoPanelCtrl> panel = Panel(card);
    if (!panel) {
        return;
    }
    // The lines are taken before the press, as the player saw them; the result is read after it,
    // from the state the press left. The Watch comes last, so the card's change of state follows
    // its claim.
    const std::vector<int> lines = DaubedLines(*panel);
    panel->OnBingoButtonClick();
    trace_.Add(now(), "claim",
               {{"card", card}, {"lines", ToArray(lines)}, {"result", ClaimResult(panel->panelSate())}});
    Watch();
}

void RoundRecorder::OnSelectRightNumber(int /*id*/, const std::any& message) {
    // The pointer form of any_cast gives null for a message of another type where the other form
    // would throw, so such a message is passed over.
    const auto* daubed = std::any_cast<DaubedCell>(&message);
    if (daubed == nullptr || !daubed->node) {
        return;
    }
    const CellPtr& cell = daubed->node;
    if (const auto waiting = daubsAwaitingKind_.find(cell); waiting != daubsAwaitingKind_.end()) {
        trace_.SetEventField(waiting->second, "kind", daubed->kind);
        daubsAwaitingKind_.erase(waiting);
    } else {
        kinds_[cell] = daubed->kind;
    }
}

void RoundRecorder::OnClaimReply(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    const JsonObject* reply = MiniJsonExtensions::GetHashtable(body, "Msg");
    if (MiniJsonExtensions::GetInt(body, "Code") != NetworkCode::SuccessCode || reply == nullptr) {
        return;
    }
    // Kept by card until WatchEffects finds the card's effect object. A later successful reply for
    // the same card replaces the rank.
    claimRanks_[MiniJsonExtensions::GetInt(reply, "PanelIndex")] = MiniJsonExtensions::GetInt(reply, "Rank");
}

void RoundRecorder::OnRoundInfoReply(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    const JsonObject* state = MiniJsonExtensions::GetHashtable(body, "Msg");
    // Other answers under the same message id are passed over: only a successful one of the
    // reconnect type that carries a state counts as a resync.
    if (MiniJsonExtensions::GetInt(body, "Code") != NetworkCode::SuccessCode ||
        MiniJsonExtensions::GetInt(body, "Type") != NetDefine::ReconnectType || state == nullptr) {
        return;
    }
    JsonArray called;
    if (const JsonArray* numbers = MiniJsonExtensions::GetArrayList(state, "CalledNumbers")) {
        called = *numbers;
    }
    // EndReason compares this time with that of the round's end to tell a resync from an ordinary
    // end by the server.
    resyncAt_ = now();
    trace_.Add(now(), "net", {{"id", NetMessage::GetRounderAllInfo}, {"called", std::move(called)}});
}

void RoundRecorder::OnGameOverPush(int /*id*/, const std::string& /*json*/) {
    // Only the arrival is noted. The "end" event is left to WatchState, which writes it when the
    // game state itself changes.
    trace_.Add(now(), "net", {{"id", NetMessage::NotifiGameOver}});
}

} // namespace bingo::tools
