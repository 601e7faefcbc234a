/*
 * Reads the broken-down local time from the C library and takes both the offset and the zone's
 * abbreviation from it, so daylight saving at the given moment is included.
 */
#include "net/wire/LocalTimeZone.hpp"

#include <cstdio>
#include <cstdlib>

std::tm LocalTimeZone::LocalTime(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return local;
}

long LocalTimeZone::UtcOffsetSeconds(std::time_t at) { return LocalTime(at).tm_gmtoff; }

std::string LocalTimeZone::DisplayName(std::time_t at) {
    std::tm local = LocalTime(at);
    long offset = local.tm_gmtoff;
    // The sign is printed separately, so the minutes are split from the absolute value: -12600
    // seconds give 210 minutes and "(UTC-03:30)".
    long minutes = std::labs(offset) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "(UTC%c%02ld:%02ld)", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    std::string name = text;
    if (local.tm_zone && *local.tm_zone) name.append(" ").append(local.tm_zone);
    return name;
}
