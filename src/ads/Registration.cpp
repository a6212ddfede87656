// Every component class of this folder, known by name before the first scene is read.
#include "ads/Registration.h"

#include "ads/AdCalls.h"
#include "ads/AdScriptRoot.h"
#include "ads/NativeAd.h"
#include "ads/RewardedCashScreenScript.h"

namespace fps::ads {

void registerComponents() {
    AdCalls::staticClass();
    NativeAd::staticClass();
    RewardedCashScreenScript::staticClass();
    addScriptRoot();  // the overlay's state for scenario scripts
}

}  // namespace fps::ads
