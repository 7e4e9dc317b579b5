// Parts included into scene descriptions: single objects, groups of objects, and parameters.
#include "runtime/part_includes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/scene_loader.h"

namespace bv {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Each test gets its own folder, named by process id and test name, so that tests run side by side
// don't share files. The two parts written for it cover both forms: "lamp" is a single object,
// "panel" a group with an "objects" list.
class PartIncludes : public testing::Test {
protected:
    /// The asset folder; the parts are in its "parts".
    fs::path root = fs::temp_directory_path() / ("bv-parts-" + std::to_string(::getpid()) + "-" +
                                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from root, so it must stay declared after it: members are initialized in the order of
    // declaration.
    fs::path dir = root / "parts";
    void SetUp() override {
        fs::create_directories(dir);
        fs::create_directories(root / "lists");
        part("lamp", R"({"name": "lamp", "size": [10, 10]})");
        // The panel holds one of each kind of reference: a default that uses another parameter
        // ("${owner}/bg"), a whole string that becomes a value of another type ("${size}" to 40),
        // a list element replaced by a list's items ("${extra}"), a name inside a longer text, and
        // a nested include.
        part("panel", R"({
          "required": ["owner"],
          "parameters": {"sprite": "${owner}/bg", "target": null, "extra": [], "size": 40},
          "objects": [
            {"name": "back", "size": ["${size}", "${size}"], "image": {"sprite": "${sprite}"}},
            "${extra}",
            {"name": "${owner}", "fields": {"ref": "${target}", "label": "of ${owner}"}},
            {"include": "lamp", "pos": [1, 2]}
          ]})");
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // expand() reads it.
    void part(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
    void list(const std::string& name, const std::string& text) { std::ofstream(root / "lists" / (name + ".json")) << text; }
    // The scene is rewritten in place. Only the parts folder is passed on, yet the "forEach" files
    // in these tests are named from its parent, as in "lists/rows.json".
    Json expand(const std::string& scene) {
        Json j = Json::parse(scene);
        expandIncludes(j, dir, "test.json");
        return j;
    }
};

TEST_F(PartIncludes, AnObjectPartTakesTheIncludingKeys) {
    // The including keys win over the part's: "left" replaces "lamp", "active" is added, and the
    // size stays the part's own.
    const Json j = expand(R"({"objects": [{"include": "lamp", "name": "left", "active": false}]})");
    EXPECT_EQ(j["objects"], Json::parse(R"([{"name": "left", "size": [10, 10], "active": false}])"));
}

TEST_F(PartIncludes, AGroupTakesItsPlaceWithItsParametersFilledIn) {
    // Three entries become six: the panel yields "back", the one item of "extra", "machine4" and
    // the nested lamp, between "first" and "last". The size isn't given, so both "${size}" strings
    // become the number 40, not the text "40".
    const Json j = expand(R"({"objects": [
        {"name": "first"},
        {"include": "panel", "with": {"owner": "machine4", "target": "spinBtn", "extra": [{"name": "more"}]}},
        {"name": "last"}]})");
    EXPECT_EQ(j["objects"], Json::parse(R"([
        {"name": "first"},
        {"name": "back", "size": [40, 40], "image": {"sprite": "machine4/bg"}},
        {"name": "more"},
        {"name": "machine4", "fields": {"ref": "spinBtn", "label": "of machine4"}},
        {"name": "lamp", "size": [10, 10], "pos": [1, 2]},
        {"name": "last"}])"));
}

TEST_F(PartIncludes, DefaultsServeWhatTheIncludeLeavesOut) {
    // The given sprite replaces the default, which would have come out as "m/bg". With "extra"
    // empty, the object named by the owner moves up to index 1.
    const Json j = expand(R"({"objects": [{"include": "panel", "with": {"owner": "m", "sprite": "plain"}}]})");
    EXPECT_EQ(j["objects"][0]["image"]["sprite"], "plain");
    EXPECT_TRUE(j["objects"][1]["fields"]["ref"].is_null());  // null: no object
    EXPECT_EQ(j["objects"].size(), 3u);                       // an empty list adds nothing
}

TEST_F(PartIncludes, ForEachRowOfAListOneCopyInTheListsOrder) {
    // A single-object part can declare parameters too; "required" and "parameters" must not show
    // up in the expanded object.
    part("tile", R"({"required": ["id", "level"], "parameters": {"art": "tiles"},
                     "name": "${id}", "image": {"sprite": "${art}/${id}"}, "fields": {"level": "${level}"}})");
    list("rows", R"({"rows": [{"id": "b", "level": 2}, {"id": "a", "level": 1}], "other": 3})");
    // The row's keys fill the parameters of its own copy, while "with" and "pos" apply to every
    // copy. For the first row "${art}/${id}" becomes "big/b" and the level stays the number 2. The
    // file's "other" key is ignored.
    const Json j = expand(R"({"objects": [{"name": "first"},
        {"include": "tile", "forEach": {"file": "lists/rows.json", "list": "rows"}, "with": {"art": "big"}, "pos": [1, 2]},
        {"name": "last"}]})");
    EXPECT_EQ(j["objects"], Json::parse(R"([{"name": "first"},
        {"name": "b", "image": {"sprite": "big/b"}, "fields": {"level": 2}, "pos": [1, 2]},
        {"name": "a", "image": {"sprite": "big/a"}, "fields": {"level": 1}, "pos": [1, 2]},
        {"name": "last"}])"));
    list("none", R"({"rows": []})");
    // No row means no copy, so the required "id" and "level" are not missed and the include simply
    // vanishes.
    EXPECT_EQ(expand(R"({"objects": [{"include": "tile", "forEach": {"file": "lists/none.json", "list": "rows"}}]})")["objects"],
              Json::array());
}

TEST_F(PartIncludes, MistakesAreNamed) {
    struct Case {
        const char* what;
        const char* scene;
        const char* says;
    };
    part("typo", R"({"name": "${nmae}"})");
    // A number may replace a whole string, as "${size}" does in the panel, but not a piece of a
    // longer text such as "lamp ${n}".
    part("mixed", R"({"parameters": {"n": 3}, "name": "lamp ${n}"})");
    // The rows of "o" serve two cases: the lamp takes no "owner", while the panel does but gets it
    // from "with" as well.
    list("bad", R"({"n": [1], "o": [{"owner": "m"}]})");
    // Each expected text is only a part of the message, so the wording around it may change. Those
    // that begin with the part's name also check that the message tells which part is at fault.
    for (const Case& c : std::vector<Case>{
             {"an unknown parameter", R"({"objects": [{"include": "panel", "with": {"owner": "m", "colour": 1}}]})",
              "part \"panel\": the part takes no parameter \"colour\""},
             {"a required one left out", R"({"objects": [{"include": "panel"}]})",
              "part \"panel\": the parameter \"owner\" is required"},
             {"a reference to no parameter", R"({"objects": [{"include": "typo"}]})",
              "part \"typo\": \"${nmae}\" names no parameter"},
             {"a number inside a text", R"({"objects": [{"include": "mixed"}]})", "a value that is not a text"},
             {"a group given a name", R"({"objects": [{"include": "panel", "name": "x", "with": {"owner": "m"}}]})",
              "a group of objects takes no \"name\""},
             {"a part that is not there", R"({"objects": [{"include": "nowhere"}]})", "nowhere.json cannot be read"},
             {"a path for a name", R"({"objects": [{"include": "../lamp"}]})", "by its plain name"},
             {"rows from above the asset folder", R"({"objects": [{"include": "lamp", "forEach": {"file": "../x.json", "list": "r"}}]})",
              "names a .json file below the asset folder"},
             {"rows from an absolute path", R"({"objects": [{"include": "lamp", "forEach": {"file": "/etc/x.json", "list": "r"}}]})",
              "names a .json file below the asset folder"},
             {"rows from no file", R"({"objects": [{"include": "lamp", "forEach": {"file": "lists/absent.json", "list": "r"}}]})",
              "absent.json cannot be read"},
             {"rows of a list the file lacks", R"({"objects": [{"include": "lamp", "forEach": {"file": "lists/bad.json", "list": "r"}}]})",
              "has no list \"r\""},
             {"a row that is no object", R"({"objects": [{"include": "lamp", "forEach": {"file": "lists/bad.json", "list": "n"}}]})",
              "holds something that is not an object"},
             {"a row key the part does not take", R"({"objects": [{"include": "lamp", "forEach": {"file": "lists/bad.json", "list": "o"}}]})",
              "the part takes no parameter \"owner\""},
             {"a value given twice", R"({"objects": [{"include": "panel", "with": {"owner": "m"}, "forEach": {"file": "lists/bad.json", "list": "o"}}]})",
              "\"owner\" is given both by \"with\" and by a row"},
             {"a misspelt forEach key", R"({"objects": [{"include": "lamp", "forEach": {"file": "lists/bad.json", "lists": "o"}}]})",
              "\"forEach\" takes no \"lists\""},
         }) {
        SCOPED_TRACE(c.what);
        try {
            (void)expand(c.scene);
            // FAIL returns from the test, so the first mistake that is accepted leaves the cases
            // after it unrun.
            FAIL() << "accepted";
        } catch (const SceneError& e) {
            // Only SceneError is caught; an exception of an unrelated type, such as a parse error
            // from the JSON library, would fail the test.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace bv
