#include "colors/continuous_count.h"
#include "render/plane_lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace zentrova;

// A 5 x 4 plane whose computed pixels (the odd-odd lattice and the top-left corner) hold the
// plane mu = x + 2y and whose guessed pixels hold a stale 100: every guessed escaped pixel must
// come out on the plane again, from its row, column or diagonal neighbours as its place asks,
// and with only the neighbours that lie inside at the edges.
TEST(SmoothGuessedCounts, GuessedPixelsTakeTheMeanOfTheirLatticeNeighbours) {
    const int w = 5, h = 4;
    CountPlane plane(w, h);
    std::vector<std::uint8_t> computed(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool own = (x % 2 == 1 && y % 2 == 1) || (x == 0 && y == 0);
            plane.Set(x, y, own ? static_cast<float>(x + 2 * y) : 100.0f);
            computed[static_cast<std::size_t>(y * w + x)] = own;
        }
    }
    SmoothGuessedCounts(plane, computed);
    const struct {
        int x, y;
        float want;
    } cases[] = {
        {0, 0, 0.0f}, // computed: kept
        {2, 1, 4.0f}, // even x, odd y: left (1,1) = 3 and right (3,1) = 5
        {1, 2, 5.0f}, // odd x, even y: above (1,1) = 3 and below (1,3) = 7
        {2, 2, 6.0f}, // even-even: the four diagonal ones
        {0, 1, 3.0f}, // left edge: only the right neighbour (1,1)
        {4, 3, 9.0f}, // right edge: only the left neighbour (3,3)
        {3, 0, 5.0f}, // top edge: only the one below (3,1)
        {4, 0, 5.0f}, // corner: the one diagonal neighbour (3,1)
        {2, 3, 8.0f}, // row 3 between (1,3) = 7 and (3,3) = 9
    };
    for (const auto& c : cases)
        EXPECT_EQ(plane.Read(c.x, c.y), c.want) << c.x << ',' << c.y;
}

// No mean across the edge of the set: a guessed pixel beside an interior lattice point, or one
// guessed inside the set, keeps its value; so does a pixel whose neighbours were never computed.
TEST(SmoothGuessedCounts, InteriorAndUncomputedNeighboursLeaveTheGuess) {
    const int w = 3, h = 3;
    CountPlane plane(w, h);
    std::vector<std::uint8_t> computed(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane.Set(x, y, 50.0f);
    plane.Set(1, 1, kInteriorCount); // computed, inside the set
    computed[4] = 1;
    plane.Set(2, 2, kInteriorCount); // guessed inside
    SmoothGuessedCounts(plane, computed);
    EXPECT_EQ(plane.Read(0, 1), 50.0f); // its only neighbour is interior
    EXPECT_EQ(plane.Read(1, 0), 50.0f);
    EXPECT_EQ(plane.Read(0, 0), 50.0f);
    EXPECT_TRUE(IsInteriorCount(plane.Read(2, 2)));

    CountPlane alone(3, 3);
    alone.Set(0, 1, 7.0f);
    const std::vector<std::uint8_t> none(9, 0);
    SmoothGuessedCounts(alone, none);
    EXPECT_EQ(alone.Read(0, 1), 7.0f);
}

// With slopes a guessed escaped pixel also takes the mean distance of the same neighbours and
// the direction of their summed normals: two unit normals sum to their bisector, so pixels
// between normals at 0.2 and 0.6 face 0.4.
TEST(SmoothGuessedCounts, SlopesTakeTheMeanOfTheSameNeighbours) {
    const int w = 5, h = 5;
    CountPlane plane(w, h, true);
    std::vector<std::uint8_t> computed(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane.Set(x, y, PlaneValue{50.0f, EscapeSlope{100.0f, 3.0f}});
    const struct {
        int x, y;
        float distance, angle;
    } lattice[] = {{1, 1, 1.0f, 0.2f}, {3, 1, 3.0f, 0.6f}, {1, 3, 5.0f, 0.2f}, {3, 3, 7.0f, 0.6f}};
    for (const auto& p : lattice) {
        plane.Set(p.x, p.y, PlaneValue{10.0f, EscapeSlope{p.distance, p.angle}});
        computed[static_cast<std::size_t>(p.y * w + p.x)] = 1;
    }
    SmoothGuessedCounts(plane, computed);
    const struct {
        int x, y;
        float distance, angle;
    } cases[] = {
        {2, 1, 2.0f, 0.4f}, // row: (1,1) and (3,1)
        {1, 2, 3.0f, 0.2f}, // column: (1,1) and (1,3)
        {2, 2, 4.0f, 0.4f}, // the four diagonal ones
        {2, 3, 6.0f, 0.4f}, // row: (1,3) and (3,3)
    };
    for (const auto& c : cases) {
        const PlaneValue v = plane.ReadValue(c.x, c.y);
        EXPECT_EQ(v.mu, 10.0f) << c.x << ',' << c.y;
        EXPECT_FLOAT_EQ(v.slope.distance, c.distance) << c.x << ',' << c.y;
        EXPECT_NEAR(v.slope.angle, c.angle, 1e-6) << c.x << ',' << c.y;
    }
}

} // namespace
