// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "foundation/Registration.h"

#include "foundation/CoinBalanceLabel.h"
#include "foundation/ConsentScript.h"
#include "foundation/DontDestroyObjectScript.h"
#include "foundation/GameDataSpanerScript.h"
#include "foundation/GameSpwanerScript.h"
#include "foundation/GameplayStatistic.h"
#include "foundation/MMStats.h"
#include "foundation/PrivacyPolicy.h"
#include "foundation/StartNextScene.h"
#include "foundation/TestHandler.h"

namespace fps::foundation {

void registerComponents() {
    GameplayStatistic::staticClass();
    MMStats::staticClass();
    StartNextScene::staticClass();
    ConsentScript::staticClass();
    PrivacyPolicy::staticClass();
    DontDestroyObjectScript::staticClass();
    GameDataSpanerScript::staticClass();
    GameSpwanerScript::staticClass();
    TestHandler::staticClass();
    CoinBalanceLabel::staticClass();
}

}  // namespace fps::foundation
