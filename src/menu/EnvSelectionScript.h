#pragma once
// The environment screen of team matches: the player picks an environment whose entry fee the
// balance covers; the hub's play charges the fee, and the coin label counts it down.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class EnvSelectionScript : public Component {
    FPS_COMPONENT(EnvSelectionScript)
public:
    /// The largest entry fee a scene may set.
    static constexpr int kMaxFee = 2000000;

    std::vector<Ref<Image>> isSelectedImg;
    std::vector<Ref<SceneObject>> btnBorder;
    std::vector<SpriteRef> isSelectedOrNot;
    std::vector<int> envAmount;
    Ref<SceneObject> notEnoughCoins;
    int playAmount = 0;
    Ref<Label> coinText;
    /// Whether the way to the lobby takes the fee (off: the balance must hold it, nothing is taken;
    /// a menu without a playable team match switches it off).
    bool chargesFee = true;

    void BtnOnEnvClick(int envID);
    /// Charges `playAmount`; refused (the not-enough-coins message shows, nothing is charged) when
    /// the balance does not hold it. Returns whether the player may go on (charged, or the fee
    /// covered while chargesFee is off).
    bool AmountTDMReduct();
    /// Marks environment `envID` as chosen and takes its fee, without a sound or a balance test.
    void selectEnvironment(int envID);

private:
    bool validEnvironment(int envID) const;
};

}  // namespace fps
