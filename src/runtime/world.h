#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/audio.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/physics.h"
#include "runtime/random.h"
#include "runtime/scheduler.h"
#include "runtime/settings_store.h"
#include "runtime/tween.h"
#include "runtime/wall_clock.h"

namespace bv {

/// The game runtime: the scene tree, the frame loop, scenes and templates by name, and the
/// services the game uses (store, log, chance, clocks, sound, input).
///
/// One frame (`step`) does, in order: input and button handlers; the physics steps that have
/// come due (and their contacts); start and update of every shown component in scene order;
/// due routines; tweens and their completions; destructions and a pending scene load.
class World {
public:
    /// Builds a scene's objects (roots) into the world.
    using SceneBuilder = std::function<void(World&)>;
    /// Builds a template's objects as a child of `parent` and returns the new object.
    using TemplateBuilder = std::function<GameObject&(World&, GameObject& parent)>;

    World(SettingsStore& store, WallClock& wallClock, AudioDevice& audio);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- time ---------------------------------------------------------------------------
    /// Run one frame lasting `realSeconds` (game time advances by that times the time scale).
    void step(double realSeconds);
    /// Run frames of `frameSeconds` until `seconds` of real time have passed.
    void advance(double seconds, double frameSeconds = 1.0 / 60.0);
    /// Run until `seconds` of game time have passed, jumping from one scheduled wake-up (a
    /// routine, the end of a tween, or a physics step while a body moves) to the next instead
    /// of running every frame. For runs that draw nothing.
    void fastForward(double seconds);
    /// Game time until the next scheduled wake-up, if any.
    [[nodiscard]] std::optional<double> nextWakeIn();
    [[nodiscard]] double time() const { return gameTime_; }
    [[nodiscard]] double realTime() const { return realTime_; }
    [[nodiscard]] double deltaTime() const { return gameDelta_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frames_; }
    /// Real seconds since the player last did something (any input but a focus lost) or the
    /// scene was built. Ambient animations (idle lights, the lobby's lights) rest once the
    /// screen has been left alone for `kUnattendedSeconds`, so a screen nobody plays on
    /// comes to a standstill and draws nothing; they take up again at the next input.
    [[nodiscard]] double secondsUnattended() const { return realTime_ - attendedAt_; }
    [[nodiscard]] bool unattended() const { return secondsUnattended() >= kUnattendedSeconds; }
    static constexpr double kUnattendedSeconds = 30;
    /// Sees every frame as it begins: its length in real seconds and the input it is about to
    /// handle (buttons still resolvable). For a recorder of sessions; one at a time, empty: none.
    using FrameWatcher = std::function<void(double realSeconds, const std::vector<InputEvent>& input)>;
    void watchFrames(FrameWatcher watcher) { frameWatcher_ = std::move(watcher); }
    void setTimeScale(double scale) { timeScale_ = scale; }
    [[nodiscard]] double timeScale() const { return timeScale_; }

    // --- objects ------------------------------------------------------------------------
    GameObject& createRoot(std::string name);
    [[nodiscard]] GameObject* resolve(ObjectHandle handle) const;
    /// Destroy the object and everything below it at the end of this frame.
    void destroy(GameObject& object);
    /// The first shown object of that name in scene order (depth first).
    [[nodiscard]] GameObject* find(std::string_view name) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// Visit every object depth first in scene order, shown or not.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    // --- scenes and templates -----------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    void registerTemplate(std::string name, TemplateBuilder builder);
    [[nodiscard]] bool hasScene(std::string_view name) const;
    [[nodiscard]] bool hasTemplate(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> sceneNames() const;
    [[nodiscard]] std::vector<std::string> templateNames() const;
    /// Load a scene at the end of the current frame (the current one is unloaded first).
    void loadScene(std::string name);
    /// Load a scene after `gameSeconds` of game time. The wait belongs to the world, not to
    /// a scene: it still ends in a load when the scene that asked for it has gone in the
    /// meantime, so of two such loads the later one decides where the player ends up. A
    /// scene that does not exist when the time comes is logged and not loaded.
    void loadSceneAfter(std::string name, double gameSeconds);
    /// Load a scene now, between frames (the driver and start-up); drops any waiting load.
    void loadSceneNow(const std::string& name);
    [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
    /// Whether a scene load will happen at the end of this frame.
    [[nodiscard]] bool sceneLoadPending() const { return pendingScene_.has_value(); }
    /// What the player comes to the next scene for, handed over by the scene that loads it
    /// (e.g. the name of the object a followed ad advertised); an empty text withdraws it.
    /// The next scene built reads it as `arrivalNote` for its whole life; later scenes get
    /// none unless handed one again.
    void handOver(std::string note) { handOver_ = std::move(note); }
    [[nodiscard]] const std::string& arrivalNote() const { return arrivalNote_; }
    /// Create a copy of a template as the last child of `parent`.
    GameObject& instantiate(std::string_view templateName, GameObject& parent);

    /// Ask the application to quit; the front end ends its loop.
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    /// Unload the current scene (onDisable and onDestroy of everything); for quitting.
    void unloadScene();

    // --- services -----------------------------------------------------------------------
    SettingsStore& store() const { return store_; }
    WallClock& wallClock() const { return wallClock_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Input& input() { return input_; }
    /// The back key went down this frame and reaches `reader`, the object of the component
    /// that reads it: no modal layer open at the press lies over it. So an open settings menu
    /// hears the key and the machine under it does not (runtime/modal_layers.h).
    [[nodiscard]] bool backKeyFor(const GameObject& reader) const;
    Physics& physics() { return physics_; }

    /// Start the object's audio source (recorded by its object name for the driver).
    void playSound(GameObject& source);
    void stopSound(GameObject& source);
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    /// The source that buttons marked `clicks` play when clicked, before their handlers run
    /// (a scene's sound player sets it; while it is absent, such buttons click silently).
    void setClickSound(ObjectHandle source) { clickSound_ = source; }
    /// Names of the sources started since the previous call.
    std::vector<std::string> takeStartedSounds();
    /// Whether started sources are noted for takeStartedSounds (on at first). A game that
    /// nobody reads them from turns it off, or the list grows with every sound played.
    void recordStartedSounds(bool on) { recordStartedSounds_ = on; }

    /// Outside services (ad network, game services, notifications, social client) by their
    /// interface type; the application provides them and keeps them alive. Null when absent.
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    [[nodiscard]] T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Game state that lives as long as the world, one object of each type, made on first
    /// use as T(World&): a decoded form of a stored key that several components share.
    template <class T>
    [[nodiscard]] T& kept() {
        std::shared_ptr<void>& slot = kept_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

    /// Screen size in pixels (the front end sets it; 1080 x 1920 otherwise).
    Vec2 screenSize{1080, 1920};
    /// Opens an address in the desktop's browser or store; set by the front end.
    std::function<void(const std::string& url)> openUrl;

    // Internal: the object table.
    ObjectHandle registerObject(GameObject& object);
    void unregisterObject(const GameObject& object);
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);
    /// The tree or a shown flag changed: the list of components to update is made anew.
    void structureChanged() { ++structureVersion_; }

private:
    void handleInput();
    void runStartsAndUpdates();
    void applyDestructions();
    void destroyNow(GameObject& object);
    void finalizeSubtree(GameObject& object);
    void buildScene(const std::string& name);
    void takeDueLaterScenes();

    SettingsStore& store_;
    WallClock& wallClock_;
    AudioDevice& audio_;
    Log log_;
    Random random_;
    Scheduler scheduler_;
    TweenManager tweens_;
    Input input_;
    Physics physics_{*this};

    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjectHandle> pendingDestroy_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::string handOver_, arrivalNote_;
    std::vector<std::pair<double, std::string>> laterScenes_;  ///< (game time due, name)
    bool quitRequested_ = false;
    bool recordStartedSounds_ = true;

    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> kept_;
    std::vector<std::string> startedSounds_;
    ObjectHandle clickSound_;
    ObjectHandle backLayer_;  ///< the modal layer in front when the back key went down
    float masterVolume_ = 1;

    // Components on shown objects in scene order, kept while the tree stays the same.
    // Components that only wait for their start, or have nothing to update, are left out.
    std::vector<Component*> shownComponents_;
    std::uint64_t structureVersion_ = 1, listVersion_ = 0;
    bool updatesDropped_ = false;  ///< an update found nothing to do: drop it from the list

    double gameTime_ = 0, realTime_ = 0, gameDelta_ = 0, timeScale_ = 1;
    double attendedAt_ = 0;  ///< real time of the last input or scene build
    std::uint64_t frames_ = 0;
    FrameWatcher frameWatcher_;
};

// Inline: every reference held across frames resolves through it, many times a frame.
inline GameObject* World::resolve(ObjectHandle h) const {
    if (h.isNull() || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace bv
