#pragma once

namespace fps::kits::dailyrewards {

/// Registers the daily-rewards calendar with the reflection registry.
void registerComponents();

}  // namespace fps::kits::dailyrewards
