#pragma once
// The server clock: a server time (Unix seconds) taken at one moment of the
// engine's real-time clock, advanced by the real time elapsed since.
#include <chrono>
#include <cstdint>

class ServerTimeTool {
public:
    static inline double serverTimeSpanSeconds = 0;
    static inline double realtimeSinceStartup = 0;
    static inline double serverLoginTimeSpanSeconds = 0;
    static inline double realtimeLoginSinceStartup = 0;

    static void Set(double stss);
    static double ServerTimeSpanSeconds();
    static std::int32_t ServerTimeSpanSecondsInt32();
    static double realDeltaTimeSinceStartup();

    static void SetLogin(double stss);
    static double ServerLoginTimeSpanSeconds();
    static double realDeltaLoginTimeSinceStartup();

    // Published for the screens that show server times; none in this build does.
    static std::chrono::system_clock::time_point TimeSpanToDateTime(double seconds);
    static std::chrono::system_clock::time_point ServerTimeToLocalDateTime();

private:
    static double Now();
};
