// Physics fields a file or script may not set below what the physics can use: an error naming the
// file, the line, the object and the field, and the field keeps its default.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"

namespace fps::test {
namespace {

// One scene with one component. `cls` and `fields` are pasted into the scene's JSON as they stand,
// so `fields` has to be valid JSON members; `field` names the one read back afterwards.
struct RangeCase {
    const char* name;
    const char* cls;
    const char* fields;     ///< the component's JSON after its class
    const char* error;      ///< "" when the value is taken
    const char* field;
    // For a refused row this is the component's default, such as 1.0 for a mass of -5.
    double value;           ///< the field after the load
};

class FieldRange : public PhysicsFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FieldRange, RefusesWhatTheFieldCannotHoldAndKeepsTheDefault) {
    const RangeCase& c = GetParam();
    ASSERT_TRUE(loadScene(std::string(R"({"objects": [
        {"name": "Crate", "components": [{"class": ")") + c.cls + "\", " + c.fields + "}]}]}",
                          "Ranges"));
    Component* comp = world.findObject("/Crate")->getComponent(c.cls);
    ASSERT_NE(comp, nullptr);
    Value v = comp->classInfo().field(c.field)->get(*comp);
    double d = 0;
    ASSERT_TRUE(v.toDouble(d));
    // Compared as floats, because 0.0001 kept in a float and widened again no longer equals the
    // double in the table.
    EXPECT_FLOAT_EQ(float(d), float(c.value));
    if (*c.error) {
        EXPECT_TRUE(loggedContaining(c.error)) << c.error;
        EXPECT_EQ(errorCount(), 1);
    } else {
        EXPECT_EQ(errorCount(), 0);
    }
}

// Bounds are inclusive: a mass of 0 is refused and 0.0001 taken, a direction of 3 refused and 2
// taken. The row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, FieldRange, ::testing::Values(
    RangeCase{"NegativeMass", "RigidBody", R"("mass": -5)",
              "Ranges.json:2: /Crate:RigidBody.mass: -5 does not fit float from 0.0001", "mass", 1.0},
    RangeCase{"ZeroMass", "RigidBody", R"("mass": 0)", "/Crate:RigidBody.mass: 0 does not fit float from 0.0001",
              "mass", 1.0},
    RangeCase{"LeastMass", "RigidBody", R"("mass": 0.0001)", "", "mass", 0.0001},
    RangeCase{"Mass", "RigidBody", R"("mass": 25)", "", "mass", 25.0},
    RangeCase{"FlatMover", "CharacterMover", R"("height": 0)",
              "/Crate:CharacterMover.height: 0 does not fit float from 0.02", "height", 2.0},
    RangeCase{"ThinMover", "CharacterMover", R"("radius": -1)",
              "/Crate:CharacterMover.radius: -1 does not fit float from 0.01", "radius", 0.5},
    RangeCase{"CapsuleAlongW", "CapsuleCollider", R"("direction": 3)",
              "/Crate:CapsuleCollider.direction: 3 does not fit int from 0 to 2", "direction", 1.0},
    RangeCase{"CapsuleAlongZ", "CapsuleCollider", R"("direction": 2)", "", "direction", 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, AScriptOrBindingSetsAMassBelowTheLeastOnlyToBeRefused) {
    RigidBody* rb = world.createObject("Rock")->addComponent<RigidBody>();
    const FieldInfo* mass = RigidBody::staticClass().field("mass");
    EXPECT_FALSE(mass->set(*rb, Value(-5.0)));
    // NaN is neither below nor above a bound, so a plain `value < least` check would let it
    // through.
    EXPECT_FALSE(mass->set(*rb, Value(std::nan(""))));
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(mass->set(*rb, Value(3.0)));
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(mass->type.describe(), "float from 0.0001");
}

}  // namespace
}  // namespace fps::test
