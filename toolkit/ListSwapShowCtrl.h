#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Property.h"
#include "platform/ui/RectTransform.h"

#include <tuple>
#include <vector>

namespace bingo {

// A carousel: one page of a list shows at a time. A horizontal swipe that starts over a node carrying a
// carousel, or AddPage and ReducePage, change the page at most once every 0.5 s: the old and the new page
// slide by the new page's width and an indicator moves over a row of page dots. With isAutoInit the pages
// are the children of "List", the dot template "Points/Point" and the indicator "Target".
// Properties: "isAutoInit" (true), "isLoop" (false), "canChangePage" (true).
class ListSwapShowCtrl final : public plat::Component {
public:
    static constexpr const char* kTypeName = "ListSwapShowCtrl";
    // Seconds between two page changes, and of the slide.
    static constexpr float kChangeSeconds = 0.5F;
    // A swipe changes the page when it is longer than this part of the screen width.
    static constexpr int kSwipeScreenFraction = 10;

    // (edge, newIndex, step): edge is true when paging does not wrap and the new page is the last one
    // (step +1) or the first one (step -1).
    using PageChangeCallback = plat::Delegate<void(bool, int, int)>;

    bool isAutoInit = true;
    std::vector<plat::Ref<plat::ui::RectTransform>> showList;
    plat::Ref<plat::ui::RectTransform> point;
    plat::Ref<plat::Node> pointTarget;
    // Not read: the dots sit side by side, each the template's width apart.
    float spacing = 0.0F;
    bool isLoop = false;
    bool canChangePage = true;
    PageChangeCallback pageChangeCallback;

    // Shows page nowIndex (modulo the page count) of the pages and lays out one dot per page; an empty
    // list is ignored.
    void InitSwapList(std::vector<plat::Ref<plat::ui::RectTransform>> pages, int nowIndex);
    void AddPage();
    void ReducePage();

    [[nodiscard]] int nowIndex() const noexcept { return _nowIndex; }
    [[nodiscard]] const std::vector<plat::Ref<plat::Node>>& pointsCache() const noexcept {
        return _pointsCache;
    }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("isAutoInit", &ListSwapShowCtrl::isAutoInit),
                          plat::ui::Property("isLoop", &ListSwapShowCtrl::isLoop),
                          plat::ui::Property("canChangePage", &ListSwapShowCtrl::canChangePage)};
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Whether a page change may happen now; restarts the wait between changes either way.
    [[nodiscard]] bool TakeChangeTurn();
    void LayOutPoints();
    void Slide(bool forward);
    [[nodiscard]] static bool PressLandsOnACarousel();

    int _nowIndex = 0;
    bool _isInit = false;
    bool _havePoint = false;
    std::vector<plat::Ref<plat::Node>> _pointsCache;
    plat::Vector3 _preeDowPos;
    bool _isWaitPreeUp = false;
    float opretionRate = 0.0F;
};

} // namespace bingo
