#include "ads/NativeAd.h"

#include "ads/AdCalls.h"

namespace fps {

FPS_DEFINE_COMPONENT(NativeAd)

// Data keys: AdsText (object, a marker shown once an ad is in place).
void NativeAd::reflect(ClassBuilder<NativeAd>& c) { c.field("AdsText", &NativeAd::AdsText); }

void NativeAd::onFirstFrame() {
    _ads = AdCalls::instance;
    if (!_ads) return;
    _ads->RawImg = &gameObject();
    _ads->RequestNativeAd();
}

}  // namespace fps
