#pragma once
// Animation data: a clip has a length, a loop flag and events at times that call reflected
// operations on the animated object; a controller definition has parameters, states playing clips,
// and transitions on the parameters. Both come from content/animation/*.json (AnimationLibrary).
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"

namespace fps {

struct AnimationEvent {
    float time = 0.0f;
    std::string operation;  ///< sent to every component of the object that has it
    Value argument;         ///< none, a number, a string or a bool
};

struct TransformKey {
    float time = 0.0f;
    Vec3 value{0, 0, 0};  ///< a local position, or local Euler degrees
};

/// Keys for one object under the animated one: between keys positions move in a line and
/// rotations turn along the shorter arc; before the first and after the last key they hold.
struct TransformCurve {
    std::string path;                 ///< "." for the animated object itself
    /// Keys move the object from where it stood when the state began, in its own frame (a fall
    /// keeps the way the object faced), instead of setting its local pose.
    bool relative = false;
    std::vector<TransformKey> position;  ///< by time; empty leaves the position alone
    std::vector<TransformKey> rotation;  ///< by time; empty leaves the rotation alone
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;  ///< by time
    std::vector<TransformCurve> curves;
};
using ClipPtr = std::shared_ptr<const AnimationClip>;

enum class ParameterType { Bool, Int, Float, Trigger };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Bool;
    double initial = 0.0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct ConditionDef {
    int parameter = 0;  ///< index into the definition's parameters
    ConditionMode mode = ConditionMode::If;
    double threshold = 0.0;
};

struct TransitionDef {
    int from = -1;  ///< a state index, or -1 for any state
    int to = 0;
    std::vector<ConditionDef> conditions;  ///< all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< in clip lengths since the state began
    bool canTransitionToSelf = false;  ///< any-state transitions only
};

struct StateDef {
    std::string name;
    ClipPtr clip;  ///< may be empty: the state just waits
    float speed = 1.0f;
};

struct AnimatorDefinition {
    std::string name;
    std::vector<ParameterDef> parameters;
    std::vector<StateDef> states;
    int defaultState = 0;
    std::vector<TransitionDef> transitions;

    int parameterIndex(const std::string& n) const;
    int stateIndex(const std::string& n) const;
};
using AnimatorPtr = std::shared_ptr<const AnimatorDefinition>;

}  // namespace fps
