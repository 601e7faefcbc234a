/*
 * Cuts a collider outline into counter-clockwise convex pieces. The outline is first cleaned of
 * near-duplicate and straight points, then turned counter-clockwise, because the convexity and ear
 * tests read a positive cross product as a left turn. A convex ring that fits Box2D's point limit
 * is returned whole, and anything else goes to ear clipping.
 */
#include "engine/physics/detail/ConvexPieces.hpp"

#include <cstddef>

namespace engine::physics_detail {

namespace {

constexpr std::size_t kMaxPoints = 8;     // b2_maxPolygonVertices
constexpr float kWeldDistance = 0.005f;   // above Box2D's 0.5 × linear slop
constexpr float kMinArea2 = 1e-4f;        // twice the smallest area kept

// Positive when b lies left of the line from o to a, zero when the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Each point is measured against the last one kept, not its neighbour in the input. The second
// loop closes the ring, dropping end points that fall on the first.
std::vector<Vec2> Welded(const std::vector<Vec2>& outline) {
    std::vector<Vec2> out;
    for (Vec2 p : outline)
        if (out.empty() || Vec2::Distance(out.back(), p) > kWeldDistance) out.push_back(p);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= kWeldDistance) out.pop_back();
    return out;
}

// Drops points that lie on the line through their neighbours.
std::vector<Vec2> WithoutStraightPoints(const std::vector<Vec2>& ring) {
    std::vector<Vec2> out;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = ring[(i + n - 1) % n], next = ring[(i + 1) % n];
        if (std::abs(Cross(prev, ring[i], next)) > kMinArea2 * 0.01f) out.push_back(ring[i]);
    }
    return out;
}

bool IsConvex(const std::vector<Vec2>& ccw) {
    const std::size_t n = ccw.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0) return false;
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The border counts as inside, so a ring point lying on the cut also blocks an ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsEar(const std::vector<Vec2>& ring, std::size_t i) {
    const std::size_t n = ring.size();
    Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
    // A reflex or straight corner is no ear. In the L (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), the
    // corner (0,0) passes here but fails below, as (1,1) lies on its cut; (2,0) is the first ear.
    if (Cross(a, b, c) <= 0) return false;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (InTriangle(ring[j], a, b, c)) return false;
    }
    return true;
}

std::vector<std::vector<Vec2>> EarClip(std::vector<Vec2> ring) {
    std::vector<std::vector<Vec2>> pieces;
    while (ring.size() > 3) {
        std::size_t ear = ring.size();
        for (std::size_t i = 0; i < ring.size() && ear == ring.size(); ++i)
            if (IsEar(ring, i)) ear = i;
        if (ear == ring.size()) break;  // not a simple outline: keep what was cut
        const std::size_t n = ring.size();
        std::vector<Vec2> tri{ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]};
        if (SignedArea2(tri) > kMinArea2) pieces.push_back(std::move(tri));
        // The point goes even when its triangle was too thin to keep, so every turn shortens the
        // ring and the loop ends.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (ring.size() == 3 && SignedArea2(ring) > kMinArea2) pieces.push_back(std::move(ring));
    return pieces;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& outline) {
    float sum = 0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        // The unit square from (0,0) counter-clockwise adds 0 + 1 + 1 + 0 = 2, twice its area.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline) {
    std::vector<Vec2> ring = WithoutStraightPoints(Welded(outline));
    if (ring.size() < 3) return {};
    if (SignedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
    if (std::abs(SignedArea2(ring)) <= kMinArea2) return {};
    if (ring.size() <= kMaxPoints && IsConvex(ring)) return {ring};
    return EarClip(std::move(ring));
}

}  // namespace engine::physics_detail
