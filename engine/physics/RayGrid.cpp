/*
 * Sorts the bounds of the world's enabled fixtures into a uniform grid and casts short rays
 * against the cells around them. build() collects the boxes, picks a cell size and packs the
 * entries cell by cell into one array, where cellStart_ marks each cell's range. cast() walks the
 * cells under the ray's bounding box and skips entries already marked with the current cast
 * number. The entries hold raw fixture pointers, so the fixtures must outlive their use here.
 */
#include "engine/physics/RayGrid.h"

#include <algorithm>
#include <cmath>

namespace douse {
namespace {

// Shapes' bounds grow by this much (metres): far more than rounding, far less than a cell.
constexpr float kMargin = 1e-3f;
// Cells are never smaller than this (metres): rain moves about 0.1 m a step.
constexpr float kMinCell = 0.5f;

}  // namespace

int RayGrid::column(float x) const { return std::clamp(static_cast<int>(std::floor((x - lower_.x) * inverseCell_)), 0, columns_ - 1); }
int RayGrid::row(float y) const { return std::clamp(static_cast<int>(std::floor((y - lower_.y) * inverseCell_)), 0, rows_ - 1); }

void RayGrid::build(b2World& world) {
    entries_.clear();
    b2AABB bounds{};
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;  // a disabled body has left the broad phase
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const b2Shape* shape = f->GetShape();
            // A chain shape has one child per edge; each gets its own entry, so a long chain does
            // not fill the grid with one big box.
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                b2AABB box;
                shape->ComputeAABB(&box, body->GetTransform(), child);
                box.lowerBound -= b2Vec2(kMargin, kMargin);
                box.upperBound += b2Vec2(kMargin, kMargin);
                // The first box replaces the zero bounds, which would otherwise stretch the grid
                // to the origin.
                if (entries_.empty()) bounds = box;
                else bounds.Combine(box);
                entries_.push_back({f, child, box});
            }
        }
    }
    // Marks start at 0 and the first cast is numbered 1, so no entry looks tested yet.
    seen_.assign(entries_.size(), 0);
    cast_ = 0;
    columns_ = rows_ = 0;
    if (entries_.empty()) return;

    // About one fixture per cell, within limits.
    const float width = bounds.upperBound.x - bounds.lowerBound.x, height = bounds.upperBound.y - bounds.lowerBound.y;
    // Bounds of 8 by 8 with 16 entries give sqrt(64 / 16) = 2, so 4 by 4 cells. The next line
    // raises the size where it would be too fine or need too many cells per side.
    float cell = std::sqrt(width * height / static_cast<float>(entries_.size()));
    cell = std::max({cell, kMinCell, width / kMaxCellsPerSide, height / kMaxCellsPerSide});
    lower_ = bounds.lowerBound;
    inverseCell_ = 1.0f / cell;
    columns_ = std::clamp(static_cast<int>(std::ceil(width * inverseCell_)), 1, kMaxCellsPerSide);
    rows_ = std::clamp(static_cast<int>(std::ceil(height * inverseCell_)), 1, kMaxCellsPerSide);

    // Counting sort of the entries into the cells their bounds touch.
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (const Entry& e : entries_)
        for (int y = row(e.box.lowerBound.y); y <= row(e.box.upperBound.y); ++y)
            for (int x = column(e.box.lowerBound.x); x <= column(e.box.upperBound.x); ++x) ++cellStart_[y * columns_ + x + 1];
    // Counts were stored one slot late, so the running sum turns them into starts: counts 2, 0, 3
    // lie as 0, 2, 0, 3 and become 0, 2, 2, 5. The last value is the total, and an empty cell has
    // equal start and end.
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellEntries_.resize(static_cast<size_t>(cellStart_.back()));
    // A write position per cell, advanced as entries are placed; it is a copy so that cellStart_
    // keeps the starts.
    std::vector<int>& next = scratch_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& e = entries_[i];
        for (int y = row(e.box.lowerBound.y); y <= row(e.box.upperBound.y); ++y)
            for (int x = column(e.box.lowerBound.x); x <= column(e.box.upperBound.x); ++x)
                cellEntries_[next[y * columns_ + x]++] = i;
    }
}

bool RayGrid::cast(b2RayCastCallback& callback, const b2Vec2& p1, const b2Vec2& p2) {
    if (entries_.empty()) return true;  // nothing to hit
    const b2AABB segment{b2Min(p1, p2), b2Max(p1, p2)};
    const float gridRight = lower_.x + columns_ / inverseCell_, gridTop = lower_.y + rows_ / inverseCell_;
    if (segment.upperBound.x < lower_.x || segment.upperBound.y < lower_.y || segment.lowerBound.x > gridRight ||
        segment.lowerBound.y > gridTop)
        return true;  // misses every fixture's bounds
    const int x0 = column(segment.lowerBound.x), x1 = column(segment.upperBound.x);
    const int y0 = row(segment.lowerBound.y), y1 = row(segment.upperBound.y);
    // The count covers the whole rectangle around the ray, not just the cells it crosses: 4 by 4
    // is answered, 5 by 4 is not. Declining comes before any report, so the caller can cast again
    // with the same callback without reporting a fixture twice.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerRay) return false;
    if (++cast_ == 0) {  // wrapped: forget the old marks
        std::fill(seen_.begin(), seen_.end(), 0);
        cast_ = 1;
    }
    float maxFraction = 1.0f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int cell = y * columns_ + x;
            for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const int index = cellEntries_[k];
                // An entry is listed in each cell its box touches; the mark keeps the callback
                // from getting it twice.
                if (seen_[index] == cast_) continue;
                seen_[index] = cast_;
                const Entry& e = entries_[index];
                if (!b2TestOverlap(e.box, segment)) continue;
                // What b2World::RayCast does for each fixture its tree finds under the ray.
                b2RayCastInput input{p1, p2, maxFraction};
                b2RayCastOutput output;
                if (!e.fixture->RayCast(&output, input, e.child)) continue;
                const float fraction = output.fraction;
                const b2Vec2 point = (1.0f - fraction) * p1 + fraction * p2;
                const float value = callback.ReportFixture(e.fixture, point, output.normal, fraction);
                if (value == 0.0f) return true;  // the callback ended the cast
                // After an answer of 0.4, later shapes are tested only along the first 0.4 of the
                // ray. A negative answer leaves the limit as it was, so the ray passes through the
                // fixture.
                if (value > 0.0f) maxFraction = value;
            }
        }
    return true;
}

}  // namespace douse
