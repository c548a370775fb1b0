/*
 * Strips live in one process-wide queue stamped with a frame number. Adding and reading both go
 * through CurrentQueue, which empties an outdated queue first, so nobody has to clear it at the
 * end of a frame.
 */
#include "platform/ui/LineDrawing.h"

#include "platform/core/Time.h"

#include <utility>

namespace plat::ui {
namespace {

struct Queue {
    std::int64_t frame = -1;
    std::vector<LineDrawing::Strip> strips;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// The queue of the current frame: strips of earlier frames are gone.
Queue& CurrentQueue() {
    Queue& queue = TheQueue();
    if (queue.frame != Time::frameCount()) {
        queue.strips.clear();
        queue.frame = Time::frameCount();
    }
    return queue;
}

} // namespace

void LineDrawing::AddStrip(const Ref<Node>& owner, const AffineTransform& localToWorld,
                           std::span<const Vector3> points, Color color) {
    // A single point spans no segment, so such a strip is dropped silently.
    if (!owner || points.size() < 2) {
        return;
    }
    Strip strip{owner, color, {}};
    strip.worldPoints.reserve(points.size());
    for (const Vector3& point : points) {
        strip.worldPoints.push_back(localToWorld.TransformPoint(point));
    }
    CurrentQueue().strips.push_back(std::move(strip));
}

// The span views the queue's own vector: a later AddStrip or Reset can invalidate it.
std::span<const LineDrawing::Strip> LineDrawing::strips() {
    return CurrentQueue().strips;
}

void LineDrawing::Reset() {
    TheQueue() = Queue{};
}

} // namespace plat::ui
