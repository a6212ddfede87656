/*
 * Shows the consent dialog or skips it, depending on a saved flag. The first frame picks up the
 * dialog object and reads "IsFirstTime"; a nonzero value goes straight to the scene load,
 * otherwise the dialog waits for the "Yes" or "No" op. The two link ops open an address and leave
 * the dialog up.
 */
#include "foundation/ConsentScript.h"

#include "platform/Application.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ConsentScript)

// Data keys: nextSceneIndex (1), PrivacyPolicyLink, TermConditionsLink (addresses used when the
// settings have no "links.privacyPolicy" / "links.termsOfUse").
void ConsentScript::reflect(ClassBuilder<ConsentScript>& c) {
    c.field("nextSceneIndex", &ConsentScript::nextSceneIndex)
        .field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
        .field("TermConditionsLink", &ConsentScript::TermConditionsLink)
        .op("Yes", &ConsentScript::Yes)
        .op("No", &ConsentScript::No)
        .op("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
        .op("openTermPolicy", &ConsentScript::openTermPolicy);
}

void ConsentScript::onFirstFrame() {
    dialog = gameObject().child(0);
    // Nonzero means Yes() has already stored the agreement, despite the key's name. No() then
    // serves as the way out, since it hides the dialog and loads the scene without writing the
    // flag.
    if (store().getInt("IsFirstTime") != 0) {
        No();
        return;
    }
    if (dialog) dialog->setActive(true);
}

void ConsentScript::Yes() {
    store().setInt("IsFirstTime", 1);
    if (dialog) dialog->setActive(false);
    world().scenes().loadScene(nextSceneIndex);
}

void ConsentScript::No() {
    if (dialog) dialog->setActive(false);
    world().scenes().loadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { world().app().openUrl(world().app().linkAddress("privacyPolicy", PrivacyPolicyLink)); }
void ConsentScript::openTermPolicy() { world().app().openUrl(world().app().linkAddress("termsOfUse", TermConditionsLink)); }

}  // namespace fps
