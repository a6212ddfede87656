/*
 * Test entry point that registers the components before any test runs.
 */
#include <gtest/gtest.h>

#include "platform/Reflection.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fps::registerAllComponents();
    return RUN_ALL_TESTS();
}
