#include "foundation/CoinBalanceLabel.h"

#include "engine/ui/Label.h"
#include "foundation/CoinCountLease.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(CoinBalanceLabel)

// No data keys: it drives the Label on its own object.
void CoinBalanceLabel::reflect(ClassBuilder<CoinBalanceLabel>&) {}

void CoinBalanceLabel::onActivated() { refresh(); }

void CoinBalanceLabel::onFrame() { refresh(); }

bool CoinBalanceLabel::refresh() {
    Label* label = gameObject().getComponent<Label>();
    if (!label || CoinCountLease::counting(label)) return false;
    // The balance is read again only after the store has been written to; the text is rebuilt only
    // when the balance moved, and written only when the label differs (the balance moved, or
    // something else wrote it).
    if (!drawn_ || store().revision() != readAt_) {
        readAt_ = store().revision();
        const int coins = store().getInt("haveCoins");
        if (!drawn_ || coins != shown_) {
            text_ = std::to_string(coins);
            shown_ = coins;
            drawn_ = true;
        }
    }
    if (label->text == text_) return false;
    label->text = text_;
    return true;
}

}  // namespace fps
