#pragma once
// A gate polled every frame that opens at most once per interval of game
// time (scaled: it stands still while the game is paused). The schedule
// restarts at each opening, so a late poll shifts every later one.
class IntervalTime {
public:
    explicit IntervalTime(float _interval);
    IntervalTime(float start_interval, float _interval);

    float interval = 0;
    double nextTime = 0;

    // True once the interval has passed since the last true answer (or the
    // start delay since creation); the next interval starts now.
    bool IsNextTime();
    // The next query answers true whatever the time.
    void ForceNextTime() { nextTime = 0; }
};
