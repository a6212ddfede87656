/*
 * Adds coins to the saved balance; 2147483000 plus 2000 is held at 2147483647 instead of wrapping.
 */
#include "ads/CoinBank.h"

#include <algorithm>
#include <climits>

#include "platform/ProgressStore.h"

namespace fps {

void bankCoins(ProgressStore& store, int amount) {
    std::int64_t sum = std::int64_t(store.getInt("haveCoins")) + amount;
    store.setInt("haveCoins", int(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

}  // namespace fps
