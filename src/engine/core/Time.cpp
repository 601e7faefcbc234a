// Frame times and the time scale, read from the current Application.
#include "engine/core/Time.hpp"

#include "engine/core/Application.hpp"

namespace engine {

namespace {
// Looked up on every call rather than kept, so the values follow whichever Application is current.
Application::TimeState& T() { return Application::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().Now().deltaTime; }
float Time::deltaTime(TimeClock clock) { return T().Of(clock).deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() { return T().Now().time; }
double Time::unscaledTime() { return T().unscaledTime; }
// Reads the same field as unscaledTime(), not a system clock.
double Time::realtimeSinceStartup() { return T().unscaledTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0: asking for -1 freezes scaled time.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }

}  // namespace engine

namespace engine {

void Time::HoldWorld() { ++T().worldHolds; }
void Time::ReleaseWorld() {
    // A release without a hold is ignored; a count of -1 would swallow the next HoldWorld(), which
    // would only bring it back to 0.
    if (T().worldHolds > 0) --T().worldHolds;
}
bool Time::worldWaits() { return T().worldHolds > 0; }
TimeClock Time::clock() { return T().running; }

}  // namespace engine
