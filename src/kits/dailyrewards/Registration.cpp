#include "kits/dailyrewards/Registration.h"

#include "kits/dailyrewards/DailyRewardsCalendar.h"

namespace fps::kits::dailyrewards {

void registerComponents() { DailyRewardsCalendar::staticClass(); }

}  // namespace fps::kits::dailyrewards
