/*
 * Checks the decomposition by properties and not by exact pieces: areas must add up to the
 * outline's, and each piece must be convex and within the vertex limit. Piece counts are compared
 * only where a case names one. Degenerate outlines must give an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PolygonDecomposition.h"

using namespace douse;

namespace {

// The sum is signed, so a clockwise piece would subtract and show up as missing area.
float totalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float sum = 0;
    for (auto& p : pieces) sum += signedArea2(p) / 2;
    return sum;
}

// Each corner must turn left or go straight on, within a small tolerance, so a clockwise piece
// fails as well.
bool convexAndSmall(const std::vector<Vec2>& p, int max) {
    if (static_cast<int>(p.size()) > max || p.size() < 3) return false;
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Vec2::cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-6f) return false;
    return true;
}

std::vector<Vec2> circle(int n, float r) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) out.push_back(rotateDegrees({r, 0}, 360.0f * i / n));
    return out;
}

// Radii alternate between 1 and 0.4: six spikes give 12 points, 30 degrees apart, with every
// second corner reflex.
std::vector<Vec2> star(int spikes) {
    std::vector<Vec2> out;
    for (int i = 0; i < spikes * 2; ++i) out.push_back(rotateDegrees({i % 2 ? 0.4f : 1.0f, 0}, 180.0f * i / spikes));
    return out;
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
    size_t pieces;  // 0: do not check
};

TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    // A 16-gon splits into 14 triangles and an 8-corner piece covers at most 6 of them, hence 3
    // pieces.
    std::vector<Outline> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise ell", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 2},
        {"sixteen-gon", circle(16, 1), 3},
        {"star", star(6), 0},
        {"repeated and collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
    };
    for (auto& c : cases) {
        auto pieces = decomposePolygon(c.points, 8);
        // The ell runs clockwise and has a negative signed area, while its pieces must sum to a
        // positive 3.
        float expected = std::fabs(signedArea2(c.points)) / 2;
        EXPECT_NEAR(totalArea(pieces), expected, 1e-4f) << c.name;
        if (c.pieces) EXPECT_EQ(pieces.size(), c.pieces) << c.name;
        for (auto& p : pieces) EXPECT_TRUE(convexAndSmall(p, 8)) << c.name;
    }
}

TEST(PolygonDecomposition, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(decomposePolygon({}).empty());
    EXPECT_TRUE(decomposePolygon({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(decomposePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());  // flat
    EXPECT_TRUE(decomposePolygon({{0, 0}, {NAN, 1}, {2, 0}}).empty());
}

}  // namespace
