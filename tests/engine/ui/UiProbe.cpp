/*
 * Makes the probe's label and operations reachable by name from scenes and bindings, and holds the
 * one journal that its instances share.
 */
#include "UiProbe.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(UiProbe)

void UiProbe::reflect(ClassBuilder<UiProbe>& c) {
    c.field("label", &UiProbe::label)
        .op("Hit", &UiProbe::Hit)
        .op("TakeInt", &UiProbe::TakeInt)
        .op("TakeFloat", &UiProbe::TakeFloat)
        .op("TakeText", &UiProbe::TakeText)
        .op("TakeSlider", &UiProbe::TakeSlider)
        .op("HideSelf", &UiProbe::HideSelf);
}

std::vector<std::string>& UiProbe::journal() {
    // Lives as long as the process, so UiFixture empties it before each test.
    static std::vector<std::string> j;
    return j;
}

}  // namespace fps::test
