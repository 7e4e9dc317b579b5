/*
 * Ties component names, given as strings, to the C++ classes that implement them. One call fills
 * the registry it is handed: the components listed here go in first, then
 * registerMachineControllers adds the machines to the same registry. Nothing is kept in between,
 * so the registry holds the whole result.
 */
#include "app/game_components.h"

#include "runtime/scene_loader.h"
#include "shell/demo_panel.h"
#include "presentation/awesome_win.h"
#include "presentation/big_win.h"
#include "presentation/camera_size.h"
#include "presentation/coin_manager.h"
#include "presentation/reel_idle_light.h"
#include "presentation/reel_light_manager.h"
#include "presentation/reel_perspective.h"
#include "shell/lobby.h"
#include "shell/lobby_lights.h"
#include "shell/menu.h"
#include "shell/sound_manager.h"
#include "bonus/hourly_bonus.h"
#include "bonus/spin_wheel.h"
#include "bonus/spin_wheel_manager.h"
#include "progression/level_info.h"
#include "progression/level_lock.h"
#include "progression/level_up_pop.h"
#include "shell/rate_box.h"
#include "shell/splash.h"
#include "bonus/multi_game.h"
#include "bonus/plinko.h"
#include "machines/machine_controller.h"
#include "machines/reel_strips.h"
#include "registry/ui_manager.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "services/video_pop.h"
#include "presentation/button_hint.h"
#include "presentation/text_mirror.h"
#include "presentation/coin_shower.h"

namespace bv {

// The registry belongs to the caller and must be filled before anything looks a component up by
// name. A new component needs its header above and a line here. Each string repeats its class name
// letter for letter, but the compiler does not tie the two: renaming a class leaves its registered
// name as it was.
void registerGameComponents(ComponentRegistry& registry) {
    registry.add<demoPanel>("demoPanel");
    registry.add<reelLightManager>("reelLightManager");
    registry.add<reelIdleLight>("reelIdleLight");
    registry.add<reelStrips>("reelStrips");
    registry.add<reelPerspective>("reelPerspective");
    registry.add<bigWin>("bigWin");
    registry.add<awesomeWin>("awesomeWin");
    registry.add<buttonHint>("buttonHint");
    registry.add<textMirror>("textMirror");
    registry.add<coinShower>("coinShower");
    registry.add<coinManager>("coinManager");
    registry.add<cameraSize>("cameraSize");
    registry.add<menu>("menu");
    registry.add<soundManager>("soundManager");
    registry.add<levelInfo>("levelInfo");
    registry.add<levelUpPop>("levelUpPop");
    registry.add<levelLock>("levelLock");
    registry.add<spinWheel>("spinWheel");
    registry.add<spinWheelManager>("spinWheelManager");
    registry.add<splash>("splash");
    registry.add<rateBox>("rateBox");
    registry.add<lobby>("lobby");
    registry.add<lobbyAnim>("lobbyAnim");
    registry.add<lobbyLightScroll>("lobbyLightScroll");
    registry.add<hourlyBonus>("hourlyBonus");
    registry.add<uiManager>("uiManager");
    registry.add<multiGame>("multiGame");
    registry.add<plinko>("plinko");
    registry.add<plinkoCollider>("plinkoCollider");
    registry.add<adManager>("adManager");
    registry.add<videoPop>("videoPop");
    registry.add<leaderboardManager>("leaderboardManager");
    // These names share one registry with those above, so a component added here should not be
    // called, say, "machine3".
    registerMachineControllers(registry);  // "machine1" to "machine16"
}

}  // namespace bv
