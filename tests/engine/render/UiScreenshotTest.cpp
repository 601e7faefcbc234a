// The UI as it comes out in a real window under Xvfb: clipping, fills,
// control states and the caret. Skips without a display.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// 1280×720 window: canvas units are pixels, y up from the bottom.
class UiScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            backend = std::make_unique<SdlBackend>(app, BackendOptions{});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        GameObject::Create("camera").AddComponent<Camera>().backgroundColor = Color::Black();
        GameObject& c = GameObject::Create("canvas");
        c.AddComponent<ui::RectTransform>();
        c.AddComponent<ui::Canvas>();
        canvas = &c.transform();
    }
    void TearDown() override {
        backend.reset();
        Input::Reset();
        Screen::SetSize(1280, 720);
    }

    GameObject& Box(const char* name, Transform& parent, Vec2 lowerLeft, Vec2 size, Color color) {
        GameObject& go = GameObject::Create(name, &parent);
        auto& rt = go.AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = lowerLeft;
        rt.sizeDelta = size;
        go.AddComponent<ui::Image>().color = color;
        return go;
    }
    // Window pixel at canvas point (x, y).
    Rgb At(int x, int y) {
        const std::uint8_t* p = frame.pixels.data() + (static_cast<std::size_t>(719 - y) * 1280 + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // The pointer is set again after each frame's window events: on a shared
    // display another program's window coming or going makes the X server
    // report its own pointer position, which would undo a single move.
    void Draw(int frames = 2) {
        frame = backend->RunFrames(frames, 1.0f / 60, [this](int) {
            if (pointer) Input::MoveMouse(*pointer);
        });
    }

    Application app;
    std::unique_ptr<SdlBackend> backend;
    Transform* canvas = nullptr;
    std::optional<Vec2> pointer;
    RgbaImage frame;
};

TEST_F(UiScreenshot, MaskClipsChildrenAndFillsCutTheImage) {
    GameObject& viewport = Box("viewport", *canvas, {100, 100}, {200, 200}, Color{0, 0, 1, 1});
    viewport.AddComponent<ui::RectMask>();
    Box("content", viewport.transform(), {-100, -100}, {400, 400}, Color{1, 0, 0, 1});
    auto* bar = Box("bar", *canvas, {600, 100}, {400, 40}, Color{0, 1, 0, 1}).GetComponent<ui::Image>();
    bar->fillMethod = ui::FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    auto* pie = Box("pie", *canvas, {600, 300}, {200, 200}, Color{1, 1, 0, 1}).GetComponent<ui::Image>();
    pie->fillMethod = ui::FillMethod::Radial360;
    pie->fillOrigin = ui::Image::kRadialTop;
    pie->fillAmount = 0.5f;  // clockwise from the top: the right half

    Draw();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(At(150, 150), (Rgb{255, 0, 0}));  // the content inside the viewport
    EXPECT_EQ(At(50, 150), (Rgb{0, 0, 0}));     // the content beyond it is clipped
    EXPECT_EQ(At(150, 350), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(650, 120), (Rgb{0, 255, 0}));  // the first quarter of the bar
    EXPECT_EQ(At(750, 120), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(750, 400), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(650, 400), (Rgb{0, 0, 0}));
}

TEST_F(UiScreenshot, ButtonsShowTheirStateAndTheFocusedFieldItsCaret) {
    GameObject& go = Box("button", *canvas, {100, 100}, {200, 80}, Color::White());
    auto& button = go.AddComponent<ui::Button>();
    button.colors.normalColor = {0.5f, 0.5f, 0.5f, 1};
    button.colors.highlightedColor = {1, 1, 1, 1};
    Draw();
    EXPECT_EQ(At(200, 140), (Rgb{128, 128, 128}));
    pointer = Vec2{200, 720 - 140};
    Draw();
    EXPECT_EQ(At(200, 140), (Rgb{255, 255, 255}));
    button.interactable = false;
    Draw();
    Rgb disabled = At(200, 140);
    EXPECT_LT(disabled.r, 128) << disabled;  // the disabled colour is dimmer and see-through

    GameObject& field = Box("field", *canvas, {400, 100}, {300, 50}, Color{0, 0, 0, 1});
    GameObject& label = GameObject::Create("text", &field.transform());
    label.AddComponent<ui::RectTransform>().Stretch();
    auto& text = label.AddComponent<ui::Text>();
    text.alignment = ui::TextAnchor::MiddleLeft;
    auto& input = field.AddComponent<ui::InputField>();
    input.textComponent = text;
    input.caretBlinkRate = 0;
    input.caretColor = Color{0, 1, 1, 1};
    input.caretWidth = 3;
    input.ActivateInputField();
    Draw();
    EXPECT_EQ(At(401, 125), (Rgb{0, 255, 255}));  // an empty field: the caret at its left edge
}

}  // namespace
