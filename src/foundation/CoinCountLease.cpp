#include "foundation/CoinCountLease.h"

#include <algorithm>
#include <vector>

namespace fps {

namespace {
// One entry per running count: two purchases in a row lease the same label twice.
std::vector<Ref<Label>>& leasedCoinLabels() {
    static std::vector<Ref<Label>> leased;
    return leased;
}
}  // namespace

CoinCountLease::CoinCountLease(Ref<Label> label) : label_(std::move(label)) {
    if (label_) leasedCoinLabels().push_back(label_);
    else label_ = Ref<Label>();
}

CoinCountLease::CoinCountLease(CoinCountLease&& other) noexcept : label_(other.label_) { other.label_ = Ref<Label>(); }

CoinCountLease& CoinCountLease::operator=(CoinCountLease&& other) noexcept {
    if (this != &other) {
        release();
        label_ = other.label_;
        other.label_ = Ref<Label>();
    }
    return *this;
}

CoinCountLease::~CoinCountLease() { release(); }

void CoinCountLease::release() {
    // Matched by handle, so a label destroyed mid-count still finds its entry.
    if (label_ == Ref<Label>()) return;
    auto& leased = leasedCoinLabels();
    if (auto it = std::find(leased.begin(), leased.end(), label_); it != leased.end()) leased.erase(it);
    label_ = Ref<Label>();
}

bool CoinCountLease::counting(const Label* label) {
    if (!label) return false;
    const auto& leased = leasedCoinLabels();
    return std::any_of(leased.begin(), leased.end(), [label](const Ref<Label>& r) { return r.get() == label; });
}

}  // namespace fps
