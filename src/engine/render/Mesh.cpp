/*
 * Builds triangle lists from outlines and paths, and makes and clips the outlines themselves. The
 * Add methods append vertices first and then indices offset by the vertex count before them, so
 * shapes can follow one another in one mesh. Convex outlines become fans, other polygons go
 * through ear clipping, and strokes become a strip with two vertices per point. AddPolygon and
 * Stroke reuse member lists as working room, so one mesh cannot be filled from two threads at
 * once.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

// Twice the signed area of the triangle abc; the sign tells on which side of the line ab the point
// c lies.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Works for either winding, because only mixed signs mean outside. A point on the border counts as
// inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// The offset direction at a path point and how far along it half a unit of
// width reaches, so that both neighbouring edges keep their width.
Vec2 MiterAt(Vec2 prevDir, Vec2 nextDir) {
    Vec2 n1 = Perp(prevDir), n2 = Perp(nextDir);
    Vec2 m = (n1 + n2).Normalized();
    // Where the path doubles straight back the two normals cancel out and give no mitre direction.
    if (m.SqrLength() < 1e-6f) return n1;
    // At a right-angled corner cosHalf is about 0.707, so the offset grows to about 1.414 to keep
    // both edges at full width.
    float cosHalf = Vec2::Dot(m, n1);
    // Very sharp corners would shoot spikes far out; cap the mitre at 3×.
    float scale = 1.0f / std::max(cosHalf, 1.0f / 3.0f);
    return m * scale;
}

}  // namespace

int Mesh::AddVertex(Vec2 p, Color c) {
    vertices.push_back({p, c, {}});
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Only the end of each piece is stored: pieces of 4 and 3 points give ends 4 and 7. The piece must
// not point into this same list, which may move as it grows.
void ConvexPieces::Add(std::span<const Vec2> piece) {
    points_.insert(points_.end(), piece.begin(), piece.end());
    ends_.push_back(points_.size());
}

// i must be below size(). The span is valid only until the next Add or Clear.
std::span<const Vec2> ConvexPieces::operator[](std::size_t i) const {
    std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::span<const Vec2>(points_).subspan(begin, ends_[i] - begin);
}

void Mesh::AddConvex(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    int first = static_cast<int>(vertices.size());
    for (Vec2 p : points) AddVertex(p, color);
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) AddTriangle(first, first + i, first + i + 1);
}

void Mesh::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const Vec2 corners[4] = {a, b, c, d};
    AddConvex(corners, color);
}

void Mesh::AddTexturedQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void Mesh::AddPolygon(std::span<const Vec2> points, Color color) {
    int n = static_cast<int>(points.size());
    if (n < 3) return;
    int first = static_cast<int>(vertices.size());
    for (Vec2 p : points) AddVertex(p, color);

    std::vector<int>& remaining = polygonLeft_;
    remaining.resize(static_cast<std::size_t>(n));
    // Holds positions in points, not vertices: clipping shortens this list while the vertices
    // stay, so first + position remains a valid index.
    std::iota(remaining.begin(), remaining.end(), 0);
    // Lets the convexity test below work for both windings.
    float orientation = contour::SignedArea2(points) >= 0 ? 1.0f : -1.0f;
    auto at = [&](int i) { return points[static_cast<std::size_t>(i)]; };

    // Ear clipping; a guard stops on degenerate input instead of looping.
    int guard = n * n;
    std::size_t i = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        std::size_t m = remaining.size();
        int ia = remaining[(i + m - 1) % m], ib = remaining[i % m], ic = remaining[(i + 1) % m];
        Vec2 a = at(ia), b = at(ib), c = at(ic);
        if (std::abs(Cross(a, b, c)) < 1e-9f) {
            // A point on a straight edge adds no area; drop it.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % m));
            continue;
        }
        bool convex = Cross(a, b, c) * orientation > 0;
        bool ear = convex;
        for (std::size_t k = 0; ear && k < m; ++k) {
            int ip = remaining[k];
            // Another point inside the candidate, or on its border, means that cutting it off
            // could cover area outside the polygon.
            if (ip != ia && ip != ib && ip != ic && InTriangle(at(ip), a, b, c)) ear = false;
        }
        if (ear) {
            AddTriangle(first + ia, first + ib, first + ic);
            // i stays where it is: the following point moves into this place and is tried next.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % m));
        } else {
            ++i;
        }
    }
    if (remaining.size() == 3) AddTriangle(first + remaining[0], first + remaining[1], first + remaining[2]);
}

void Mesh::AddStroke(std::span<const Vec2> path, float width, Color color, bool closed) {
    Stroke(path, [width](std::size_t) { return width; }, [color](std::size_t) { return color; }, closed);
}

void Mesh::AddStroke(std::span<const Vec2> path, std::span<const float> widths, std::span<const Color> colors,
                     bool closed) {
    // One missing entry would be read out of bounds, so lists of unequal length draw nothing.
    if (widths.size() != path.size() || colors.size() != path.size()) return;
    Stroke(path, [widths](std::size_t i) { return widths[i]; }, [colors](std::size_t i) { return colors[i]; },
           closed);
}

// widthAt and colorAt are asked with positions in rawPath, so that widths and colours still belong
// to their points after repeats are dropped.
template <class WidthAt, class ColorAt>
void Mesh::Stroke(std::span<const Vec2> rawPath, WidthAt widthAt, ColorAt colorAt, bool closed) {
    // Repeated points have no direction to offset along (a rounded corner
    // whose radius spans the whole side ends where the next one starts).
    std::vector<int>& kept = strokePoints_;
    kept.clear();
    for (std::size_t i = 0; i < rawPath.size(); ++i) {
        // Compared with the last kept point, so a run of tiny steps still yields a point once it
        // has moved 0.0001 units.
        if (!kept.empty() && (rawPath[i] - rawPath[static_cast<std::size_t>(kept.back())]).SqrLength() < 1e-8f) {
            continue;
        }
        kept.push_back(static_cast<int>(i));
    }
    // A closed path may repeat its first point at the end, which would make the closing edge zero
    // long.
    if (closed && kept.size() > 2) {
        Vec2 front = rawPath[static_cast<std::size_t>(kept.front())], back = rawPath[static_cast<std::size_t>(kept.back())];
        if ((front - back).SqrLength() < 1e-8f) kept.pop_back();
    }
    auto raw = [&](int k) { return static_cast<std::size_t>(kept[static_cast<std::size_t>(k)]); };
    int n = static_cast<int>(kept.size());
    if (n < 2) return;
    auto p = [&](int i) { return rawPath[raw((i + n) % n)]; };
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 next = hasNext ? (p(i + 1) - p(i)).Normalized() : Vec2{};
        // The end of an open path borrows the direction of its only edge, so the band ends square
        // to it.
        Vec2 prev = hasPrev ? (p(i) - p(i - 1)).Normalized() : next;
        if (!hasNext) next = prev;
        Vec2 offset = MiterAt(prev, next) * (widthAt(raw(i)) / 2);
        Color c = colorAt(raw(i));
        AddVertex(p(i) + offset, c);
        AddVertex(p(i) - offset, c);
    }
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // Point i owns the vertices first + 2i and the one after. In a closed path of 4 points the
        // last segment joins first + 6 back to first.
        int a = first + 2 * i, b = first + 2 * ((i + 1) % n);
        AddTriangle(a, a + 1, b);
        AddTriangle(a + 1, b + 1, b);
    }
}

namespace contour {

int ArcSegments(float radiusPixels, float degrees) {
    constexpr float kTolerance = 0.5f;
    int least = degrees >= 360 ? 8 : 2;
    // A radius this small would take acos out of its useful range, or divide by zero.
    if (radiusPixels <= kTolerance) return least;
    // The angle whose chord strays exactly kTolerance from the arc. A full circle of radius 50
    // gets steps of about 16.2°, hence 23 segments.
    float step = 2 * std::acos(1 - kTolerance / radiusPixels) * mathf::Rad2Deg;
    return std::clamp(static_cast<int>(std::ceil(degrees / step)), least, 128);
}

void Rectangle(Vec2 h, std::vector<Vec2>& out) { out.assign({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}); }

void RoundedRectangle(Vec2 h, float radius, int segmentsPerCorner, std::vector<Vec2>& out) {
    // A radius above half the shorter side would make the corners overlap.
    float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (r <= 0 || segmentsPerCorner < 1) {
        Rectangle(h, out);
        return;
    }
    // Starts at the corner with positive x and negative y, to match the first arc's start at -90°.
    const Vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
    out.clear();
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.0f + 90.0f * static_cast<float>(corner);
        // Both ends of each arc are included, and the straight sides arise between one arc's end
        // and the next one's start. Four segments per corner give 20 points.
        for (int s = 0; s <= segmentsPerCorner; ++s) {
            float a = (start + 90.0f * static_cast<float>(s) / static_cast<float>(segmentsPerCorner)) * mathf::Deg2Rad;
            out.push_back(centres[corner] + Vec2{std::cos(a) * r, std::sin(a) * r});
        }
    }
}

void Ellipse(Vec2 radii, int segments, std::vector<Vec2>& out) {
    segments = std::max(segments, 3);
    out.clear();
    // The point at 360° is left out, since it would repeat the first.
    for (int i = 0; i < segments; ++i) {
        float a = 2 * mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
}

// Walks the edges in order, keeping the inner points and adding one where an edge crosses the
// line, so the winding is preserved. Nothing inside gives an empty result.
void ClipHalfPlane(std::span<const Vec2> convex, Vec2 through, Vec2 normal, std::vector<Vec2>& out) {
    out.clear();
    std::size_t n = convex.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = convex[i], b = convex[(i + 1) % n];
        float da = Vec2::Dot(a - through, normal), db = Vec2::Dot(b - through, normal);
        if (da >= 0) out.push_back(a);
        // With da 3 and db -1 the crossing lies 0.75 of the way to b. The signs differ here, so
        // the divisor is not zero. If a lies on the line and b outside, a is added twice.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Sums the cross products of neighbouring points, including last to first; a counter-clockwise
// unit square gives 2.
float SignedArea2(std::span<const Vec2> points) {
    float sum = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace contour
}  // namespace engine
