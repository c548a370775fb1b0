#pragma once

#include "generated/bindings/GameMainUICtrl_Base.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Ref.h"
#include "round/BingoPanelCtrl.h"
#include "round/GameMainContentObjsCtrl.h"
#include "round/RoundHooks.h"

#include <any>
#include <memory>
#include <set>
#include <string>

namespace bingo {

// The controller of the round screen ("GameMainUI"): drives the round state from Init to GameOver, starts
// a normal round or a half-way join, routes the bingo claims offline and online, handles the server
// messages of the running round (23, 26, 29), decides every end of the round, and plays the game-over
// sequence once, with its recap of missed balls and bingos, before it opens the summary and closes the
// round screen. Its delays are timers and tweens owned by the screen, so nothing of a closed round screen
// acts on the next one. Main thread only.
class GameMainUICtrl : public GameMainUICtrl_Base {
public:
    static constexpr const char* kTypeName = "GameMainUICtrl";
    // The pauses at the beginning and at the end of the start sequence.
    static constexpr float kStartStepSeconds = 0.1F;
    // From GameOver to the game-over sequence.
    static constexpr double kGameOverDelaySeconds = 0.1;
    // From the round-over banner to the task tip.
    static constexpr float kRoundOverWaitSeconds = 3.0F;
    // How long the recap stays before the summary opens.
    static constexpr float kRecapWaitSeconds = 5.0F;
    // Offline, after the last call and the call interval, this long before the round ends.
    static constexpr double kLastCallExtraSeconds = 2.0;
    // The season's near-rank entries asked for at the start of an online round.
    static constexpr int kNearRankCount = 3;
    // The recap names every missed ball up to this count, more as "Many".
    static constexpr int kCountedMissedBalls = 3;

    // The open round screen; none before one is made and once it is destroyed.
    [[nodiscard]] static plat::Ref<GameMainUICtrl> instance();

    // The cards area on "Content/GameMainContentObjs".
    [[nodiscard]] const plat::Ref<GameMainContentObjsCtrl>& contentObjsCtrl() const {
        return contentObjsCtrl_;
    }
    // The round HUD on "Content/GameMainOprations", reached through its hook.
    [[nodiscard]] static HudHooks& oprationCtrl() { return RoundHooks::hud(); }
    // Set once the game-over sequence is scheduled.
    [[nodiscard]] bool gameIsOver() const { return gameIsOver_; }

    // The level's background, the board's title kept still, the swipe of the cards area to the HUD's pages.
    void InitUI();
    // A swipe to the right (positive distance) asks for the next page, any other for the previous one.
    void OnGustureEnd(float distance);
    // The start of the round: the bet counts as played, Init, the cards, the ball strip, and the start
    // sequence (normal: centre, free items, countdown, catch-up; half-way: centre, free items, the called
    // numbers daubed), ending in StartGame.
    void StartGameProcess();
    // Playing; offline the first number is called at once and the caller runs from 0.
    void StartGame();

    // Bus 102: a card's claim. Offline a right claim counts a bingo and shows its effect; online it is sent
    // (23) and waits for the reply. A bad claim shows its effect and, without the prevent power-up, is
    // reported (23 with "Code" 0).
    void OnHavePanelStateChange(int id, const std::any& message);
    // After a claim effect: an absorbed bad claim plays the prevent effect and returns the card to play;
    // offline the round ends once no card is in play (Operation or CantOpration).
    void DoPanelStateChangeCheckGameOver(const plat::Ref<BingoPanelCtrl>& card);
    // Server 23: a right claim's rank ("Code" 1), counted once per card and only for a card in BingoRight.
    void OnHavePlayerGetBingo(int id, const std::string& json);
    // Bus 101: offline, the round ends the call interval + 7 s after the last call.
    void OnCallNumberFinish(int id, const std::any& message);
    // Server 29: the player's ranks and the room's counters; GameOver 3 s later.
    void OnNotifiGameOver(int id, const std::string& json);
    // Server 26 reply: the same round still running is resynchronised (board, caller, bus 10); a round that
    // ended or moved on ends this one at once.
    void OnGetRounderAllInfo(int id, const std::string& json);
    // Bus 103: GameOver schedules the game-over sequence, once.
    void OnGameMainStateChange(int id, const std::any& message);
    // The game-over sequence: cards out of play, banner, 3 s, task tip, recap, then the summary opens and
    // the round screen closes.
    void DoGameOver();

    // The recap text: "Missed {n} Ball(s)" up to three balls, "Missed Many Balls" past them, replaced by
    // "Missed {m} Bingo(s)" when a bingo was missed.
    [[nodiscard]] static std::string MissText(int missedBalls, int missedBingos);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    // Appends the recap to the game-over sequence, computed from the cards as they are now.
    void ShowMissBingo(plat::anim::Sequence& sequence);
    // The normal and the half-way branches of the start sequence.
    void AppendNormalStart(plat::anim::Sequence& sequence);
    void AppendHalfWayStart(plat::anim::Sequence& sequence);
    // Counts the card's bingo, once per card (a card counted already is logged), and shows the right-claim
    // effect with its rank (-1: no rank ball), followed by the check.
    void ShowRightClaim(const plat::Ref<BingoPanelCtrl>& card, int rank);
    // GameOver; nothing more when it is already.
    void EndRound();
    // The end of the offline calls: GameOver and the caller stopped.
    void EndCalling();

    static inline std::weak_ptr<GameMainUICtrl> instance_;

    plat::Ref<GameMainContentObjsCtrl> contentObjsCtrl_;
    bool gameIsOver_ = false;
    // The cards whose right claim has been counted this round.
    std::set<int> countedBingos_;
};

} // namespace bingo
