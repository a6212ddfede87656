#pragma once
// `@Ads` for scenario scripts: what the ad overlay shows, so a script waits for an ad to end
// (`wait-until @Ads.fullScreen == false 12`) instead of guessing its length.
namespace fps::ads {

void addScriptRoot();

}  // namespace fps::ads
