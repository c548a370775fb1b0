#pragma once

#include "framework/SingleObject.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace bingo {

// The round's planned call sequence and the numbers called so far, announced on the bus (100 per call,
// 101 after the last offline call). Offline it calls the plan on a timer; online it records the numbers
// the game server pushes (message 36). Main thread only.
class CallNumberManager : public SingleObject<CallNumberManager> {
public:
    // The plan, in calling order.
    [[nodiscard]] const std::vector<int>& willCallNumbers() const { return _willCallNumbers; }
    // The numbers called so far, in calling order.
    [[nodiscard]] const std::vector<int>& aleryCallNumbers() const { return _aleryCallNumbers; }
    [[nodiscard]] bool isStop() const { return _isStop; }

    void ResetCallNumber(std::vector<int> callNumbers, std::vector<int> calledNumbers);
    // Pauses or resumes offline calling, with the time already elapsed since the last call (seconds).
    void SetIsStop(bool isStop, float timeFlag);

    // One offline call: the next planned number, bus 100 with it, and when the plan is used up a pause
    // and bus 101. Nothing once finished.
    void DoCallNumber();
    // Moves the next planned number to the called list and answers it; none once finished.
    std::optional<int> CallNumber();
    // True without a plan and once at least as many numbers were called as were planned.
    [[nodiscard]] bool CallNumberIsFinish() const;
    [[nodiscard]] bool CheckNumberIsCalled(int number) const;

    // Bus 30: the player leaves the round for the lobby.
    void OnQuitGameInToDating(int id, const std::any& mes);
    // Server message 36: a push {"Code": 7, "Msg": number}; only numbers 1 to 75 are taken.
    void OnSeverCallNnmber(int id, const std::string& json);

    // Seconds between offline calls at the player's call speed.
    [[nodiscard]] static float CallNumberInterval();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateChangeCallNumber();

    float _changeNumberTimeFlage = 0.0f;
    bool _isStop = true;
    std::vector<int> _willCallNumbers;
    std::vector<int> _aleryCallNumbers;
};

} // namespace bingo
