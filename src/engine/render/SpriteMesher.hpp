#pragma once
// Turns sprite and line components into screen-space triangles. The sprite's
// tint (`color`) multiplies its fill, outline and label colours.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Affine.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class SpriteRenderer;
class LineRenderer;

// A short text to draw centred on a point (sprite labels, UI texts).
struct LabelDraw {
    std::string_view text;  // the sprite's own, valid while it is drawn
    Vec2 centre;
    float pixelHeight = 0;
    Color color;
    float angleDegrees = 0;  // clockwise on screen, as SDL counts it
};

// Where a sprite lands on screen.
struct SpritePlace {
    Affine map;       // the sprite's local coordinates to window pixels
    Vec2 centre;      // of its shape, in window pixels
    float scale = 1;  // pixels per local unit, on average
    float extent = 0; // the shape's largest size, local units
};

class SpriteMesher {
public:
    // Appends the sprite's fill and outline; returns its label, if it has one.
    // Nothing is added for a sprite wholly outside the window.
    static std::optional<LabelDraw> Append(Mesh& mesh, const SpriteRenderer& sprite, const WorldView& view,
                                           Vec2 screenSize);
    static SpritePlace Place(const SpriteRenderer& sprite, const WorldView& view);
    // False when no part of the sprite, outline included, can reach the window.
    static bool Visible(const SpriteRenderer& sprite, const SpritePlace& place, Vec2 screenSize);
    // The fill and outline as triangles.
    static void AppendShape(Mesh& mesh, const SpriteRenderer& sprite, const SpritePlace& place);
    static std::optional<LabelDraw> Label(const SpriteRenderer& sprite, const SpritePlace& place);
    static void Append(Mesh& mesh, const LineRenderer& line, const WorldView& view);

    // The sprite's outline in its object's local coordinates, its edges
    // moved out by `grow` (in by a negative one; empty once nothing is left),
    // written over `out` and returned. `detail` is the shape's size on screen
    // in pixels and sets how finely curves are cut.
    static std::vector<Vec2>& LocalContour(const SpriteRenderer& sprite, float detail, float grow,
                                           std::vector<Vec2>& out);
    static Color Tinted(Color own, Color tint) { return own * tint; }
};

}  // namespace engine
