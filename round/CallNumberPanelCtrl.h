#pragma once

#include "generated/bindings/GameMainUICtrl_Base.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

#include <any>
#include <memory>
#include <span>
#include <string_view>

namespace bingo {

// The called-numbers board of the round screen: the 75 numbers in five columns of 15 under the title
// "BINGO", each marked on its column's ball shortly after it is called. Cell n (1 to 75) is child n of the
// number container; child 0 is the hidden cell template. Shown when the right-hand view is the board.
// Main thread only.
class CallNumberPanelCtrl : public CallNumberPanelCtrl_Base {
public:
    static constexpr const char* kTypeName = "CallNumberPanelCtrl";
    static constexpr std::string_view _titleDefalut = "BINGO";
    static constexpr std::string_view kUnSelectColor = "#878787FF";
    // How long after a call its number is marked.
    static constexpr double kMarkDelaySeconds = 0.5;
    static constexpr int kFirstNumber = 1;
    static constexpr int kLastNumber = 75;
    static constexpr int kNumbersPerColumn = 15;

    // The board created last, while it lives; none once it is destroyed.
    [[nodiscard]] static plat::Ref<CallNumberPanelCtrl> instance();

    // Whether calls write into the title.
    bool isUpdateTitle = true;

    [[nodiscard]] bool isActive() const;
    void SetIsActive(bool isActive);

    // Marks (white number on its column's ball) or unmarks one number; nothing outside 1 to 75.
    void ChangePanelTextColor(int number, bool isSelect);
    // With title updates on, the title child at number modulo the title's length shows the number; nothing
    // for a negative number.
    void UpdateTitle(int number);
    // With title updates on, the title reads "BINGO".
    void InitTitleNumber();
    // Unmarks every number and rewrites the title.
    void ClearnSelectSate();
    // Clears the board, then marks each number of the list (1 to 75 only) and writes it into the title.
    void ResetPanel(std::span<const int> aleryCallNubmers);
    // The close button is pressable exactly when the argument is true.
    void enableClose(bool isDisable);

    // Bus 100: marks the number kMarkDelaySeconds later, on a timer the board owns.
    void OnCallNumber(int id, const std::any& message);
    // Bus 31: shown exactly when the right-hand view is the board.
    void OnGameInRightShowTypeChange(int id, const std::any& message);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloseClick() override;

private:
    void CreateNumbers();
    // Marks a number of 1 to 75 and writes it into the title; nothing for any other number.
    void MarkCalled(int number);

    static inline std::weak_ptr<CallNumberPanelCtrl> instance_;
    plat::Color _textUnSelectColor = plat::Color::white();
};

} // namespace bingo
