/*
 * Checks the geometry the image mesher makes for fills and for rounded or circular outlines,
 * without drawing anything. Fill cases run through a parameterised fixture: each sets up an image,
 * lets the mesher write convex pieces into a scratch room, and compares their summed area and
 * bounds with worked values. Area shows gaps and overlaps, bounds show a part lying on the wrong
 * side, so both are needed. A separate test passes one room through several fills in a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/detail/ImageMesher.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/Image.hpp"

using namespace engine;

namespace {

// SignedArea2 gives twice the area with a sign for the winding, hence the abs and the halving.
// Pieces that overlap are counted twice, so an overlap raises the sum.
float Area(const ConvexPieces& pieces) {
    float sum = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) sum += std::abs(contour::SignedArea2(pieces[i])) / 2;
    return sum;
}

// The slack of 1e-3 absorbs float rounding on the border. An empty list passes, so callers also
// need an area check.
bool AllInside(std::span<const Vec2> points, Rect r) {
    for (Vec2 p : points)
        if (p.x < r.x - 1e-3f || p.x > r.x + r.w + 1e-3f || p.y < r.y - 1e-3f || p.y > r.y + r.h + 1e-3f) return false;
    return true;
}

bool AllInside(const ConvexPieces& pieces, Rect r) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!AllInside(pieces[i], r)) return false;
    return true;
}

struct FillCase {
    const char* what;
    ui::FillMethod method;
    // Read according to the method: kOriginLeft and its kin for straight fills, kRadialTop and its
    // kin for radial ones.
    int origin;
    bool clockwise;
    float amount;
    Rect visible;  // where the filled part must lie, within the 200×100 image centred on its pivot
    float area;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {
protected:
    Application app;
};

TEST_P(ImageFill, DrawsThePartTheFillAmountLeaves) {
    const FillCase& c = GetParam();
    auto& image = GameObject::Create("bar").AddComponent<ui::Image>();
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    Mesh::Scratch room;
    ImageMesher::FilledPieces(image, Rect{-100, -50, 200, 100}, 200, room);
    EXPECT_NEAR(Area(room.pieces), c.area, 1.0f) << c.what;
    EXPECT_TRUE(AllInside(room.pieces, c.visible)) << c.what;
}

// The painter keeps one room for every image it draws: what an image left
// there must not show in the next one.
TEST(ImageFillRoom, ReusedRoomHoldsOnlyTheLastImage) {
    Application app;
    auto& image = GameObject::Create("bar").AddComponent<ui::Image>();
    Mesh::Scratch room;
    image.fillMethod = ui::FillMethod::Radial360;
    image.fillAmount = 0.75f;
    ImageMesher::FilledPieces(image, Rect{-100, -50, 200, 100}, 200, room);
    // Several pieces must be there first, or the single piece expected next would not prove that
    // the old ones went.
    ASSERT_EQ(room.pieces.size(), 3u);
    image.fillMethod = ui::FillMethod::Horizontal;
    image.fillOrigin = ui::Image::kOriginLeft;
    image.fillAmount = 0.25f;
    ImageMesher::FilledPieces(image, Rect{-100, -50, 200, 100}, 200, room);
    ASSERT_EQ(room.pieces.size(), 1u);
    EXPECT_NEAR(Area(room.pieces), 5000, 1.0f);
    EXPECT_TRUE(AllInside(room.pieces, {-100, -50, 50, 100}));
    // Nothing is left to draw here, yet the piece from the fill before must still be cleared.
    image.fillAmount = 0;
    ImageMesher::FilledPieces(image, Rect{-100, -50, 200, 100}, 200, room);
    EXPECT_EQ(room.pieces.size(), 0u);
}

// Y points up: a tenth from the top of a height of 100 is the strip from y 40 to 50, 200 × 10 =
// 2000. Three quarters touch all four sides, so there only the area, 15000 of 20000, tells the
// fill from a full one.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{"no fill", ui::FillMethod::None, 0, true, 0.3f, {-100, -50, 200, 100}, 20000},
        FillCase{"a quarter from the left", ui::FillMethod::Horizontal, ui::Image::kOriginLeft, true, 0.25f,
                 {-100, -50, 50, 100}, 5000},
        FillCase{"a quarter from the right", ui::FillMethod::Horizontal, ui::Image::kOriginRight, true, 0.25f,
                 {50, -50, 50, 100}, 5000},
        FillCase{"beyond full is full", ui::FillMethod::Horizontal, 0, true, 7, {-100, -50, 200, 100}, 20000},
        FillCase{"a tenth from the top", ui::FillMethod::Vertical, ui::Image::kOriginTop, true, 0.1f,
                 {-100, 40, 200, 10}, 2000},
        FillCase{"radial half, clockwise from the top: the right half", ui::FillMethod::Radial360,
                 ui::Image::kRadialTop, true, 0.5f, {0, -50, 100, 100}, 10000},
        FillCase{"radial half, counter-clockwise from the top: the left half", ui::FillMethod::Radial360,
                 ui::Image::kRadialTop, false, 0.5f, {-100, -50, 100, 100}, 10000},
        FillCase{"radial quarter, clockwise from the bottom: the lower-left corner", ui::FillMethod::Radial360,
                 ui::Image::kRadialBottom, true, 0.25f, {-100, -50, 100, 50}, 5000},
        FillCase{"radial three quarters", ui::FillMethod::Radial360, ui::Image::kRadialRight, true, 0.75f,
                 {-100, -50, 200, 100}, 15000},
        FillCase{"empty", ui::FillMethod::Radial360, 0, true, 0, {0, 0, 0, 0}, 0}));

TEST(ImageContour, RoundedAndCircularShapesStayInTheirRectangle) {
    Application app;
    auto& image = GameObject::Create("button").AddComponent<ui::Image>();
    Rect r{10, 20, 120, 40};
    for (ui::ImageShape shape : {ui::ImageShape::RoundedRectangle, ui::ImageShape::Circle}) {
        image.shape = shape;
        std::vector<Vec2> contour;
        ImageMesher::Contour(image, r, 120, contour);
        EXPECT_TRUE(AllInside(contour, r));
        // The local vector does not hide the namespace, as a name before :: is looked up among
        // namespaces and types only.
        float area = std::abs(contour::SignedArea2(contour)) / 2;
        // A plain rectangle, 4800 here, would fail: the corners must really be cut.
        EXPECT_LT(area, r.w * r.h);
        // The ellipse has half axes 60 and 20, about 3770 in area, and 3.1 in place of pi leaves
        // room for its straight segments. The rounded rectangle may lose 64 at each corner, so it
        // must exceed 4544.
        EXPECT_GT(area, shape == ui::ImageShape::Circle ? 3.1f * 60 * 20 : r.w * r.h - 4 * 64);
    }
}

}  // namespace
