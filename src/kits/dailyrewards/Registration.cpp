/*
 * Registers the calendar's class and gives scripts a readable and writable calendarDay under the
 * "Time" root, the same value the calendar compares with its last claim.
 */
#include "kits/dailyrewards/Registration.h"

#include <climits>

#include "kits/dailyrewards/DailyRewardsCalendar.h"
#include "platform/ScriptRoots.h"
#include "platform/World.h"

namespace fps::kits::dailyrewards {

void registerComponents() {
    DailyRewardsCalendar::staticClass();
    // Scripts move "today" to try a claim on a later day: `set @Time.calendarDay 20001`.
    ScriptRoots::instance().add("Time", {"calendarDay", [](World& w) { return Value(w.time().calendarDay); },
                                         [](World& w, const Value& v) {
                                             // A value of another type or outside 0..INT_MAX is
                                             // refused and the day stays as it was. The range test
                                             // must precede the cast, which would change a larger
                                             // number.
                                             if (!v.is<std::int64_t>()) return false;
                                             std::int64_t day = *v.as<std::int64_t>();
                                             if (day < 0 || day > INT_MAX) return false;
                                             w.time().calendarDay = int(day);
                                             return true;
                                         }});
}

}  // namespace fps::kits::dailyrewards
