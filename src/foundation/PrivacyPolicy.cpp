/*
 * Holds the game's content back until the player agrees to the policy, and remembers the agreement
 * under PolicyAgreed. The first frame sends a remembered agreement through the same handler as the
 * button, so revealing the content, passing on the consent and hiding the gate happen in one
 * place.
 */
#include "foundation/PrivacyPolicy.h"

#include "platform/AdPrivacyConsent.h"
#include "platform/Application.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(PrivacyPolicy)

// Data keys: Game (object), privacyPolicyUrl (address; a setting).
void PrivacyPolicy::reflect(ClassBuilder<PrivacyPolicy>& c) {
    c.field("Game", &PrivacyPolicy::Game)
        .field("privacyPolicyUrl", &PrivacyPolicy::privacyPolicyUrl)
        .op("OnClickContinueButton", &PrivacyPolicy::OnClickContinueButton)
        .op("OnClickQuitButton", &PrivacyPolicy::OnClickQuitButton)
        .op("OnClickPrivayButton", &PrivacyPolicy::OnClickPrivayButton);
}

void PrivacyPolicy::onFirstFrame() {
    if (store().getInt("PolicyAgreed") == 1) OnClickContinueButton();
}

void PrivacyPolicy::OnClickContinueButton() {
    if (Game) Game->setActive(true);
    // Runs again whenever the gate finds a saved agreement; without the service the consent goes
    // only to the log.
    if (auto* network = world().service<AdPrivacyConsent>()) network->setMetaData("gdpr", "consent", "true");
    else logInfo("Second ad network consent: gdpr.consent = true");
    store().setInt("PolicyAgreed", 1);
    gameObject().setActive(false);
}

void PrivacyPolicy::OnClickQuitButton() { world().app().quit(); }
void PrivacyPolicy::OnClickPrivayButton() { world().app().openUrl(world().app().linkAddress("privacyPolicy", privacyPolicyUrl)); }

}  // namespace fps
