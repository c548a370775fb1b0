#pragma once

namespace bingo {

// Receives the node events of a SuperGird<T> window: every node created, renumbered after recycling,
// moved, drawn or laid out again.
template <class T>
class ISupuerGridDataCtrl {
public:
    virtual ~ISupuerGridDataCtrl() = default;

    virtual void DoCreateNode(T& node) = 0;
    virtual void DoChangeDataIndex(T& node) = 0;
    virtual void DoMoveNode(T& node) = 0;
    [[nodiscard]] virtual bool NeedDrawGrid(T& node) = 0;
    virtual void DoRebuildGird(T& node) = 0;

protected:
    ISupuerGridDataCtrl() = default;
    ISupuerGridDataCtrl(const ISupuerGridDataCtrl&) = default;
    ISupuerGridDataCtrl& operator=(const ISupuerGridDataCtrl&) = default;
};

} // namespace bingo
