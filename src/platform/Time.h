#pragma once
// The time service. Clocks are kept in double so waits wake on the frame they should.
#include <ctime>

namespace fps {

struct Time {
    /// Global time scale, from 0 to kMaxTimeScale (0 stops scaled time, real waits go on).
    float timeScale = 1.0f;
    /// Scaled frame time of the current frame.
    float deltaTime = 0.0f;
    /// Real frame time of the current frame (capped at 1/3 s).
    float unscaledDeltaTime = 0.0f;
    /// Scaled game time since start.
    double time = 0.0;
    /// Real time since start.
    double realtimeSinceStartup = 0.0;
    /// Length of one physics step; writable (slow motion shortens it).
    float fixedDeltaTime = 0.02f;
    /// Frames stepped so far.
    long frameCount = 0;
    /// Today as a day number (days since 1970-01-01 in local time), read from the system clock at
    /// start; scripts and tests set it. The only wall-clock value the game sees (daily rewards).
    int calendarDay = systemCalendarDay();

    /// The local date of the system clock as a day number.
    static int systemCalendarDay() {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Days from civil (H. Hinnant): proleptic Gregorian date to days since the epoch.
        int y = local.tm_year + 1900 - (local.tm_mon < 2);
        int era = (y >= 0 ? y : y - 399) / 400;
        int yoe = y - era * 400;
        int m = local.tm_mon + 1;
        int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
        int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }

    static constexpr float kMaxRealDelta = 1.0f / 3.0f;
    /// The fastest time a writer may ask for: beyond it a frame's scaled time would outrun every
    /// wait and the clocks would leave the range the timer wheel counts in.
    static constexpr float kMaxTimeScale = 100.0f;
    /// Tolerance when comparing clocks against due times: sums of 1/60 land a hair short of 1.0.
    static constexpr double kEpsilon = 1e-7;
};

}  // namespace fps
