#pragma once
// Frame time, scaled and unscaled. Scaled time = unscaled time × time scale;
// a time scale of 0 freezes physics, movement and timed waits.
namespace engine {

class Time {
public:
    static float deltaTime();            // scaled frame time
    static float unscaledDeltaTime();
    static double time();                // scaled time since start, at the start of this frame
    static double unscaledTime();
    static double realtimeSinceStartup();  // unscaled time since start, as the frame loop counts it
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static int targetFrameRate();        // 0 or less: no cap
    static void SetTargetFrameRate(int fps);
    static float fixedDeltaTime();       // the physics step
};

}  // namespace engine
