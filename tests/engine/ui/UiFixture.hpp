#pragma once
// A running application with one screen canvas, and helpers that build
// elements in canvas units (lower-left origin, y up) and drive the pointer in
// window pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ui_test {

inline void ExpectRectNear(engine::Rect actual, engine::Rect expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiTest() {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
        canvas = &MakeCanvas("Canvas");
    }
    ~UiTest() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
    }
    // Switch-off hooks (a held stick's stop, a focused field's end of edit)
    // call listeners that use the derived fixture's members: run them while
    // those still exist.
    void TearDown() override {
        for (engine::GameObject* go : app.liveObjects())
            if (!go->transform().parent()) go->SetActive(false);
    }

    engine::ui::Canvas& MakeCanvas(std::string name, int sortingOrder = 0) {
        auto& c = engine::GameObject::Create(std::move(name)).AddComponent<engine::ui::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }

    // An element whose lower-left corner sits at `position` of its parent's
    // lower-left corner (canvas units).
    engine::ui::RectTransform& Element(std::string name, engine::Component& parent, engine::Vec2 position,
                                       engine::Vec2 size) {
        auto& go = engine::GameObject::Create(std::move(name), &parent.transform());
        auto& rt = go.AddComponent<engine::ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }

    engine::ui::Image& ImageAt(std::string name, engine::Component& parent, engine::Vec2 position,
                               engine::Vec2 size) {
        return Element(std::move(name), parent, position, size).gameObject().AddComponent<engine::ui::Image>();
    }

    // Canvas units to window pixels at the default 1280×720 window.
    static engine::Vec2 Px(float x, float y) { return {x, 720 - y}; }

    void Step(int frames = 1) { app.RunFrames(frames, kFrame); }

    void PressAt(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        engine::Input::PressMouse(0);
        Step();
    }
    void MoveTo(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        Step();
    }
    void ReleaseAt(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        engine::Input::ReleaseMouse(0);
        Step();
    }
    void Click(engine::Vec2 screen) {
        PressAt(screen);
        ReleaseAt(screen);
    }

    engine::Application app;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace ui_test
