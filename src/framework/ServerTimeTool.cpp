#include "framework/ServerTimeTool.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Loop.hpp"
#include "engine/core/Time.hpp"

namespace {

std::int32_t RoundHalfEvenToInt32(double value) {
    double r = std::nearbyint(value);  // the default rounding mode sends halves to the even neighbour
    // Casting an out-of-range double to an integer is undefined, so the value is clamped first:
    // 3e9 gives 2147483647. The test is negated so that NaN, which fails both comparisons, lands
    // here too and gives the minimum.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
        return r > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(r);
}

std::chrono::system_clock::time_point FromUnixSeconds(double seconds) {
    auto span = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    return std::chrono::system_clock::time_point(span);
}

}  // namespace

// Without a running frame loop (tools, benchmarks) the clock stands still.
double ServerTimeTool::Now() { return engine::Loop::Running() ? engine::Time::realtimeSinceStartup() : 0.0; }

void ServerTimeTool::Set(double stss) {
    // Zero, which TimeSpan() gives for an answer without a time, is ignored. A repeated value
    // keeps the old anchor: 1000 set again five seconds later still reads 1005 instead of falling
    // back to 1000.
    if (stss > 0 && stss != serverTimeSpanSeconds) {
        serverTimeSpanSeconds = stss;
        realtimeSinceStartup = Now();
    }
}

double ServerTimeTool::realDeltaTimeSinceStartup() { return Now() - realtimeSinceStartup; }

double ServerTimeTool::ServerTimeSpanSeconds() { return serverTimeSpanSeconds + realDeltaTimeSinceStartup(); }

std::int32_t ServerTimeTool::ServerTimeSpanSecondsInt32() { return RoundHalfEvenToInt32(ServerTimeSpanSeconds()); }

void ServerTimeTool::SetLogin(double stss) {
    // Unlike Set, this takes whatever value it is given and restarts the elapsed time on each
    // call.
    serverLoginTimeSpanSeconds = stss;
    realtimeLoginSinceStartup = Now();
}

double ServerTimeTool::realDeltaLoginTimeSinceStartup() { return Now() - realtimeLoginSinceStartup; }

double ServerTimeTool::ServerLoginTimeSpanSeconds() {
    return serverLoginTimeSpanSeconds + realDeltaLoginTimeSinceStartup();
}

// A time point is zone-free; "local" is a matter of how it is displayed.
std::chrono::system_clock::time_point ServerTimeTool::TimeSpanToDateTime(double seconds) {
    return FromUnixSeconds(seconds);
}

std::chrono::system_clock::time_point ServerTimeTool::ServerTimeToLocalDateTime() {
    return FromUnixSeconds(ServerTimeSpanSeconds());
}
