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

void registerGameComponents(ComponentRegistry& registry) {
    registry.add<DemoPanel>("demoPanel");
    registry.add<ReelLightManager>("reelLightManager");
    registry.add<ReelIdleLight>("reelIdleLight");
    registry.add<ReelStrips>("reelStrips");
    registry.add<PaytablePage>("paytablePage");
    registry.add<ReelPerspective>("reelPerspective");
    registry.add<BigWin>("bigWin");
    registry.add<AwesomeWin>("awesomeWin");
    registry.add<ButtonHint>("buttonHint");
    registry.add<TextMirror>("textMirror");
    registry.add<CoinShower>("coinShower");
    registry.add<CoinManager>("coinManager");
    registry.add<CameraSize>("cameraSize");
    registry.add<Menu>("menu");
    registry.add<SoundManager>("soundManager");
    registry.add<LevelInfo>("levelInfo");
    registry.add<LevelUpPop>("levelUpPop");
    registry.add<LevelLock>("levelLock");
    registry.add<SpinWheel>("spinWheel");
    registry.add<SpinWheelManager>("spinWheelManager");
    registry.add<Splash>("splash");
    registry.add<RateBox>("rateBox");
    registry.add<Lobby>("lobby");
    registry.add<LobbyAnim>("lobbyAnim");
    registry.add<LobbyLightScroll>("lobbyLightScroll");
    registry.add<HourlyBonus>("hourlyBonus");
    registry.add<UiManager>("uiManager");
    registry.add<MultiGame>("multiGame");
    registry.add<Plinko>("plinko");
    registry.add<plinkoCollider>("plinkoCollider");
    registry.add<AdManager>("adManager");
    registry.add<SpinRewards>("spinRewards");
    registry.add<VideoPop>("videoPop");
    registry.add<LeaderboardManager>("leaderboardManager");
    registerMachineControllers(registry);  // one per machine file: "machine1", ...
}

}  // namespace bv
