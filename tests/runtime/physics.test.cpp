// The physics adapter: bodies from scene descriptions, falling under gravity in fixed steps,
// contacts delivered after the step, the same path however time is cut into frames, and the
// fast-forward that runs every step while something moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/scene_loader.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

/// Notes every contact of its object, by the other object's name and the step it came in.
class ContactLog : public Component {
public:
    void onContact(GameObject& other) override { seen.push_back(other.name() + "@" + std::to_string(world().physics().steps())); }
    std::vector<std::string> seen;
};

// A box (floor and walls), a sensor strip above the floor, a peg a little off the ball's line
// and a hidden ball;
// all inside a board moved away from the origin, so positions go through the parent.
constexpr const char* kBoard = R"({"objects": [{"name": "board", "pos": [100, 50], "children": [
  {"name": "floor", "pos": [0, -300], "size": [600, 20], "body": {"type": "static"}, "components": [{"type": "log"}]},
  {"name": "wallLeft", "pos": [-310, 0], "size": [20, 640], "body": {"type": "static"}},
  {"name": "wallRight", "pos": [310, 0], "size": [20, 640], "body": {"type": "static"}},
  {"name": "strip", "pos": [0, -120], "size": [600, 20], "body": {"type": "static", "sensor": true}, "components": [{"type": "log"}]},
  {"name": "peg", "pos": [12, 0], "body": {"type": "static", "shape": "circle", "radius": 10, "restitution": 0.5}},
  {"name": "ball", "active": false, "pos": [0, 200], "body": {"type": "dynamic", "shape": "circle", "radius": 20, "restitution": 0.3}, "components": [{"type": "log"}]}
]}]})";

class PhysicsTest : public WorldTest {
protected:
    PhysicsTest() {
        components.add<ContactLog>("log");
        buildSceneFromText(world, components, kBoard, "board.json");
        world.step(0);
    }
    GameObject& object(const char* name) {
        GameObject* found = nullptr;
        world.forEachObject([&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return *found;
    }
    std::vector<std::string>& contacts(const char* name) { return object(name).component<ContactLog>()->seen; }
    Vec3 ballAt() { return object("ball").transform().localPosition; }
    void drop(float x) {
        object("ball").transform().localPosition = {x, 200, 0};
        object("ball").setActive(true);
        world.step(0);
    }
    ComponentFactories components;
};

TEST_F(PhysicsTest, AHiddenBodyStaysWhereItIs) {
    frames(60);
    EXPECT_EQ(ballAt().y, 200);
    EXPECT_EQ(world.physics().steps(), 0u) << "nothing can move, so no step is taken";
}

TEST_F(PhysicsTest, ABallFallsThroughTheSensorAndComesToRestOnTheFloor) {
    drop(-100);  // clear of the peg
    frames(60 * 4);
    EXPECT_NEAR(ballAt().y, -300 + 10 + 20, 1.0) << "resting on the floor, in the board's own space";
    EXPECT_NEAR(ballAt().x, -100, 0.5);
    ASSERT_EQ(contacts("strip").size(), 1u) << "the sensor hears the ball pass once";
    EXPECT_EQ(contacts("strip")[0].substr(0, 5), "ball@");
    ASSERT_FALSE(contacts("floor").empty());
    EXPECT_EQ(contacts("floor")[0].substr(0, 5), "ball@");
    // Both sides hear each contact, in the step it began in.
    ASSERT_GE(contacts("ball").size(), 2u);
    EXPECT_EQ(contacts("ball")[0], "strip@" + contacts("strip")[0].substr(5));
}

TEST_F(PhysicsTest, ABodyShownAgainStartsOverAtRestFromItsObject) {
    drop(-100);
    frames(30);
    object("ball").setActive(false);
    frames(30);
    const float hiddenAt = ballAt().y;
    frames(30);
    EXPECT_EQ(ballAt().y, hiddenAt) << "a hidden body does not move";
    drop(-150);
    world.step(1.0 / 60.0);
    EXPECT_NEAR(ballAt().y, 200, 0.5) << "it falls from where the object was put, with no speed carried over";
    EXPECT_NEAR(ballAt().x, -150, 0.01);
}

TEST_F(PhysicsTest, TheBodyGoesWithItsObject) {
    drop(-100);
    frames(10);
    world.destroy(object("ball"));
    frames(10);
    EXPECT_EQ(world.physics().bodyOf(object("floor"))->type, BodyDef::Type::Static);
    const auto steps = world.physics().steps();
    frames(10);
    EXPECT_EQ(world.physics().steps(), steps) << "no moving body is left";
}

// Obstacles are put into the engine only when the first ball is made; what the scene did to
// them before (moved, hidden, shown again) still counts.
TEST_F(PhysicsTest, ObstaclesChangedBeforeTheFirstDropAreWhereTheSceneLeftThem) {
    frames(2);
    object("peg").transform().localPosition = {-88, 0, 0};  // now just off the line of a drop at -100
    frames(2);
    object("floor").setActive(false);
    frames(2);
    object("floor").setActive(true);
    frames(2);
    drop(-100);
    frames(60 * 6);
    EXPECT_GT(std::abs(ballAt().x + 100), 1.0f) << "the moved peg turned the ball aside";
    EXPECT_NEAR(ballAt().y, -300 + 10 + 20, 1.0) << "the floor shown again holds the ball";
    ASSERT_FALSE(contacts("floor").empty());
}

/// Where the ball ends and when each contact began, for a drop on the peg's edge.
struct Path {
    Vec3 end;
    std::vector<std::string> contacts;
};

Path dropOnThePeg(const std::function<void(World&)>& run) {
    WorldHarness h;
    ComponentFactories components;
    components.add<ContactLog>("log");
    buildSceneFromText(h.world, components, kBoard, "board.json");
    h.world.step(0);
    GameObject* ball = nullptr;
    h.world.forEachObject([&](GameObject& o) {
        if (o.name() == "ball") ball = &o;
    });
    ball->setActive(true);
    h.world.step(0);
    run(h.world);
    return {ball->transform().localPosition, ball->component<ContactLog>()->seen};
}

TEST(PhysicsPaths, TheSamePathWhateverTheFrames) {
    // Each run lasts until long after the ball has come to rest.
    const Path reference = dropOnThePeg([](World& w) { w.advance(20, 1.0 / 60.0); });
    EXPECT_NE(reference.end.x, 0) << "the peg turned the ball aside";
    struct Case {
        const char* what;
        std::function<void(World&)> run;
    };
    const Case cases[] = {
        {"the same again", [](World& w) { w.advance(20, 1.0 / 60.0); }},
        {"frames of 1/30 s", [](World& w) { w.advance(20, 1.0 / 30.0); }},
        {"uneven frames", [](World& w) {
             for (double t = 0; t < 20;) {
                 const double dt = 0.003 + 0.02 * ((static_cast<int>(t * 1000) % 7) / 7.0);
                 w.step(dt);
                 t += dt;
             }
             w.advance(1, 1.0 / 60.0);
         }},
        {"fast-forward", [](World& w) { w.fastForward(25); }},
    };
    for (const auto& c : cases) {
        const Path p = dropOnThePeg(c.run);
        EXPECT_EQ(p.end, reference.end) << c.what;
        EXPECT_EQ(p.contacts, reference.contacts) << c.what;
    }
}

TEST(PhysicsPaths, FastForwardTakesEveryStepWhileTheBallMovesAndJumpsOnceItRests) {
    WorldHarness h;
    ComponentFactories components;
    components.add<ContactLog>("log");
    buildSceneFromText(h.world, components, kBoard, "board.json");
    h.world.step(0);
    h.world.forEachObject([&](GameObject& o) {
        if (o.name() == "ball") o.setActive(true);
    });
    h.world.step(0);
    h.world.fastForward(1.0);
    EXPECT_NEAR(static_cast<double>(h.world.physics().steps()), 1.0 / Physics::kStep, 2.0)
        << "one step every 1/120 s of game time while the ball is moving";
    h.world.fastForward(20);  // the ball comes to rest and sleeps
    const auto frames = h.world.frameCount();
    const auto steps = h.world.physics().steps();
    h.world.fastForward(1000);
    EXPECT_EQ(h.world.physics().steps(), steps);
    EXPECT_LT(h.world.frameCount() - frames, 5u) << "with nothing moving, time jumps";
}

TEST(PhysicsScenes, BodyDescriptionsThatCannotBeUsedAreRefused) {
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "kinematic"})", "type is static or dynamic"},
        {R"({"shape": "triangle"})", "shape is box or circle"},
        {R"({"shape": "circle"})", "a circle needs a radius above 0"},
        {R"({"shape": "box"})", "a box needs a size above 0"},
        {R"({"shape": "circle", "radius": 5, "bounce": 1})", "unknown body key \"bounce\""},
        {R"({"shape": "circle", "radius": 5, "friction": -1})", "friction"},
        {R"([1, 2])", "body is an object"},
    };
    for (const auto& c : cases) {
        WorldHarness h;
        ComponentFactories components;
        const std::string scene = std::string(R"({"objects": [{"name": "thing", "body": )") + c.body + "}]}";
        try {
            buildSceneFromText(h.world, components, scene, "bad.json");
            ADD_FAILURE() << c.body << " was taken";
        } catch (const SceneError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json: thing"), std::string::npos) << what;
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace bv::test
