#include "menu/ProfileScreenHandler.h"

#include "menu/MMHandler.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(ProfileScreenHandler)

// Data keys: playerNameIF (the name field), PlayerNameTag (the hub's name label), IFLengthCounter,
// avatarScreen and profileScreen (the two panels), isSelectedPlayerIcon (one mark per avatar, in
// the order of MMHandler.playerIcons).
void ProfileScreenHandler::reflect(ClassBuilder<ProfileScreenHandler>& c) {
    using P = ProfileScreenHandler;
    c.field("playerNameIF", &P::playerNameIF)
        .field("PlayerNameTag", &P::PlayerNameTag)
        .field("IFLengthCounter", &P::IFLengthCounter)
        .field("avatarScreen", &P::avatarScreen)
        .field("profileScreen", &P::profileScreen)
        .field("isSelectedPlayerIcon", &P::isSelectedPlayerIcon);
    c.op("OnBtnPlayerIconClick", &P::OnBtnPlayerIconClick)
        .op("OnBtnMainPlayerIconClick", &P::OnBtnMainPlayerIconClick)
        .op("OnBtnPlayerIconSureClick", &P::OnBtnPlayerIconSureClick)
        .op("UpdateTextLength", &P::UpdateTextLength);
}

void ProfileScreenHandler::onActivated() {
    OnBtnPlayerIconClick(store().getInt("playerIconID"));
    if (playerNameIF && PlayerNameTag) playerNameIF->setText(PlayerNameTag->text);
}

void ProfileScreenHandler::onDeactivated() {
    std::string name = playerNameIF ? playerNameIF->text() : std::string();
    if (PlayerNameTag) PlayerNameTag->text = name;
    if (avatarScreen) avatarScreen->setActive(false);
    if (profileScreen) profileScreen->setActive(true);
    // Saved as typed, even empty.
    store().setString("PlayerName", name);
    if (MMHandler* hub = MMHandler::instance.get()) hub->SetPlayerMIcon();
}

void ProfileScreenHandler::OnBtnPlayerIconClick(int iconID) {
    if (iconID < 0 || size_t(iconID) >= isSelectedPlayerIcon.size()) {
        // A damaged "playerIconID" or a miswired button: the marks stay, the key is not written.
        logError(describe() + ": avatar " + std::to_string(iconID) + " is outside the " +
                 std::to_string(isSelectedPlayerIcon.size()) + " avatars");
        return;
    }
    for (auto& mark : isSelectedPlayerIcon)
        if (mark) mark->setActive(false);
    store().setInt("playerIconID", iconID);
    if (isSelectedPlayerIcon[size_t(iconID)]) isSelectedPlayerIcon[size_t(iconID)]->setActive(true);
}

void ProfileScreenHandler::OnBtnMainPlayerIconClick() {
    if (avatarScreen) avatarScreen->setActive(true);
    if (profileScreen) profileScreen->setActive(false);
}

void ProfileScreenHandler::OnBtnPlayerIconSureClick() {
    if (avatarScreen) avatarScreen->setActive(false);
    if (profileScreen) profileScreen->setActive(true);
    if (MMHandler* hub = MMHandler::instance.get()) hub->SetPlayerMIcon();
}

void ProfileScreenHandler::UpdateTextLength() {
    if (!playerNameIF || playerNameIF->text().empty() || !IFLengthCounter) return;
    // Characters, not bytes: "Zoë" is three.
    size_t length = InputField::characters(playerNameIF->text()).size();
    IFLengthCounter->text = std::to_string(length) + "/" + std::to_string(kNameLimit);
}

}  // namespace fps
