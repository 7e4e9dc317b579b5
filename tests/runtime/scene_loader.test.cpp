// Scene descriptions: objects, UI parts, component fields, button bindings, templates, and
// the errors that name what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/scene_fields.h"
#include "runtime/scene_loader.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

// Stands in for a game component in these scenes. It keeps whatever the scene gave it, so a test
// can compare fields, operations and order of calls with the description.
class Counter : public Component {
public:
    // The keys read here are the ones a description of this type may use: the misspelt "stpe" in a
    // later test is refused. A key left out is accepted too: step becomes 1, title becomes "none",
    // and a missing label does not stop the build.
    void configure(const SceneFields& f) override {
        label = f.object("label");
        lights = f.objects("lights");
        step = f.integer("step", 1);
        title = f.text("title", "none");
    }
    // Notes whether the label was already set at this moment, which shows whether fields come
    // before enabling.
    void onEnable() override { enabledWithLabel = static_cast<bool>(label); }
    // The returned function holds this component, so a binding counts on the very instance it was
    // resolved to. An unknown name gives an empty Operation, which the loader turns into the "no
    // operation" error.
    Operation operation(std::string_view name) override {
        if (name == "add") return [this](const std::string& arg) {
            count += step;
            lastArg = arg;
        };
        return {};
    }
    ObjectRef label;
    std::vector<ObjectRef> lights;
    int step = 0, count = 0;
    std::string title, lastArg;
    bool enabledWithLabel = false;
};

class SceneLoaderTest : public WorldTest {
protected:
    // The type has to be registered before any build, since a component type without a factory is
    // an error.
    SceneLoaderTest() { components.add<Counter>("counter"); }
    void build(const std::string& json) { buildSceneFromText(world, components, json, "test.json"); }
    // Gives the message of the refusal, or an empty text when the scene was accepted, in which no
    // expected piece can be found. Other exception types are not caught and fail the test by
    // themselves.
    std::string errorOf(const std::string& json) {
        try {
            build(json);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }
    // Queues both halves of a click on the same object and then runs one frame, in which the
    // button's bindings are called.
    void tap(GameObject& o) {
        world.input().push({InputEvent::Kind::Press, o.handle()});
        world.input().push({InputEvent::Kind::Release, o.handle()});
        frames(1);
    }
    ComponentFactories components;
};

// Two children share the name "light", the second hidden from the start, and references are
// written both as bare names and as paths. The button targets "logic", which is described after
// it, so a binding may point forward in the description.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "panel", "pos": [10, 20], "size": [300, 200], "clip": true, "children": [
      {"name": "label", "text": {"text": "0", "size": 40, "align": "right", "color": "#ff0000"}},
      {"name": "light", "image": {"sprite": "diamond_light", "color": [1, 1, 1, 0.5], "fill": 0.25, "fillMethod": "horizontal"}},
      {"name": "light", "active": false, "image": {}},
      {"name": "addButton", "button": {"onClick": [{"target": "logic", "call": "add", "arg": "machine5"},
                                                  {"target": "panel/light", "call": "hide"}]}}
    ]},
    {"name": "logic", "components": [{"type": "counter", "fields": {
        "label": "label", "lights": ["light", "panel/light"], "step": 5, "title": "Hello"}}]}
  ]
})";

TEST_F(SceneLoaderTest, BuildsObjectsPartsAndFields) {
    build(kScene);
    GameObject* panel = world.find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().localPosition, (Vec3{10, 20, 0}));
    EXPECT_TRUE(panel->clipChildren);
    EXPECT_EQ(panel->children().size(), 4u);
    EXPECT_EQ(panel->child("label")->text()->align, TextAlign::Right);
    // Six hex digits carry no opacity, so alpha comes out as 1.
    EXPECT_EQ(panel->child("label")->text()->color, (Color{1, 0, 0, 1}));
    const Image* light = panel->child("light")->image();
    EXPECT_EQ(light->sprite, "diamond_light");
    EXPECT_FLOAT_EQ(light->color.a, 0.5f);
    EXPECT_EQ(light->fill, FillMethod::Horizontal);
    // Reached by index, because child("light") gives the first of the two lights.
    EXPECT_FALSE(panel->children()[2]->activeSelf());

    auto* c = world.find("logic")->component<Counter>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->enabledWithLabel);  // fields are set before onEnable
    EXPECT_EQ(c->step, 5);
    EXPECT_EQ(c->title, "Hello");
    // A list takes a bare name and a path side by side.
    EXPECT_EQ(c->lights.size(), 2u);
}

TEST_F(SceneLoaderTest, ButtonBindingsCallOperationsWithTheirArgumentAndShowHide) {
    build(kScene);
    auto* c = world.find("logic")->component<Counter>();
    tap(*world.find("addButton"));
    // One click adds the step from the scene once: 0 + 5.
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->lastArg, "machine5");
    // The search passes over hidden objects, so finding nothing shows that the button's second
    // binding ran as well as the first.
    EXPECT_EQ(world.find("light"), nullptr);  // the first light was hidden, the second was hidden already
}

TEST_F(SceneLoaderTest, TemplateInstancesResolveTheirOwnChildrenFirst) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "bv_templates";
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the directory is registered.
    std::ofstream(dir / "templates" / "popup.json") << R"({"name": "popup", "children": [
        {"name": "label", "text": {"text": "mine"}}],
      "components": [{"type": "counter", "fields": {"label": "label"}}]})";
    build(kScene);  // the scene has an object named "label" too
    registerSceneFiles(world, components, dir);
    ASSERT_TRUE(world.hasTemplate("popup"));
    GameObject& parent = *world.find("panel");
    GameObject& first = world.instantiate("popup", parent);
    GameObject& second = world.instantiate("popup", parent);
    // Each copy must find the label below itself. A search from the top of the world could give
    // the scene's label, and for the second copy that of the first.
    EXPECT_EQ(first.component<Counter>()->label.get(), first.child("label"));
    EXPECT_EQ(second.component<Counter>()->label.get(), second.child("label"));
    EXPECT_EQ(first.parent(), &parent);
    EXPECT_THROW(world.instantiate("nothing", parent), std::invalid_argument);
}

// A template is read and checked once and then built from what was checked: each copy
// still gets its own fields and its own button bindings, and a faulty template keeps being
// refused, not only the first time.
TEST_F(SceneLoaderTest, TemplateCopiesAreBuiltAlikeAndAFaultyOneStaysRefused) {
    namespace fs = std::filesystem;
    // A directory of its own keeps the templates written by the test above out of this one, as
    // they are not deleted.
    const fs::path dir = fs::path(::testing::TempDir()) / "bv_template_copies";
    fs::create_directories(dir / "templates");
    // The button targets "box", the root of its own template. With two copies in the world that
    // name occurs twice, so the binding has to pick the copy it belongs to.
    std::ofstream(dir / "templates" / "box.json") << R"({"name": "box", "size": [40, 30], "children": [
        {"name": "add", "button": {"onClick": [{"target": "box", "call": "add", "arg": "x"}]}}],
      "components": [{"type": "counter", "fields": {"step": 3, "title": "t"}}]})";
    // The swapped letters make a key that Counter never asks for.
    std::ofstream(dir / "templates" / "typo.json") << R"({"name": "typo",
      "components": [{"type": "counter", "fields": {"stpe": 3}}]})";
    build(kScene);
    registerSceneFiles(world, components, dir);
    GameObject& parent = *world.find("panel");
    GameObject& first = world.instantiate("box", parent);
    GameObject& second = world.instantiate("box", parent);
    frames(1);
    for (GameObject* copy : {&first, &second}) {
        EXPECT_EQ(copy->transform().size, (Vec2{40, 30}));
        EXPECT_EQ(copy->component<Counter>()->step, 3);
        EXPECT_EQ(copy->component<Counter>()->title, "t");
    }
    // Only the second copy is clicked: its count goes from 0 to 3, and the first stays at 0, which
    // it would not if both buttons were bound to the first box.
    tap(*second.child("add"));
    EXPECT_EQ(first.component<Counter>()->count, 0);
    EXPECT_EQ(second.component<Counter>()->count, 3);
    // The second round meets whatever was kept from reading the file the first time, and must end
    // in the same error, naming both the file and the key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            world.instantiate("typo", parent);
            ADD_FAILURE() << "a misspelt field was accepted on attempt " << attempt;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("typo.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"stpe\""), std::string::npos) << e.what();
        }
    }
}

// One faulty scene. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* expected;  // a piece of the error message
};

// Each case runs as a test of its own with a new world, so objects from one refused scene cannot
// affect the next.
class SceneErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

// The message must name the fault and also the source given to the build, so that an author knows
// which file to open.
TEST_P(SceneErrors, NameWhatIsWrong) {
    const auto msg = errorOf(GetParam().json);
    EXPECT_NE(msg.find(GetParam().expected), std::string::npos) << msg;
    EXPECT_NE(msg.find("test.json"), std::string::npos) << msg;
}

// Each scene has one fault and is otherwise usable, so the error can only come from that fault. In
// "unknownOperation", for example, the target "a" exists and has a counter, and only the call
// "fly" is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(BadCase{"syntax", R"({"objects": [)", "parse"},
                      BadCase{"noObjects", R"({"things": []})", "\"objects\""},
                      BadCase{"unknownType", R"({"objects": [{"name": "a", "components": [{"type": "nope"}]}]})",
                              "unknown component type \"nope\""},
                      BadCase{"badReference",
                              R"({"objects": [{"name": "a", "components": [{"type": "counter", "fields": {"label": "ghost"}}]}]})",
                              "no object named \"ghost\""},
                      BadCase{"badFieldType",
                              R"({"objects": [{"name": "a", "components": [{"type": "counter", "fields": {"step": "five"}}]}]})",
                              "\"step\""},
                      BadCase{"unknownOperation",
                              R"({"objects": [{"name": "a", "components": [{"type": "counter"}]},
                                 {"name": "b", "button": {"onClick": [{"target": "a", "call": "fly"}]}}]})",
                              "no operation \"fly\""},
                      BadCase{"badColour", R"({"objects": [{"name": "a", "image": {"color": "red"}}]})", "colour"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv::test
