/*
 * Runs the game frame by frame and owns the object trees, the scenes and the clocks. Each step
 * moves the clocks, then handles input, physics, starts and updates, routines and tweens, in that
 * order. Changes that would pull objects from under those passes wait: destroy and loadScene only
 * note a request, and the step carries it out at its end. Objects are referred to by handles of
 * slot and generation, so a handle kept after its object has gone can be told from one to the
 * slot's next user. Outside real-time play, advance cuts a span into equal frames and fastForward
 * jumps from one wake time to the next.
 */
#include "runtime/world.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/component.h"
#include "runtime/modal_layers.h"
#include "runtime/time_tolerance.h"

namespace bv {

namespace {
constexpr double kTimeEpsilon = 1e-9;

// A parent's components come before its children's, which fixes the order of starts, updates and
// focus calls. A hidden object cuts off its whole subtree.
void collectComponents(GameObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) out.push_back(c.get());
    for (auto& child : o.children()) collectComponents(*child, out);
}

/// Of those, the ones a frame still has to start or update.
bool framed(const Component& c) { return !c.started() || c.updatesEachFrame(); }

// Hidden objects are visited too, unlike in findShown. The walk runs over the live child lists, so
// fn must not add or remove objects.
void visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (auto& child : o.children()) visit(*child, fn);
}

// Depth first: with duplicate names the first match in tree order wins, and nothing below a hidden
// object is found.
GameObject* findShown(GameObject& o, std::string_view name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& child : o.children())
        if (auto* found = findShown(*child, name)) return found;
    return nullptr;
}
}  // namespace

World::World(SettingsStore& store, WallClock& wallClock, AudioDevice& audio)
    : store_(store), wallClock_(wallClock), audio_(audio), tweens_(*this) {}

// The scheduler and the tween manager are members, so they are still alive while this body runs.
World::~World() {
    // Objects go before the scheduler and the tween manager that may refer to them.
    roots_.clear();
}

// --- object table ----------------------------------------------------------------------

ObjectHandle World::registerObject(GameObject& object) {
    std::uint32_t index;
    // A freed slot is reused with the generation that unregisterObject has already raised; a new
    // slot starts at 1.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = &object;
    structureChanged();
    return {index, slots_[index].generation};
}

void World::unregisterObject(const GameObject& object) {
    const auto h = object.handle();
    // A generation that no longer matches means the slot was already released. Going on would put
    // it on the free list twice and give two objects the same slot.
    if (h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
    slots_[h.index].object = nullptr;
    structureChanged();
    ++slots_[h.index].generation;
    // Generation 0 is skipped when the counter wraps, so no slot ever carries it.
    if (slots_[h.index].generation == 0) slots_[h.index].generation = 1;
    freeSlots_.push_back(h.index);
}

GameObject& World::createRoot(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *roots_.back();
}

void World::destroy(GameObject& object) {
    // The flag keeps a second call from queueing the object again. The object stays alive and
    // usable until applyDestructions runs.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingDestroy_.push_back(object.handle());
}

GameObject* World::find(std::string_view name) const {
    for (auto& r : roots_)
        if (auto* found = findShown(*r, name)) return found;
    return nullptr;
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    for (auto& r : roots_) visit(*r, fn);
}

bool World::backKeyFor(const GameObject& reader) const {
    if (!input_.backKeyDown()) return false;
    const GameObject* layer = resolve(backLayer_);
    return !layer || !liesUnder(*this, reader, *layer);
}

void World::componentEnabled(Component& c) { c.onEnable(); }

void World::componentDisabled(Component& c) {
    // A routine does not outlive its owner's shown state.
    c.stopAllRoutines();
    c.onDisable();
}

// --- frames ----------------------------------------------------------------------------

void World::step(double realSeconds) {
    // The watcher gets the queue before handleInput empties it, so it sees the input this frame
    // will act on.
    if (frameWatcher_) frameWatcher_(realSeconds, input_.queue_);
    ++frames_;
    gameDelta_ = realSeconds * timeScale_;
    gameTime_ += gameDelta_;
    realTime_ += realSeconds;
    wallClock_.advance(realSeconds);
    // Set before input is handled, so that handlers and updates find the scheduler at the same
    // times as gameTime_ and realTime_.
    scheduler_.setNow(gameTime_, realTime_);

    handleInput();
    physics_.advance(gameDelta_);
    runStartsAndUpdates();
    scheduler_.resumeDue();
    tweens_.advance(gameTime_);
    applyDestructions();
    takeDueLaterScenes();
    if (pendingScene_) {
        // The name is taken out before the build, so a loadScene call made by the scene's builder
        // is kept for the next step instead of being cleared here.
        auto name = std::move(*pendingScene_);
        pendingScene_.reset();
        buildScene(name);
    }
    // A back press lasts for one frame; a reader that did not ask for it by now has missed it.
    input_.backDown_ = false;
    backLayer_ = {};
}

void World::handleInput() {
    std::vector<InputEvent> events;
    // Input that a handler queues lands in the emptied queue and waits for the next frame, so this
    // loop always ends.
    events.swap(input_.queue_);
    for (const auto& e : events) {
        if (e.kind != InputEvent::Kind::FocusLost) attendedAt_ = realTime_;
        switch (e.kind) {
            case InputEvent::Kind::Press: {
                GameObject* o = resolve(e.button);
                Button* b = o ? o->button() : nullptr;
                if (!b || !o->activeInHierarchy() || !b->interactable) break;
                b->pressed = true;
                auto handlers = b->onPress;  // a handler may change the button
                for (auto& h : handlers) h();
                break;
            }
            case InputEvent::Kind::Release: {
                GameObject* o = resolve(e.button);
                Button* b = o ? o->button() : nullptr;
                if (!b || !b->pressed) break;
                // Cleared before the checks below, so a button hidden or disabled while held does
                // not stay pressed. Such a button runs neither release nor cancel handlers.
                b->pressed = false;
                if (!o->activeInHierarchy() || !b->interactable) break;
                if (!e.over) {
                    const auto cancel = b->onCancel;  // a handler may change the button
                    for (const auto& h : cancel) h();
                    break;
                }
                if (b->clicks)
                    if (GameObject* sound = resolve(clickSound_)) playSound(*sound);
                b->runReleaseAndClick();
                break;
            }
            case InputEvent::Kind::Back:
                if (!input_.offerBack()) {
                    input_.backDown_ = true;
                    // The layer in front at the press decides who hears it, whatever the
                    // readers' updates open or close before the last of them reads it.
                    const GameObject* layer = frontModal(*this);
                    backLayer_ = layer ? layer->handle() : ObjectHandle{};
                }
                break;
            case InputEvent::Kind::FocusLost:
            case InputEvent::Kind::FocusGained: {
                const bool focused = e.kind == InputEvent::Kind::FocusGained;
                // Collected first because a focus handler may show, hide or add objects. Each
                // component is checked again before its call, as an earlier one may have hidden
                // it.
                std::vector<Component*> all;
                for (auto& r : roots_) collectComponents(*r, all);
                for (auto* c : all)
                    if (c->gameObject().activeInHierarchy()) c->onApplicationFocus(focused);
                break;
            }
        }
    }
}

void World::runStartsAndUpdates() {
    const bool rebuilt = listVersion_ != structureVersion_;
    if (rebuilt) {
        shownComponents_.clear();
        for (auto& r : roots_) collectComponents(*r, shownComponents_);
        // Noted before any start or update runs, so a change made during this pass leaves the
        // versions unequal and the next frame rebuilds the list.
        listVersion_ = structureVersion_;
    }
    if (rebuilt || updatesDropped_) {
        std::erase_if(shownComponents_, [](const Component* c) { return !framed(*c); });
        updatesDropped_ = false;
    }
    // Objects made during this pass wait for the next frame; objects hidden during it are
    // skipped (the list is only re-checked once something changed).
    const auto& all = shownComponents_;
    const std::uint64_t version = listVersion_;
    auto shown = [&](Component* c) { return structureVersion_ == version || c->gameObject().activeInHierarchy(); };
    // Starts have a pass of their own, so an update can rely on the other shown components of the
    // list having started. The flag is set before the call, so start runs once.
    for (auto* c : all) {
        if (c->started_ || !shown(c)) continue;
        c->started_ = true;
        c->start();
    }
    for (auto* c : all)
        if (c->started_ && c->updates_ && shown(c)) {
            c->update();
            if (!c->updates_) updatesDropped_ = true;  // the base update: leave it out from now on
        }
}

void World::finalizeSubtree(GameObject& o) {
    // A loop would sound on after its source is gone (a scene left mid-spin); a clip that
    // plays once is left to end by itself.
    if (const AudioSource* a = o.audio(); a && a->loop && a->playing) audio_.stop(o.handle());
    const bool active = o.activeInHierarchy();
    for (auto& c : o.components()) {
        if (active) componentDisabled(*c);
        // Also needed for a hidden object, where componentDisabled was not called, and for
        // routines that onDisable has just started.
        c->stopAllRoutines();
        c->onDestroy();
    }
    for (auto& child : o.children()) finalizeSubtree(*child);
}

void World::destroyNow(GameObject& o) {
    // The callbacks run for the whole subtree while it is still intact. The erase below then frees
    // the object with its children, so o must not be used after it.
    finalizeSubtree(o);
    auto& siblings = o.parent() ? o.parent()->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
    if (it != siblings.end()) siblings.erase(it);
}

void World::applyDestructions() {
    if (pendingDestroy_.empty()) return;
    // An onDestroy handler may destroy more objects; these form a new batch, and the loop goes on
    // until none is left. Handles are resolved one by one, since an object may already have gone
    // with its parent.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto h : batch)
            if (GameObject* o = resolve(h)) destroyNow(*o);
    }
    tweens_.dropOrphans();
}

// --- time ------------------------------------------------------------------------------

void World::advance(double seconds, double frameSeconds) {
    double done = 0;
    // The epsilon absorbs rounding: for 0.3 s in frames of 0.1 s the third sum is slightly above
    // 0.3 and would otherwise be refused. frameSeconds must be above 0 for the loop to end.
    while (done + frameSeconds <= seconds + kTimeEpsilon) {
        step(frameSeconds);
        done += frameSeconds;
    }
    // The rest makes a shorter frame: 1 s in frames of 0.3 s gives three full steps and one of 0.1
    // s.
    if (seconds - done > kTimeEpsilon) step(seconds - done);
}

std::optional<double> World::nextWakeIn() {
    std::optional<double> best;
    auto consider = [&](std::optional<double> at) {
        if (at && (!best || *at < *best)) best = at;
    };
    if (auto g = scheduler_.nextWake(TimeKind::Game)) consider(*g - gameTime_);
    // The result is in game seconds, so a real wait is scaled: 4 real seconds at a time scale of
    // 0.5 count as 2, which fastForward divides back into a step of 4.
    if (auto r = scheduler_.nextWake(TimeKind::Real)) consider((*r - realTime_) * timeScale_);
    if (auto t = tweens_.nextEnd()) consider(*t - gameTime_);
    for (const auto& later : laterScenes_) consider(later.first - gameTime_);
    consider(physics_.nextStepIn());
    // Something already overdue asks for a step at once, never for one back in time.
    if (best && *best < 0) best = 0.0;
    return best;
}

void World::fastForward(double seconds) {
    const double target = gameTime_ + seconds;
    int idleSteps = 0;
    const double tolerance = timeTolerance(target);
    while (gameTime_ < target - tolerance && !quitRequested_) {
        auto wake = nextWakeIn();
        double dt = wake ? *wake : target - gameTime_;
        dt = std::min(dt, target - gameTime_);
        // Something that keeps waking at the same instant must not stall the run.
        if (dt <= tolerance && ++idleSteps > 1000) dt = 1.0 / 60.0;
        if (dt > tolerance) idleSteps = 0;
        step(dt / timeScale_);
    }
}

// --- scenes and templates --------------------------------------------------------------

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

void World::registerTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }
bool World::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : scenes_) out.push_back(k);
    return out;
}

std::vector<std::string> World::templateNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : templates_) out.push_back(k);
    return out;
}

void World::loadScene(std::string name) {
    // An unknown name fails here, at the caller, and not at the end of the step. Of several calls
    // in one frame the last wins.
    if (!hasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\"");
    pendingScene_ = std::move(name);
}

void World::loadSceneAfter(std::string name, double gameSeconds) {
    // A negative wait counts as 0. The name is not checked until the load falls due, where an
    // unknown one is logged and the scene stays.
    laterScenes_.emplace_back(gameTime_ + std::max(0.0, gameSeconds), std::move(name));
}

void World::takeDueLaterScenes() {
    // In the order they were asked for, so the later of two due in one frame is loaded.
    for (auto it = laterScenes_.begin(); it != laterScenes_.end();) {
        if (it->first > gameTime_ + kTimeEpsilon) {
            ++it;
            continue;
        }
        // This replaces a loadScene request from the same frame, since step looks at pendingScene_
        // only afterwards.
        if (hasScene(it->second)) pendingScene_ = std::move(it->second);
        else log_.warning("no scene named \"" + it->second + "\"; staying in \"" + sceneName_ + "\"");
        it = laterScenes_.erase(it);
    }
}

void World::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\"");
    pendingScene_.reset();
    // Timed loads still waiting are dropped too, whereas a scene change made by step keeps them.
    // The old objects are gone before this returns, so it must not be called from code that
    // belongs to one of them.
    laterScenes_.clear();
    buildScene(name);
}

void World::unloadScene() {
    // destroy only queues, so roots_ does not change under this loop; applyDestructions then
    // empties it.
    for (auto& r : roots_) destroy(*r);
    applyDestructions();
    sceneName_.clear();
}

void World::buildScene(const std::string& name) {
    unloadScene();
    scheduler_.setNow(gameTime_, realTime_);
    attendedAt_ = realTime_;
    sceneName_ = name;
    // What the old scene handed over becomes this scene's note, and the slot is emptied so that
    // the scene after it does not get the same one. This comes before the builder runs, so the
    // builder can already read it.
    arrivalNote_ = std::exchange(handOver_, {});
    // The find is not checked: each caller has made sure that the scene is registered.
    scenes_.find(name)->second(*this);
}

GameObject& World::instantiate(std::string_view templateName, GameObject& parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) throw std::invalid_argument("no template named \"" + std::string(templateName) + "\"");
    return it->second(*this, parent);
}

// --- sound -----------------------------------------------------------------------------

void World::playSound(GameObject& source) {
    AudioSource* a = source.audio();
    if (!a) return;
    // finalizeSubtree reads this flag to stop a looping clip when its object goes.
    a->playing = true;
    if (recordStartedSounds_) startedSounds_.push_back(source.name());
    audio_.play(source.handle(), a->clip, a->loop, a->volume);
}

void World::stopSound(GameObject& source) {
    AudioSource* a = source.audio();
    if (!a) return;
    a->playing = false;
    audio_.stop(source.handle());
}

void World::setMasterVolume(float volume) {
    masterVolume_ = volume;
    audio_.setMasterVolume(volume);
}

// Hands the list over and leaves it empty, so each recorded start is reported once.
std::vector<std::string> World::takeStartedSounds() { return std::exchange(startedSounds_, {}); }

}  // namespace bv
