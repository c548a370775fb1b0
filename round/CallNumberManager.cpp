/*
 * Feeds called numbers to the round from one of two sources and announces each on the message bus.
 * Offline, Update adds up frame time and calls the next planned number whenever the interval is
 * reached, until the plan runs out. Online, that timer stands still and numbers arrive as server
 * pushes, which are checked before they are recorded. Both paths append to the same called list,
 * whose length is also the position in the plan.
 */
#include "round/CallNumberManager.h"

#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/Util.h"
#include "platform/core/Time.h"
#include "round/BingoCardLayout.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bingo {
namespace {

constexpr std::string_view kCodeKey = "Code";
constexpr std::string_view kMsgKey = "Msg";

// The pushed ball number, when the push carries an integer from 1 to 75.
std::optional<int> PushedBallNumber(const JsonObject& push) {
    // Gives nothing when the field is missing or does not hold an integer. The range is checked on
    // the 64-bit value, before the narrowing to int, so a huge number cannot wrap round into a
    // valid ball.
    const JsonValue* msg = push.Find(kMsgKey);
    const std::int64_t* number = msg != nullptr ? msg->If<std::int64_t>() : nullptr;
    if (number == nullptr || *number < kLowestBallNumber || *number > kHighestBallNumber) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

} // namespace

// Each registration made here has its matching removal in OnDestroy.
void CallNumberManager::Start() {
    const auto self = plat::RefOf(*this);
    MessageManger::instance().AddEvent(
        ProjectMessage::QuitGameInToDating,
        MessageManger::Handler::Bind<&CallNumberManager::OnQuitGameInToDating>(self), self);
    NetworkManager::instance().AddStringEvent(
        NetMessage::SeverCallNumber,
        NetworkManager::StringAction::Bind<&CallNumberManager::OnSeverCallNnmber>(self));
}

void CallNumberManager::OnDestroy() {
    const auto self = plat::RefOf(*this);
    // At shutdown either singleton may be gone before this one, so each is used only while it
    // exists.
    if (MessageManger::exists()) {
        MessageManger::instance().RemoveEvent(
            ProjectMessage::QuitGameInToDating,
            MessageManger::Handler::Bind<&CallNumberManager::OnQuitGameInToDating>(self));
    }
    if (NetworkManager::exists()) {
        NetworkManager::instance().RemoveStringEvent(
            NetMessage::SeverCallNumber,
            NetworkManager::StringAction::Bind<&CallNumberManager::OnSeverCallNnmber>(self));
    }
}

void CallNumberManager::Update() {
    UpdateChangeCallNumber();
}

// Replaces both lists but leaves the pause flag and the timer alone; SetIsStop sets those. Calling
// goes on after the numbers given as called: with three of them, the next call is the fourth of
// the plan.
void CallNumberManager::ResetCallNumber(std::vector<int> callNumbers, std::vector<int> calledNumbers) {
    _willCallNumbers = std::move(callNumbers);
    _aleryCallNumbers = std::move(calledNumbers);
}

// With an interval of 5 seconds and a timeFlag of 3, the next call comes after 2 more seconds.
void CallNumberManager::SetIsStop(bool isStop, float timeFlag) {
    _isStop = isStop;
    _changeNumberTimeFlage = timeFlag;
}

void CallNumberManager::UpdateChangeCallNumber() {
    // While any of these holds, no time is added, so a pause does not bring the next call closer.
    if (KXSwapValue::isPlayOnline || _isStop || CallNumberIsFinish()) {
        return;
    }
    _changeNumberTimeFlage += plat::Time::deltaTime();
    if (_changeNumberTimeFlage >= CallNumberInterval()) {
        // The timer restarts from zero and the surplus is dropped. At an interval of 4 seconds, a
        // frame that reaches 4.3 makes one call and the next is a full 4 seconds away, so a long
        // frame does not cause a burst of calls.
        _changeNumberTimeFlage = 0.0f;
        DoCallNumber();
    }
}

void CallNumberManager::DoCallNumber() {
    const std::optional<int> number = CallNumber();
    if (!number) {
        return;
    }
    // CallNumber has already recorded the number, so listeners that read the called list find it
    // there. The finish message goes out after the last number's own message.
    MessageManger::SendMessage(ProjectMessage::OnCallNumber, *number);
    if (CallNumberIsFinish()) {
        _isStop = true;
        MessageManger::SendMessage(ProjectMessage::OnCallNumberFinish);
    }
}

std::optional<int> CallNumberManager::CallNumber() {
    if (CallNumberIsFinish()) {
        return std::nullopt;
    }
    // The plan is not shortened as it is used; the count of called numbers picks the entry. With
    // the plan 5, 62, 17 and only 5 called, index 1 gives 62.
    const int number = _willCallNumbers[_aleryCallNumbers.size()];
    _aleryCallNumbers.push_back(number);
    return number;
}

bool CallNumberManager::CallNumberIsFinish() const {
    // The test is >= and not == because server pushes lengthen the called list without regard to
    // the plan.
    return _willCallNumbers.empty() || _aleryCallNumbers.size() >= _willCallNumbers.size();
}

bool CallNumberManager::CheckNumberIsCalled(int number) const {
    return std::ranges::find(_aleryCallNumbers, number) != _aleryCallNumbers.end();
}

// Stops the timer and clears the elapsed time, but keeps the plan and the called numbers.
void CallNumberManager::OnQuitGameInToDating(int /*id*/, const std::any& /*mes*/) {
    SetIsStop(true, 0.0f);
}

// Checks a push in steps: a JSON object, then the code, then the number. Malformed pushes are
// logged, while one with a different code is dropped silently as not meant for this handler. An
// accepted number is recorded before it is announced, as in the offline path, but no finish
// message follows.
void CallNumberManager::OnSeverCallNnmber(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> push = MiniJsonExtensions::DecodeJson(json);
    if (!push) {
        Util::LogError("CallNumberManager: ignored a called-number push that is not a JSON object: " + json);
        return;
    }
    try {
        if (MiniJsonExtensions::GetInt(push, kCodeKey) != NetworkCode::ServerNotifiCode) {
            return;
        }
    } catch (const JsonError&) {
        Util::LogError("CallNumberManager: ignored a called-number push without a numeric code: " + json);
        return;
    }
    const std::optional<int> number = PushedBallNumber(*push);
    if (!number) {
        Util::LogError(
            "CallNumberManager: ignored a called-number push whose number is not an integer from " +
            std::to_string(kLowestBallNumber) + " to " + std::to_string(kHighestBallNumber) + ": " + json);
        return;
    }
    _aleryCallNumbers.push_back(*number);
    MessageManger::SendMessage(ProjectMessage::OnCallNumber, *number);
}

float CallNumberManager::CallNumberInterval() {
    return KXDataManager::callNumberInterval();
}

} // namespace bingo
