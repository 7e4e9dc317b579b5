/*
 * Binds each component type to the string key by which a scene description names it, in one
 * function that fills the factory table it is given. The fixed types are added one by one, and the
 * machine controllers follow last through a function of their own. The code keeps no state; the
 * table passed in holds the whole result.
 */
#include "session/game_components.h"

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
#include "sound/sound_manager.h"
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
#include "presentation/paytable_page.h"
#include "presentation/reel_strips.h"
#include "registry/ui_manager.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "services/spin_rewards.h"
#include "services/video_pop.h"
#include "presentation/button_hint.h"
#include "presentation/text_mirror.h"
#include "presentation/coin_shower.h"

namespace bv {

// A new component needs its header above and one line here. The key is plain text that the
// compiler does not check against the type or the scene data, so a class can be renamed freely,
// but a changed key must also be changed in the scenes that use it.
void registerGameComponents(ComponentFactories& components) {
    components.add<DemoPanel>("demoPanel");
    components.add<ReelLightManager>("reelLightManager");
    components.add<ReelIdleLight>("reelIdleLight");
    components.add<ReelStrips>("reelStrips");
    components.add<PaytablePage>("paytablePage");
    components.add<ReelPerspective>("reelPerspective");
    components.add<BigWin>("bigWin");
    components.add<AwesomeWin>("awesomeWin");
    components.add<ButtonHint>("buttonHint");
    components.add<TextMirror>("textMirror");
    components.add<CoinShower>("coinShower");
    components.add<CoinManager>("coinManager");
    components.add<CameraSize>("cameraSize");
    components.add<Menu>("menu");
    components.add<SoundManager>("soundManager");
    components.add<LevelInfo>("levelInfo");
    components.add<LevelUpPop>("levelUpPop");
    components.add<LevelLock>("levelLock");
    components.add<SpinWheel>("spinWheel");
    components.add<SpinWheelManager>("spinWheelManager");
    components.add<Splash>("splash");
    components.add<RateBox>("rateBox");
    components.add<Lobby>("lobby");
    // No include above is named after this type or the next; both come in with another of the
    // headers, so dropping one that looks unused can break these lines.
    components.add<LobbyAnim>("lobbyAnim");
    components.add<LobbyLightScroll>("lobbyLightScroll");
    components.add<HourlyBonus>("hourlyBonus");
    components.add<UiManager>("uiManager");
    components.add<MultiGame>("multiGame");
    components.add<Plinko>("plinko");
    // The type's own name starts in lower case, so here key and class name are spelled alike.
    components.add<plinkoCollider>("plinkoCollider");
    components.add<AdManager>("adManager");
    components.add<SpinRewards>("spinRewards");
    components.add<VideoPop>("videoPop");
    components.add<LeaderboardManager>("leaderboardManager");
    registerMachineControllers(components);  // one per machine file: "machine1", ...
}

}  // namespace bv
