/*
 * Drives the settings menu from the stored switches: onEnable() reads them to choose the faces,
 * and each toggle reads its switch again, flips the faces and writes the new value back. The sound
 * toggle also sets the world's master volume. Presses come in by name through operation(), and
 * closing destroys the menu's object.
 */
#include "shell/menu.h"

#include "player/player_keys.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/leaderboard_manager.h"

namespace bv {

namespace {

/// Shows `on` and hides `off`, or the reverse.
void showFace(const ObjectRef& on, const ObjectRef& off, bool isOn) {
    setShown(on, isOn);
    setShown(off, !isOn);
}

}  // namespace

void Menu::configure(const SceneFields& fields) {
    soundOn = fields.object("soundOn");
    soundOff = fields.object("soundOff");
    notificationOn = fields.object("notificationOn");
    notificationOff = fields.object("notificationOff");
    machineSoundOn = fields.object("machineSoundOn");
    machineSoundOff = fields.object("machineSoundOff");
    // Optional in the scene, because the opener can set the reference after creating the menu.
    if (fields.has("leaderboardManager")) leaderboardManager = fields.component<bv::LeaderboardManager>("leaderboardManager");
}

void Menu::onEnable() {
    const auto& store = world().store();
    // Anything other than "on" shows the off face, which matches how toggleSound() decides its
    // direction.
    showFace(soundOn, soundOff, store.getString(keys::kSoundStatus) == keyText::kOn);
    showFace(notificationOn, notificationOff, store.getString(keys::kNotificationStatus) == keyText::kOn);
}

void Menu::update() {
    if (world().backKeyFor(gameObject())) removeMenu();
}

Component::Operation Menu::operation(std::string_view name) {
    if (name == "toggleSound") return [this](const std::string&) { toggleSound(); };
    if (name == "toggleNotification") return [this](const std::string&) { toggleNotification(); };
    if (name == "removeMenu") return [this](const std::string&) { removeMenu(); };
    if (name == "openLeaderBoard") return [this](const std::string&) { openLeaderBoard(); };
    return {};
}

// The direction is decided once from the stored value, before it is overwritten, so the faces, the
// switch and the volume agree. From "on" it shows the off face, stores the off text and sets
// volume 0.
void Menu::toggleSound() {
    auto& store = world().store();
    // Anything but "on" (a missing switch included) turns sound on.
    const bool turnOff = store.getString(keys::kSoundStatus) == keyText::kOn;
    showFace(soundOn, soundOff, !turnOff);
    // Keeps the opener's own buttons in step with the menu, but only when both faces were
    // supplied.
    if (machineSoundOn && machineSoundOff) showFace(machineSoundOn, machineSoundOff, !turnOff);
    store.setString(keys::kSoundStatus, turnOff ? keyText::kOff : keyText::kOn);
    // The stored switch alone would not change what is heard now; the volume has to be set as
    // well.
    world().setMasterVolume(turnOff ? 0.0f : 1.0f);
}

void Menu::toggleNotification() {
    auto& store = world().store();
    // Only an explicit "off" turns notifications on; anything else turns them off.
    const bool turnOn = store.getString(keys::kNotificationStatus) == keyText::kOff;
    showFace(notificationOn, notificationOff, turnOn);
    store.setString(keys::kNotificationStatus, turnOn ? keyText::kOn : keyText::kOff);
}

// This destroys the object the component itself sits on, so callers should do nothing more with
// the menu afterwards.
void Menu::removeMenu() { world().destroy(gameObject()); }

void Menu::openLeaderBoard() {
    if (auto* board = leaderboardManager.get()) board->showLeaderBoard();
}

}  // namespace bv
