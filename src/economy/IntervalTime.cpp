/*
 * Keeps the next due time as a point on the scaled game clock, so no countdown has to be updated
 * between polls.
 */
#include "economy/IntervalTime.hpp"

#include "engine/core/Time.hpp"

IntervalTime::IntervalTime(float _interval) : IntervalTime(_interval, _interval) {}

IntervalTime::IntervalTime(float start_interval, float _interval)
    : interval(_interval), nextTime(engine::Time::time() + start_interval) {}

bool IntervalTime::IsNextTime() {
    const double now = engine::Time::time();
    // Strict comparison: a poll exactly at the due time still answers false.
    if (now <= nextTime) return false;
    nextTime = now + interval;
    return true;
}
