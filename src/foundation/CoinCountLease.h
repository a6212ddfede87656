#pragma once
// Marks a coin label as driven by a running count. A count holds a lease on its label for as long
// as it runs (the lease lives in the count's routine frame, so a count stopped with its owner lets
// go too); labels that otherwise follow the saved balance leave a leased label to the count.
#include "engine/ui/Label.h"
#include "platform/Handle.h"

namespace fps {

class CoinCountLease {
public:
    CoinCountLease() = default;
    explicit CoinCountLease(Ref<Label> label);
    CoinCountLease(CoinCountLease&& other) noexcept;
    CoinCountLease& operator=(CoinCountLease&& other) noexcept;
    CoinCountLease(const CoinCountLease&) = delete;
    CoinCountLease& operator=(const CoinCountLease&) = delete;
    ~CoinCountLease();

    /// True while at least one count holds a lease on `label`.
    static bool counting(const Label* label);

private:
    void release();
    Ref<Label> label_;
};

}  // namespace fps
