#pragma once
// Banks coins in the saved balance, summed in 64 bits and held at the largest balance a save keeps.
#include <cstdint>

namespace fps {

class ProgressStore;

void bankCoins(ProgressStore& store, int amount);

}  // namespace fps
