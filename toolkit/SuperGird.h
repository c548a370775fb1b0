#pragma once

#include "platform/core/Node.h"
#include "platform/core/Vector3.h"
#include "toolkit/GridActiveSize.h"
#include "toolkit/GridLineSink.h"
#include "toolkit/GridNode.h"
#include "toolkit/ISupuerGridDataCtrl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace bingo {

// A grid of rectangular nodes in rows and columns, in the local coordinates of a view (x to the right,
// y upward; row 0 at the top, column 0 at the left; positions are centres). The node at row i, column j
// laid out from the start position S lies at (S.x + w*j, S.y - h*i, S.z).
//
// Used two ways: as a fixed grid (the counts form of SetGridData), or as a window over a larger data
// grid (the data-control constructor and the view form of SetGridData), where the column or row leaving
// one side of the visible area is moved to the other side and renumbered, so that the node objects stay
// the same. The window operations leave a grid without data counts as it is.
template <class T>
requires std::derived_from<T, GridNode> && std::default_initializable<T>
class SuperGird {
public:
    using NodePtr = std::shared_ptr<T>;
    using Row = std::vector<NodePtr>;
    using DataCtrl = ISupuerGridDataCtrl<T>;

    SuperGird() = default;
    // The data control is told of node events while it lives.
    SuperGird(std::weak_ptr<DataCtrl> dataCtrl, int dataHoriCount, int datavertCount)
        : _dataHoriNodeCount(dataHoriCount)
        , _dataVertNodeCount(datavertCount)
        , _dataCtrl(std::move(dataCtrl)) {}

    // Counts form: drops the nodes; the visible area, start data index and data counts keep their values.
    void SetGridData(int horiCount, int vertCount, float width, float height, plat::Vector3 startPos) {
        _gridNodes.clear();
        _horiNodeCount = horiCount;
        _vertNodeCount = vertCount;
        _gridNodeWidth = width;
        _gridNodeHeight = height;
        _startPos = startPos;
    }

    // View form: as many columns and rows as cover the visible area; drops the nodes.
    void SetGridData(const GridActiveSize& activeSize, float width, float height, plat::Vector3 startPos,
                     int startDataIndex) {
        _activeSize = activeSize;
        _horiNodeCount = CountToCover(activeSize.right - activeSize.left, width);
        _vertNodeCount = CountToCover(activeSize.top - activeSize.bottom, height);
        _gridNodes.clear();
        _gridNodeWidth = width;
        _gridNodeHeight = height;
        _startPos = startPos;
        _startDataIndex = startDataIndex;
    }

    // New nodes, row by row and left to right, each reported to the data control before it joins its row.
    void CreateGridNodes() {
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(std::max(_vertNodeCount, 0)));
        for (int i = 0; i < _vertNodeCount; ++i) {
            Row row;
            row.reserve(static_cast<std::size_t>(std::max(_horiNodeCount, 0)));
            for (int j = 0; j < _horiNodeCount; ++j) {
                auto node = std::make_shared<T>();
                node->horiPosIndex = j;
                node->vertPosIndex = i;
                node->width = _gridNodeWidth;
                node->height = _gridNodeHeight;
                node->pos = LayoutPosition(i, j);
                node->dataIndex = LayoutDataIndex(i, j);
                if (const auto dataCtrl = _dataCtrl.lock()) {
                    dataCtrl->DoCreateNode(*node);
                }
                row.push_back(std::move(node));
            }
            rows.push_back(std::move(row));
        }
        _gridNodes = std::move(rows);
    }

    [[nodiscard]] int vertiCount() const { return _vertNodeCount; }
    [[nodiscard]] int horiCount() const { return _horiNodeCount; }
    [[nodiscard]] float gridNodeWidth() const { return _gridNodeWidth; }
    [[nodiscard]] float gridNodeHeight() const { return _gridNodeHeight; }
    [[nodiscard]] plat::Vector3 startPos() const { return _startPos; }
    [[nodiscard]] const GridActiveSize& activeSize() const { return _activeSize; }

    // The node at row 0, column 0; null without nodes.
    [[nodiscard]] NodePtr head() const { return Item(0, 0); }
    // The node at the last row and last column; null without nodes.
    [[nodiscard]] NodePtr tail() const {
        if (_gridNodes.empty()) {
            return nullptr;
        }
        const Row& last = _gridNodes.back();
        return last.empty() ? nullptr : last.back();
    }

    // The node at that row and column of the current row lists; null outside them or without nodes.
    [[nodiscard]] NodePtr Item(int vert, int hori) const {
        if (vert < 0 || hori < 0 || vert >= std::ssize(_gridNodes)) {
            return nullptr;
        }
        const Row& row = _gridNodes[static_cast<std::size_t>(vert)];
        return hori < std::ssize(row) ? row[static_cast<std::size_t>(hori)] : nullptr;
    }

    // The first node, row by row and left to right, showing that data index; null when none.
    [[nodiscard]] NodePtr GetNodeByDataIndex(int dataIndex) const {
        for (const Row& row : _gridNodes) {
            for (const NodePtr& node : row) {
                if (node->dataIndex == dataIndex) {
                    return node;
                }
            }
        }
        return nullptr;
    }

    // Moves every node by the distance clamped to the data grid's borders, recycles what left the visible
    // area and answers the distance moved. The start position is not changed.
    plat::Vector3 MoveGird(plat::Vector3 distance) {
        if (!HasWindow()) {
            return distance;
        }
        const plat::Vector3 moved = GetCanMoveDistance(distance);
        const auto dataCtrl = _dataCtrl.lock();
        for (const Row& row : _gridNodes) {
            for (const NodePtr& node : row) {
                node->pos += moved;
                if (dataCtrl) {
                    dataCtrl->DoMoveNode(*node);
                }
            }
        }
        if (moved.x != 0.0f || moved.y != 0.0f) {
            CheckAndChangePos(moved);
        }
        return moved;
    }

    // At most one node size per axis, and never past the first or last data column or row.
    [[nodiscard]] plat::Vector3 GetCanMoveDistance(plat::Vector3 distance) const {
        if (!HasWindow()) {
            return distance;
        }
        const float w = _gridNodeWidth;
        const float h = _gridNodeHeight;
        if (std::abs(distance.x) > w) {
            distance.x = std::copysign(w, distance.x);
        }
        if (std::abs(distance.y) > h) {
            distance.y = std::copysign(h, distance.y);
        }
        const GridNode first = *head();
        const GridNode last = *tail();
        if (DataColumn(first) == 0 && first.leftEdge() + distance.x >= _activeSize.left) {
            distance.x = _activeSize.left - first.leftEdge();
        }
        if (DataColumn(last) == _dataHoriNodeCount - 1 && distance.x < 0.0f &&
            last.rightEdge() + distance.x <= _activeSize.right) {
            distance.x = _activeSize.right - last.rightEdge();
        }
        if (DataRow(first) == 0 && distance.y < 0.0f && first.topEdge() + distance.y <= _activeSize.top) {
            distance.y = _activeSize.top - first.topEdge();
        }
        if (DataRow(last) == _dataVertNodeCount - 1 && distance.y > 0.0f &&
            last.bottomEdge() + distance.y >= _activeSize.bottom) {
            distance.y = _activeSize.bottom - last.bottomEdge();
        }
        return distance;
    }

    // After a move: the column or row that left one side of the visible area goes to the other side.
    void CheckAndChangePos(plat::Vector3 distance) {
        if (!HasWindow()) {
            return;
        }
        const GridNode first = *head();
        const GridNode last = *tail();
        const int lastColumn = _horiNodeCount - 1;
        const int lastRow = static_cast<int>(_gridNodes.size()) - 1;
        if (DataColumn(first) > 0 && distance.x > 0.0f && first.leftEdge() > _activeSize.left) {
            DoChangeHori(lastColumn, 0);
        }
        if (DataColumn(last) < _dataHoriNodeCount - 1 && distance.x < 0.0f &&
            last.rightEdge() < _activeSize.right) {
            DoChangeHori(0, lastColumn);
        }
        if (DataRow(first) > 0 && distance.y < 0.0f && first.topEdge() < _activeSize.top) {
            DoChangeVert(lastRow, 0);
        }
        if (DataRow(last) < _dataVertNodeCount - 1 && distance.y > 0.0f &&
            last.bottomEdge() > _activeSize.bottom) {
            DoChangeVert(0, lastRow);
        }
    }

    // Moves column src to position des (one of them 0, the other the last index): the column is placed
    // one node beyond the opposite end and shows the neighbouring data column. Indexes are not renumbered.
    void DoChangeHori(int src, int des) {
        if (!HasWindow() || src < 0 || des < 0) {
            return;
        }
        const bool toFront = src > des;
        const float referenceX = (toFront ? head() : tail())->pos.x;
        const int step = toFront ? -1 : 1;
        const auto dataCtrl = _dataCtrl.lock();
        for (Row& row : _gridNodes) {
            if (src >= std::ssize(row) || des >= std::ssize(row)) {
                continue;
            }
            const int notedIndex = row[static_cast<std::size_t>(des)]->dataIndex;
            NodePtr node = TakeOut(row, src);
            node->pos.x = referenceX + static_cast<float>(step) * _gridNodeWidth;
            node->dataIndex = notedIndex + step;
            PutIn(row, des, node);
            if (dataCtrl) {
                dataCtrl->DoChangeDataIndex(*node);
            }
        }
    }

    // Moves row src to position des (one of them 0, the other the last index), as DoChangeHori does for
    // columns.
    void DoChangeVert(int src, int des) {
        const int rowCount = static_cast<int>(_gridNodes.size());
        if (!HasWindow() || src < 0 || des < 0 || src >= rowCount || des >= rowCount) {
            return;
        }
        const bool toFront = src > des;
        const float referenceY = (toFront ? head() : tail())->pos.y;
        const int step = toFront ? 1 : -1;
        const Row neighbour = toFront ? _gridNodes.front() : _gridNodes.back();
        Row moved = TakeOut(_gridNodes, src);
        const auto dataCtrl = _dataCtrl.lock();
        for (std::size_t k = 0; k < moved.size() && k < neighbour.size(); ++k) {
            T& node = *moved[k];
            node.pos.y = referenceY + static_cast<float>(step) * _gridNodeHeight;
            node.dataIndex = neighbour[k]->dataIndex - step * _dataHoriNodeCount;
            if (dataCtrl) {
                dataCtrl->DoChangeDataIndex(node);
            }
        }
        PutIn(_gridNodes, des, std::move(moved));
    }

    // The node under a view position, by the current row lists; null outside the visible area or the nodes.
    // A point on the boundary of two nodes belongs to the one to the right or below.
    [[nodiscard]] NodePtr GetNodeByPos(plat::Vector3 position) const {
        if (position.x < _activeSize.left || position.x > _activeSize.right || position.y > _activeSize.top ||
            position.y < _activeSize.bottom) {
            return nullptr;
        }
        const NodePtr first = head();
        if (!first) {
            return nullptr;
        }
        const float w = _gridNodeWidth;
        const float h = _gridNodeHeight;
        const int column = FloorToIndex(std::abs(position.x + w / 2.0f - first->pos.x) / w);
        const int row = FloorToIndex(std::abs(position.y - h / 2.0f - first->pos.y) / h);
        if (column >= _horiNodeCount || row >= _vertNodeCount) {
            return nullptr;
        }
        return Item(row, column);
    }

    // Node size = start size * rate, keeping the centre of the node under the view's origin in place.
    void DoScale(float scaleRate, float nodeStartWidth, float nodeStartHeight) {
        const NodePtr anchor = GetNodeByPos(plat::Vector3::zero());
        if (!anchor || !HasWindow()) {
            return;
        }
        const plat::Vector3 anchorPos = anchor->pos;
        const plat::Vector3 headPos = head()->pos;
        const float columnOffset = std::abs(std::round((anchorPos.x - headPos.x) / _gridNodeWidth));
        const float rowOffset = std::abs(std::round((anchorPos.y - headPos.y) / _gridNodeHeight));
        _gridNodeWidth = scaleRate * nodeStartWidth;
        _gridNodeHeight = scaleRate * nodeStartHeight;
        _startPos.x = anchorPos.x - columnOffset * _gridNodeWidth;
        _startPos.y = anchorPos.y + rowOffset * _gridNodeHeight;
        SetRealStartPos();
        RebuildGrid(_startPos);
    }

    // Closes a gap at each side of the visible area after a change of size: recycles one column or row
    // towards it when the data grid has one to spare, else moves the start position to the border.
    void SetRealStartPos() {
        if (!HasWindow()) {
            return;
        }
        const float w = _gridNodeWidth;
        const float h = _gridNodeHeight;
        const float gridWidth = w * static_cast<float>(_horiNodeCount);
        const float gridHeight = h * static_cast<float>(_vertNodeCount);
        const GridNode first = *head();
        const GridNode last = *tail();
        const int lastColumn = _horiNodeCount - 1;
        const int lastRow = static_cast<int>(_gridNodes.size()) - 1;
        if (_startPos.x > _activeSize.left + w / 2.0f) {
            if (DataColumn(first) > 0) {
                DoChangeHori(lastColumn, 0);
                _startPos.x -= w;
            } else {
                _startPos.x = _activeSize.left + w / 2.0f;
            }
        }
        if (_startPos.x + gridWidth < _activeSize.right + w / 2.0f) {
            if (DataColumn(last) < _dataHoriNodeCount - 1) {
                DoChangeHori(0, lastColumn);
                _startPos.x += w;
            } else {
                _startPos.x = _activeSize.right + w / 2.0f - gridWidth;
            }
        }
        if (_startPos.y < _activeSize.top - h / 2.0f) {
            if (DataRow(first) > 0) {
                DoChangeVert(lastRow, 0);
                _startPos.y += h;
            } else {
                _startPos.y = _activeSize.top - h / 2.0f;
            }
        }
        if (_startPos.y - gridHeight > _activeSize.bottom - h / 2.0f) {
            if (DataRow(last) < _dataVertNodeCount - 1) {
                DoChangeVert(0, lastRow);
                _startPos.y -= h;
            } else {
                _startPos.y = _activeSize.bottom - h / 2.0f + gridHeight;
            }
        }
    }

    // Lays every node out again from the start position and renumbers its column and row; data indices
    // stay. Nothing without nodes.
    void RebuildGrid(plat::Vector3 startPos) {
        if (_gridNodes.empty()) {
            return;
        }
        _startPos = startPos;
        LayOutAll(false);
    }

    // As above, after setting the node size and the start data index; also renumbers the data indices.
    void RebuildGrid(plat::Vector3 startPos, int startDataIndex, float nodeWidth, float nodeHeight) {
        if (_gridNodes.empty()) {
            return;
        }
        _gridNodeWidth = nodeWidth;
        _gridNodeHeight = nodeHeight;
        _startPos = startPos;
        _startDataIndex = startDataIndex;
        LayOutAll(true);
    }

    // One closed line strip around each node the data control wants drawn, in the parent's space.
    // Nothing without nodes or without a data control.
    void DrawGrid(const plat::Node& parent, GridLineSink& lines) {
        const auto dataCtrl = _dataCtrl.lock();
        if (_gridNodes.empty() || !dataCtrl) {
            return;
        }
        lines.PushMatrix(parent.localToWorld());
        for (const Row& row : _gridNodes) {
            for (const NodePtr& node : row) {
                if (!dataCtrl->NeedDrawGrid(*node)) {
                    continue;
                }
                node->UpdateBunods();
                const std::array outline{node->leup, node->reup, node->redow, node->ledow, node->leup};
                lines.LineStrip(outline);
            }
        }
        lines.PopMatrix();
    }

private:
    // Whether the window operations apply: nodes exist and the data grid's size is known.
    [[nodiscard]] bool HasWindow() const {
        return !_gridNodes.empty() && !_gridNodes.front().empty() && _dataHoriNodeCount > 0 &&
               _dataVertNodeCount > 0;
    }

    [[nodiscard]] int DataColumn(const GridNode& node) const { return node.dataIndex % _dataHoriNodeCount; }
    [[nodiscard]] int DataRow(const GridNode& node) const { return node.dataIndex / _dataHoriNodeCount; }

    [[nodiscard]] plat::Vector3 LayoutPosition(int row, int column) const {
        return {_startPos.x + _gridNodeWidth * static_cast<float>(column),
                _startPos.y - _gridNodeHeight * static_cast<float>(row), _startPos.z};
    }
    [[nodiscard]] int LayoutDataIndex(int row, int column) const {
        return _startDataIndex + column + _dataHoriNodeCount * row;
    }

    void LayOutAll(bool renumberData) {
        const auto dataCtrl = _dataCtrl.lock();
        for (int i = 0; i < std::ssize(_gridNodes); ++i) {
            const Row& row = _gridNodes[static_cast<std::size_t>(i)];
            for (int j = 0; j < std::ssize(row); ++j) {
                T& node = *row[static_cast<std::size_t>(j)];
                node.width = _gridNodeWidth;
                node.height = _gridNodeHeight;
                node.horiPosIndex = j;
                node.vertPosIndex = i;
                node.pos = LayoutPosition(i, j);
                if (renumberData) {
                    node.dataIndex = LayoutDataIndex(i, j);
                }
                if (dataCtrl) {
                    dataCtrl->DoRebuildGird(node);
                }
            }
        }
    }

    // Columns (rows) of the given size needed to cover the extent; none for an empty extent or size.
    [[nodiscard]] static int CountToCover(float extent, float size) {
        if (!(size > 0.0f) || !(extent > 0.0f)) {
            return 0;
        }
        return FloorToIndex(std::ceil(extent / size));
    }

    // floor(value) as an index; -1 for a value that is not finite or too large, which no lookup accepts.
    [[nodiscard]] static int FloorToIndex(float value) {
        constexpr float kLargestIndex = 1.0e9f;
        if (!std::isfinite(value) || value >= kLargestIndex) {
            return -1;
        }
        return static_cast<int>(std::floor(value));
    }

    template <class Element>
    static Element TakeOut(std::vector<Element>& list, int index) {
        const auto at = list.begin() + index;
        Element element = std::move(*at);
        list.erase(at);
        return element;
    }

    // Appended when the position is at or past the end, else inserted there (the front for 0).
    template <class Element>
    static void PutIn(std::vector<Element>& list, int index, Element element) {
        if (index >= std::ssize(list)) {
            list.push_back(std::move(element));
        } else {
            list.insert(list.begin() + index, std::move(element));
        }
    }

    float _gridNodeWidth = 0.0f;
    float _gridNodeHeight = 0.0f;
    int _horiNodeCount = 0;
    int _vertNodeCount = 0;
    int _dataHoriNodeCount = 0;
    int _dataVertNodeCount = 0;
    plat::Vector3 _startPos;
    int _startDataIndex = 0;
    GridActiveSize _activeSize;
    std::vector<Row> _gridNodes; // [row][column]; empty until CreateGridNodes
    std::weak_ptr<DataCtrl> _dataCtrl;
};

} // namespace bingo
