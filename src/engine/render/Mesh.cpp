#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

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
    if (m.SqrLength() < 1e-6f) return n1;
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

void Mesh::AddConvex(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    int first = static_cast<int>(vertices.size());
    for (Vec2 p : points) AddVertex(p, color);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) AddTriangle(first, first + i, first + i + 1);
}

void Mesh::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) { AddConvex({a, b, c, d}, color); }

void Mesh::AddTexturedQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void Mesh::AddPolygon(const std::vector<Vec2>& points, Color color) {
    int n = static_cast<int>(points.size());
    if (n < 3) return;
    int first = static_cast<int>(vertices.size());
    for (Vec2 p : points) AddVertex(p, color);

    std::vector<int> remaining(static_cast<std::size_t>(n));
    std::iota(remaining.begin(), remaining.end(), 0);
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
            if (ip != ia && ip != ib && ip != ic && InTriangle(at(ip), a, b, c)) ear = false;
        }
        if (ear) {
            AddTriangle(first + ia, first + ib, first + ic);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % m));
        } else {
            ++i;
        }
    }
    if (remaining.size() == 3) AddTriangle(first + remaining[0], first + remaining[1], first + remaining[2]);
}

void Mesh::AddStroke(const std::vector<Vec2>& path, float width, Color color, bool closed) {
    AddStroke(path, std::vector<float>(path.size(), width), std::vector<Color>(path.size(), color), closed);
}

void Mesh::AddStroke(const std::vector<Vec2>& rawPath, const std::vector<float>& rawWidths,
                     const std::vector<Color>& rawColors, bool closed) {
    if (rawWidths.size() != rawPath.size() || rawColors.size() != rawPath.size()) return;
    // Repeated points have no direction to offset along (a rounded corner
    // whose radius spans the whole side ends where the next one starts).
    std::vector<Vec2> path;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (std::size_t i = 0; i < rawPath.size(); ++i) {
        if (!path.empty() && (rawPath[i] - path.back()).SqrLength() < 1e-8f) continue;
        path.push_back(rawPath[i]);
        widths.push_back(rawWidths[i]);
        colors.push_back(rawColors[i]);
    }
    if (closed && path.size() > 2 && (path.front() - path.back()).SqrLength() < 1e-8f) {
        path.pop_back();
        widths.pop_back();
        colors.pop_back();
    }
    int n = static_cast<int>(path.size());
    if (n < 2) return;
    auto p = [&](int i) { return path[static_cast<std::size_t>((i + n) % n)]; };
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 next = hasNext ? (p(i + 1) - p(i)).Normalized() : Vec2{};
        Vec2 prev = hasPrev ? (p(i) - p(i - 1)).Normalized() : next;
        if (!hasNext) next = prev;
        Vec2 offset = MiterAt(prev, next) * (widths[static_cast<std::size_t>(i)] / 2);
        Color c = colors[static_cast<std::size_t>(i)];
        AddVertex(p(i) + offset, c);
        AddVertex(p(i) - offset, c);
    }
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        int a = first + 2 * i, b = first + 2 * ((i + 1) % n);
        AddTriangle(a, a + 1, b);
        AddTriangle(a + 1, b + 1, b);
    }
}

namespace contour {

int ArcSegments(float radiusPixels, float degrees) {
    constexpr float kTolerance = 0.5f;
    int least = degrees >= 360 ? 8 : 2;
    if (radiusPixels <= kTolerance) return least;
    float step = 2 * std::acos(1 - kTolerance / radiusPixels) * mathf::Rad2Deg;
    return std::clamp(static_cast<int>(std::ceil(degrees / step)), least, 128);
}

std::vector<Vec2> Rectangle(Vec2 h) { return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}; }

std::vector<Vec2> RoundedRectangle(Vec2 h, float radius, int segmentsPerCorner) {
    float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (r <= 0 || segmentsPerCorner < 1) return Rectangle(h);
    const Vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(4 * (segmentsPerCorner + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int s = 0; s <= segmentsPerCorner; ++s) {
            float a = (start + 90.0f * static_cast<float>(s) / static_cast<float>(segmentsPerCorner)) * mathf::Deg2Rad;
            out.push_back(centres[corner] + Vec2{std::cos(a) * r, std::sin(a) * r});
        }
    }
    return out;
}

std::vector<Vec2> Ellipse(Vec2 radii, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2 * mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return out;
}

std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& convex, Vec2 through, Vec2 normal) {
    std::vector<Vec2> out;
    std::size_t n = convex.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = convex[i], b = convex[(i + 1) % n];
        float da = Vec2::Dot(a - through, normal), db = Vec2::Dot(b - through, normal);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

float SignedArea2(const std::vector<Vec2>& points) {
    float sum = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace contour
}  // namespace engine
