#include "shell/menu.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void menu::configure(const SceneFields& fields) {
    soundOn = fields.object("soundOn");
    soundOff = fields.object("soundOff");
    notificationOn = fields.object("notificationOn");
    notificationOff = fields.object("notificationOff");
}

void menu::onEnable() {}
void menu::update() {}
Component::Operation menu::operation(std::string_view) { return {}; }
void menu::toggleSound() {}
void menu::toggleNotification() {}
void menu::removeMenu() {}
void menu::openLeaderBoard() {}

}  // namespace bv
