#pragma once
// Frame time, scaled and unscaled. Scaled time = unscaled time × time scale;
// a time scale of 0 freezes physics, movement and timed waits.
//
// Scaled time runs on two clocks. The world's (the game scene's objects and
// the systems) stands still while anything holds the world (HoldWorld: the
// player is paying) as it does in a pause; the interface's (objects made to
// keep time, and every object that survives scene loads) follows the time
// scale only. deltaTime(), time() and the Seconds waits of a routine read the
// clock of the object whose code runs.
#include <cstdint>

namespace engine {

enum class TimeClock : std::uint8_t { World, Interface };

class Time {
public:
    static float deltaTime();            // scaled frame time of the running code's clock
    static float deltaTime(TimeClock clock);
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

    // Holds are counted: the world runs again once every hold is released.
    static void HoldWorld();
    static void ReleaseWorld();
    static bool worldWaits();
    static TimeClock clock();  // the clock of the code running now
};

}  // namespace engine
