#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/render/ImageMesher.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/Image.hpp"

using namespace engine;

namespace {

float Area(const std::vector<ImageMesher::Polygon>& pieces) {
    float sum = 0;
    for (const auto& p : pieces) sum += std::abs(contour::SignedArea2(p)) / 2;
    return sum;
}

bool AllInside(const std::vector<ImageMesher::Polygon>& pieces, Rect r) {
    for (const auto& piece : pieces)
        for (Vec2 p : piece)
            if (p.x < r.x - 1e-3f || p.x > r.x + r.w + 1e-3f || p.y < r.y - 1e-3f || p.y > r.y + r.h + 1e-3f) return false;
    return true;
}

struct FillCase {
    const char* what;
    ui::FillMethod method;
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
    auto pieces = ImageMesher::FilledPieces(image, Rect{-100, -50, 200, 100}, 200);
    EXPECT_NEAR(Area(pieces), c.area, 1.0f) << c.what;
    EXPECT_TRUE(AllInside(pieces, c.visible)) << c.what;
}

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
        auto contour = ImageMesher::Contour(image, r, 120);
        EXPECT_TRUE(AllInside({contour}, r));
        float area = std::abs(contour::SignedArea2(contour)) / 2;
        EXPECT_LT(area, r.w * r.h);
        EXPECT_GT(area, shape == ui::ImageShape::Circle ? 3.1f * 60 * 20 : r.w * r.h - 4 * 64);
    }
}

}  // namespace
