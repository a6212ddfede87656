#pragma once

namespace fps::ads {

/// Every component class of the ad manager's folder.
void registerComponents();

}  // namespace fps::ads
