#pragma once
// Facts about the device's local time zone at a given moment (from the C
// library's zone data, so TZ is honoured).
#include <ctime>
#include <string>

class LocalTimeZone {
public:
    static std::tm LocalTime(std::time_t at);
    // East of UTC is positive: UTC+05:30 gives 19800.
    static long UtcOffsetSeconds(std::time_t at);
    // "(UTC+05:30) IST": the offset in parentheses, then the zone's abbreviation.
    static std::string DisplayName(std::time_t at);
};
