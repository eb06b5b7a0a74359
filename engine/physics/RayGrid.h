#pragma once
// Engine-internal: a ray-cast accelerator over one moment of a Box2D world.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace douse {

// The bounds of every fixture of a world at one moment, sorted into a uniform grid, for casting
// many short rays (a particle system's step) more cheaply than the world's tree does. cast()
// reports fixtures to the callback as b2World::RayCast does: the same shape tests, the same hit
// points, the ray clipped by the callback's answers and ended by a 0; only the order in which
// it meets fixtures differs, which no answer depends on but a tie at exactly the same
// distance. Valid until anything in the world moves or changes. Storage is kept from build to
// build.
class RayGrid {
public:
    void build(b2World& world);
    // False when the grid does not answer for this ray (it crosses too many cells): cast it
    // through the world instead.
    bool cast(b2RayCastCallback& callback, const b2Vec2& p1, const b2Vec2& p2);
    size_t fixtureCount() const { return entries_.size(); }

    static constexpr int kMaxCellsPerRay = 16;
    static constexpr int kMaxCellsPerSide = 128;

private:
    struct Entry {
        b2Fixture* fixture;
        int32 child;
        b2AABB box;  // a little larger than the shape, so that rounding cannot cull a hit
    };
    int column(float x) const;
    int row(float y) const;

    std::vector<Entry> entries_;
    std::vector<uint32_t> seen_;     // per entry: the last cast that tested it
    std::vector<int> cellStart_;     // per cell, where its entries start in cellEntries_
    std::vector<int> cellEntries_;
    std::vector<int> scratch_;
    b2Vec2 lower_{0, 0};
    float inverseCell_ = 1;
    int columns_ = 0, rows_ = 0;
    uint32_t cast_ = 0;
};

}  // namespace douse
