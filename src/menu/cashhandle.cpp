#include "menu/cashhandle.h"

#include "platform/ProgressStore.h"

namespace fps {

FPS_DEFINE_COMPONENT(cashhandle)

// Data keys: Cash (the label).
void cashhandle::reflect(ClassBuilder<cashhandle>& c) { c.field("Cash", &cashhandle::Cash); }

void cashhandle::onFrame() {
    Label* label = Cash.get();
    if (!label) return;
    int coins = store().getInt("haveCoins");
    // The text is rebuilt only when the balance moved or something else wrote the label.
    if (drawn_ && coins == shown_ && label->text == std::to_string(coins)) return;
    label->text = std::to_string(coins);
    shown_ = coins;
    drawn_ = true;
}

}  // namespace fps
