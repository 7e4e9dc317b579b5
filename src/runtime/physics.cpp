#include "runtime/physics.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

namespace {

/// Layout units per metre: the engine is tuned for bodies of about 0.1 to 10 m.
constexpr float kUnitsPerMetre = 100.0f;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
/// A frame longer than this many steps (a stalled window) lets the rest of its time go.
constexpr int kMaxStepsPerAdvance = 240;
constexpr double kTimeEpsilon = 1e-9;

b2Vec2 toMetres(float x, float y) { return {x / kUnitsPerMetre, y / kUnitsPerMetre}; }

/// The shown state and world position of objects, as `activeInHierarchy()` and
/// `worldPosition()` give them, with each parent's chain walked once: a board's pegs share
/// one parent, and a sync reads every one of them. Valid while the scene is not changed.
class AncestorMemo {
public:
    [[nodiscard]] bool shown(const GameObject& o) {
        load(o.parent());
        return o.activeSelf() && shown_;
    }
    [[nodiscard]] Vec3 worldPosition(const GameObject& o) {
        load(o.parent());
        Vec3 p = o.transform().localPosition;
        for (const auto& [at, scale] : chain_)  // the same steps, in the same order, as worldPosition's
            p = {at.x + p.x * scale.x, at.y + p.y * scale.y, at.z + p.z * scale.z};
        return p;
    }

private:
    void load(const GameObject* parent) {
        if (loaded_ && parent == parent_) return;
        loaded_ = true;
        parent_ = parent;
        shown_ = !parent || parent->activeInHierarchy();
        chain_.clear();
        for (const GameObject* a = parent; a; a = a->parent()) {
            const Transform& t = a->transform();
            chain_.emplace_back(t.localPosition, t.localScale);
        }
    }
    bool loaded_ = false;
    const GameObject* parent_ = nullptr;
    bool shown_ = false;
    std::vector<std::pair<Vec3, Vec3>> chain_;
};

}  // namespace

struct Physics::Engine : b2ContactListener {
    struct Entry {
        ObjectHandle handle;
        BodyDef def;
        b2Body* body = nullptr;
        /// While the engine is held back: the body this entry would have (made, enabled, where).
        bool heldMade = false, heldEnabled = false;
        b2Vec2 heldAt{0, 0};
    };

    /// Until the first falling body is made, obstacles are not put into the engine: nothing
    /// can touch them, and a panel closed unplayed then costs no engine work at all. What
    /// would have been done to them is written down instead and done, in the same order,
    /// just before that first falling body, so the engine ends in the very state it would
    /// have had (its pools and trees included) and a drop falls the same way.
    struct HeldOp {
        enum class Kind { Make, Disable, Enable, Move, Destroy };
        Kind kind;
        ObjectHandle handle;
        b2Vec2 at{0, 0};
        BodyDef def{};
    };
    bool holding = true;
    std::vector<HeldOp> held;

    b2World world{b2Vec2(0, -kGravity / kUnitsPerMetre)};
    std::vector<Entry> entries;
    /// The object of each fixture made: a fixture's user data is its place here plus one. A
    /// handle is 64 bits and the engine's user data a pointer's width, 32 bits in the
    /// browser build, where the handle itself would lose its generation.
    std::vector<ObjectHandle> fixtureObjects;
    std::vector<std::pair<ObjectHandle, ObjectHandle>> begun;

    Engine() { world.SetContactListener(this); }
    ~Engine() override { world.SetContactListener(nullptr); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void BeginContact(b2Contact* contact) override {
        begun.emplace_back(objectOf(*contact->GetFixtureA()), objectOf(*contact->GetFixtureB()));
    }

    [[nodiscard]] ObjectHandle objectOf(b2Fixture& fixture) const {
        const std::uintptr_t key = fixture.GetUserData().pointer;
        return key > 0 && key <= fixtureObjects.size() ? fixtureObjects[key - 1] : ObjectHandle{};
    }

    b2Body* make(ObjectHandle handle, const BodyDef& def, b2Vec2 at) {
        b2BodyDef bd;
        bd.type = def.type == BodyDef::Type::Dynamic ? b2_dynamicBody : b2_staticBody;
        bd.position = at;
        bd.gravityScale = def.gravityScale;
        b2Body* body = world.CreateBody(&bd);
        b2FixtureDef fd;
        b2CircleShape circle;
        b2PolygonShape box;
        if (def.shape == BodyDef::Shape::Circle) {
            circle.m_radius = def.radius / kUnitsPerMetre;
            fd.shape = &circle;
        } else {
            const float angle = def.angle * std::numbers::pi_v<float> / 180.0f;
            box.SetAsBox(def.size.x / 2 / kUnitsPerMetre, def.size.y / 2 / kUnitsPerMetre, b2Vec2(0, 0), angle);
            fd.shape = &box;
        }
        fd.density = def.density;
        fd.friction = def.friction;
        fd.restitution = def.restitution;
        fd.isSensor = def.sensor;
        fixtureObjects.push_back(handle);
        fd.userData.pointer = fixtureObjects.size();
        body->CreateFixture(&fd);
        return body;
    }

    /// Shown again: a falling body starts over, at rest, where its object now is.
    static void enable(b2Body* body, b2Vec2 at) {
        body->SetTransform(at, 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        body->SetEnabled(true);
        body->SetAwake(true);
    }

    /// Does what was held back, in order, and hands the bodies still alive to their entries.
    void release() {
        std::vector<std::pair<ObjectHandle, b2Body*>> made;
        auto bodyOf = [&](ObjectHandle h) -> b2Body*& {
            for (auto& [handle, body] : made)
                if (handle == h) return body;
            return made.emplace_back(h, nullptr).second;
        };
        for (const auto& op : held) {
            b2Body*& body = bodyOf(op.handle);
            switch (op.kind) {
                case HeldOp::Kind::Make: body = make(op.handle, op.def, op.at); break;
                case HeldOp::Kind::Disable: body->SetEnabled(false); break;
                case HeldOp::Kind::Enable: enable(body, op.at); break;
                case HeldOp::Kind::Move: body->SetTransform(op.at, 0); break;
                case HeldOp::Kind::Destroy:
                    world.DestroyBody(body);
                    body = nullptr;
                    break;
            }
        }
        held.clear();
        holding = false;
        for (auto& e : entries) {
            if (!e.heldMade) continue;
            e.body = bodyOf(e.handle);
            e.heldMade = false;
        }
    }
};

Physics::Physics(World& world) : world_(world), engine_(std::make_unique<Engine>()) {}
Physics::~Physics() = default;

void Physics::add(GameObject& object, const BodyDef& def) {
    auto& entries = engine_->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.handle == object.handle(); });
    if (it != entries.end()) {
        if (it->body) engine_->world.DestroyBody(it->body);
        if (it->heldMade) engine_->held.push_back({Engine::HeldOp::Kind::Destroy, it->handle});
        it->body = nullptr;
        it->heldMade = false;
        it->def = def;
        return;
    }
    entries.push_back({object.handle(), def, nullptr});
}

const BodyDef* Physics::bodyOf(const GameObject& object) const {
    for (const auto& e : engine_->entries)
        if (e.handle == object.handle()) return &e.def;
    return nullptr;
}

void Physics::sync() {
    auto& entries = engine_->entries;
    if (entries.empty()) return;
    using Op = Engine::HeldOp::Kind;
    // Bodies of objects that are gone go first.
    bool removed = false;
    for (auto& e : entries) {
        if (world_.resolve(e.handle)) continue;
        if (e.body) engine_->world.DestroyBody(e.body);
        if (e.heldMade) engine_->held.push_back({Op::Destroy, e.handle});
        e.body = nullptr;
        e.heldMade = false;
        e.handle = {};
        removed = true;
    }
    if (removed) {
        std::erase_if(entries, [](const auto& e) { return e.handle.isNull(); });
        // No body left: what is built next starts from an engine in its first state, so a
        // board behaves the same whatever boards came before it.
        const bool anyHeld = std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.heldMade; });
        if (engine_->world.GetBodyCount() == 0 && !anyHeld) {
            if (engine_->holding) {
                engine_->held.clear();  // the engine itself is still in its first state
            } else {
                auto fresh = std::make_unique<Engine>();
                fresh->entries = std::move(entries);
                engine_ = std::move(fresh);
            }
            carried_ = 0;
        }
    }
    Engine& engine = *engine_;
    AncestorMemo memo;
    for (auto& e : engine.entries) {
        GameObject* o = world_.resolve(e.handle);
        const bool shown = memo.shown(*o) && !o->pendingDestroy();
        if (engine.holding && e.def.type == BodyDef::Type::Static) {
            // The same steps as below, written down instead of done.
            if (!shown) {
                if (e.heldMade && e.heldEnabled) {
                    engine.held.push_back({Op::Disable, e.handle});
                    e.heldEnabled = false;
                }
                continue;
            }
            const Vec3 at = memo.worldPosition(*o);
            const b2Vec2 p = toMetres(at.x, at.y);
            if (!e.heldMade) {
                engine.held.push_back({Op::Make, e.handle, p, e.def});
                e.heldMade = e.heldEnabled = true;
                e.heldAt = p;
            } else if (!e.heldEnabled) {
                engine.held.push_back({Op::Enable, e.handle, p});
                e.heldEnabled = true;
                e.heldAt = p;
            } else if (p.x != e.heldAt.x || p.y != e.heldAt.y) {
                engine.held.push_back({Op::Move, e.handle, p});
                e.heldAt = p;
            }
            continue;
        }
        if (!shown) {
            if (e.body && e.body->IsEnabled()) e.body->SetEnabled(false);
            continue;
        }
        const Vec3 at = memo.worldPosition(*o);
        if (!e.body) {
            // The first falling body: the obstacles held back go into the engine before it.
            if (engine.holding) engine.release();
            e.body = engine.make(e.handle, e.def, toMetres(at.x, at.y));
        } else if (!e.body->IsEnabled()) {
            Engine::enable(e.body, toMetres(at.x, at.y));
        } else if (e.def.type == BodyDef::Type::Static) {
            // An obstacle follows its object if the scene moves it.
            const b2Vec2 p = toMetres(at.x, at.y);
            if (p.x != e.body->GetPosition().x || p.y != e.body->GetPosition().y) e.body->SetTransform(p, 0);
        }
    }
}

bool Physics::anyAwake() const {
    for (const auto& e : engine_->entries)
        if (e.body && e.def.type == BodyDef::Type::Dynamic && e.body->IsEnabled() && e.body->IsAwake()) return true;
    return false;
}

void Physics::advance(double gameSeconds) {
    const bool wasMoving = anyAwake();
    sync();
    if (!anyAwake()) {
        carried_ = 0;
        return;
    }
    // A body that has just begun to move takes its first step in the next frame, not from
    // time that passed before it existed.
    if (!wasMoving) {
        carried_ = 0;
        return;
    }
    carried_ += gameSeconds;
    int taken = 0;
    while (carried_ + kTimeEpsilon >= kStep) {
        if (taken == kMaxStepsPerAdvance) {
            carried_ = 0;
            break;
        }
        // The bodies are in step with their objects: synced above for the first step, and
        // again after each step's contacts, which may move, hide or destroy objects.
        if (taken > 0) sync();
        stepOnce();
        carried_ -= kStep;
        ++taken;
        if (!anyAwake()) {
            carried_ = 0;
            break;
        }
    }
    if (carried_ < 0) carried_ = 0;
}

bool Physics::mayMove() const {
    for (const auto& e : engine_->entries) {
        if (e.def.type != BodyDef::Type::Dynamic) continue;
        if (e.body && e.body->IsEnabled() && e.body->IsAwake()) return true;
        const GameObject* o = world_.resolve(e.handle);
        if (o && o->activeInHierarchy() && !o->pendingDestroy()) return true;
    }
    return false;
}

std::optional<double> Physics::nextStepIn() {
    // With no falling body awake or shown, a sync would leave none awake: the obstacles are
    // brought up to date by the next frame's own sync.
    if (!mayMove()) return std::nullopt;
    sync();
    if (!anyAwake()) return std::nullopt;
    return std::max(0.0, kStep - carried_);
}

std::optional<ObjectHandle> Physics::foresee(const GameObject& falling,
                                             const std::function<bool(const GameObject&)>& wanted,
                                             double maxSeconds) const {
    const auto& entries = engine_->entries;
    const auto self = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.handle == falling.handle(); });
    if (self == entries.end() || self->def.type != BodyDef::Type::Dynamic || self->body) return std::nullopt;
    Engine copy;
    if (engine_->holding) {
        // The obstacles go in as the live engine will put them there: what was held back, in order.
        copy.held = engine_->held;
        copy.release();
    } else {
        for (const auto& e : entries)
            if (e.body && e.body->IsEnabled() && e.handle != falling.handle())
                copy.make(e.handle, e.def, e.body->GetPosition());
    }
    const Vec3 at = falling.worldPosition();
    const ObjectHandle body = falling.handle();
    b2Body* ball = copy.make(body, self->def, toMetres(at.x, at.y));
    const auto steps = static_cast<long>(maxSeconds / kStep);
    for (long step = 0; step < steps; ++step) {
        copy.world.Step(static_cast<float>(kStep), kVelocityIterations, kPositionIterations);
        for (auto [a, b] : std::exchange(copy.begun, {})) {
            const ObjectHandle other = a == body ? b : b == body ? a : ObjectHandle{};
            if (other.isNull()) continue;
            const GameObject* o = world_.resolve(other);
            if (o && o->activeInHierarchy() && wanted(*o)) return other;
        }
        if (!ball->IsAwake()) break;
    }
    return std::nullopt;
}

namespace {
/// A world position into the space of `a`'s children, undoing `a` and its ancestors from the
/// root down (the inverse of GameObject::worldPosition; no list needed for the walk).
void intoChildSpace(const GameObject* a, float& x, float& y) {
    if (!a) return;
    intoChildSpace(a->parent(), x, y);
    const auto& t = a->transform();
    x = (x - t.localPosition.x) / (t.localScale.x != 0 ? t.localScale.x : 1);
    y = (y - t.localPosition.y) / (t.localScale.y != 0 ? t.localScale.y : 1);
}
}  // namespace

void Physics::stepOnce() {
    engine_->world.Step(static_cast<float>(kStep), kVelocityIterations, kPositionIterations);
    ++steps_;
    for (const auto& e : engine_->entries) {
        if (!e.body || e.def.type != BodyDef::Type::Dynamic || !e.body->IsEnabled()) continue;
        GameObject* o = world_.resolve(e.handle);
        if (!o) continue;
        // World position back into the parent's space (offsets and scales, as worldPosition).
        const b2Vec2 p = e.body->GetPosition();
        float x = p.x * kUnitsPerMetre, y = p.y * kUnitsPerMetre;
        intoChildSpace(o->parent(), x, y);
        o->transform().localPosition.x = x;
        o->transform().localPosition.y = y;
    }
    deliverContacts();
}

void Physics::deliverContacts() {
    auto begun = std::exchange(engine_->begun, {});
    for (auto [ha, hb] : begun) {
        GameObject* a = world_.resolve(ha);
        GameObject* b = world_.resolve(hb);
        if (!a || !b) continue;
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            std::vector<Component*> components;
            for (auto& c : self->components()) components.push_back(c.get());
            for (Component* c : components)
                if (self->activeInHierarchy()) c->onContact(*other);
        }
    }
}

}  // namespace bv
