// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "results/Registration.h"

#include "results/MissionCompleteHandlerScript.h"
#include "results/MissionFailedHandlerScript.h"
#include "results/TriggeringFireTutorial.h"
#include "results/TutorialHandlerScript.h"
#include "results/dance/CameraSmoothTransitionScript.h"
#include "results/dance/CutSceneStats.h"
#include "results/dance/DancePlayerHandler.h"
#include "results/dance/Env_1Level10EndDetectorScript.h"
#include "results/dance/PLayerEndDanceHandlerScript.h"
#include "results/dance/PlayerDanceManagerScript.h"
#include "results/dance/VictorySoloTagHandlerScript.h"

namespace fps::results {

void registerComponents() {
    MissionCompleteHandlerScript::staticClass();
    MissionFailedHandlerScript::staticClass();
    PLayerEndDanceHandlerScript::staticClass();
    PlayerDanceManagerScript::staticClass();
    CameraSmoothTransitionScript::staticClass();
    CutSceneStats::staticClass();
    DancePlayerHandler::staticClass();
    VictorySoloTagHandlerScript::staticClass();
    Env_1Level10EndDetectorScript::staticClass();
    TutorialHandlerScript::staticClass();
    TriggeringFireTutorial::staticClass();
}

}  // namespace fps::results
