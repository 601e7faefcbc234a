#pragma once
// A headless frame loop with the local ads SDK installed. After every frame
// it waits until the SDK's thread has delivered what the frame reported, so
// a handler that posts back to the loop runs in the very next frame and runs
// are repeatable.
#include <cmath>
#include <functional>

#include "engine/ads/MobileAds.hpp"
#include "engine/ads/LocalAdsSdk.hpp"
#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"

class AdsTestLoop {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit AdsTestLoop(engine::ads::LocalAdsConfig config = {})
        : sdk(app.GetSystem<engine::ads::MobileAds>().Install<engine::ads::LocalAdsSdk>(config)) {
        engine::Input::Reset();
    }
    ~AdsTestLoop() { engine::Input::Reset(); }

    engine::Application app;
    engine::ads::LocalAdsSdk& sdk;

    void Frame() {
        app.Step(kFrame);
        sdk.WaitForDeliveries();
    }
    void RunFor(float seconds) {
        for (int i = static_cast<int>(std::ceil(seconds / kFrame)); i > 0; --i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10) {
        for (float t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Press and release of the left button over a window point, as a player does.
    void Click(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        Frame();
        engine::Input::PressMouse(0);
        Frame();
        engine::Input::ReleaseMouse(0);
        Frame();
    }
    static engine::Vec2 CentreOf(const engine::Component& element) {
        return element.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }
};
