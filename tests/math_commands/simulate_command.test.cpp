// The simulator plays the real machines and must agree with the exact par sheet within its
// own confidence intervals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "math_commands/math_command.h"

namespace bv::test {
namespace {

struct Figure {
    double value, margin;
};

/// The number after `label` (and its "+/- margin" when given) on the report's line.
Figure figure(const std::string& text, const std::string& label) {
    const auto at = text.find("\n" + label + " ");
    if (at == std::string::npos) throw std::runtime_error("no " + label + " in:\n" + text);
    std::istringstream line(text.substr(at + label.size() + 1, text.find('\n', at + 1) - at - label.size() - 1));
    Figure f{0, 0};
    std::string percent, plusMinus;
    line >> f.value >> percent >> plusMinus;
    if (plusMinus == "+/-") line >> f.margin;
    return f;
}

std::string run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runMathCommand(args, out, err);
    EXPECT_EQ(status, 0) << err.str();
    return out.str();
}

struct SimulateCase {
    const char* machine;
    const char* topBet;
};

void PrintTo(const SimulateCase& c, std::ostream* os) { *os << c.machine; }

class SimulateMachine : public testing::TestWithParam<SimulateCase> {};

TEST_P(SimulateMachine, AgreesWithTheParSheetWithinItsConfidenceIntervals) {
    // At the top bet the wheel's fixed prizes weigh little, so the figures settle quickly.
    const SimulateCase& c = GetParam();
    const std::string sim = run({"simulate", c.machine, "--spins", "3000", "--seed", "5", "--bet", c.topBet});
    const std::string par = run({"par", c.machine, "--bet", c.topBet});
    for (const char* label : {"RTP", "Hit frequency"}) {
        const Figure s = figure(sim, label);
        const Figure p = figure(par, label);
        EXPECT_GT(s.margin, 0) << label;
        EXPECT_NEAR(s.value, p.value, 3 * s.margin) << label << "\n" << sim << par;
    }
    // One plinko panel every 25 spins; the multiplier box, whose part bears the panel's name,
    // is not one.
    EXPECT_EQ(figure(sim, "Plinko panels").value, 3000 / 25) << sim;
    // Rows and stops as often as the sheet's law says (a fixed seed: the p-values are fixed).
    for (const char* fit : {"Row fit", "Reel 1 fit", "Reel 2 fit", "Reel 3 fit"}) {
        const auto at = sim.find(fit);
        ASSERT_NE(at, std::string::npos) << fit << "\n" << sim;
        const double p = std::stod(sim.substr(sim.find("p = ", at) + 4));
        EXPECT_GT(p, 1e-4) << fit << "\n" << sim;
    }
    // A machine without a bonus wheel has no wheel figure in either.
    EXPECT_EQ(sim.find("Wheel") != std::string::npos, par.find("Wheel") != std::string::npos) << sim << par;
}

// The machines differ in what the template does after reel 3: the flagship pays at once,
// machine1 nudges first, machines 4 and 5 pay 0.3 s later; machines 4, 7, 10 and 11 have no
// wheel.
INSTANTIATE_TEST_SUITE_P(
    Shipped, SimulateMachine,
    testing::Values(SimulateCase{"machine2", "100000"}, SimulateCase{"machine1", "50000"},
                    SimulateCase{"machine4", "50000"}, SimulateCase{"machine5", "50000"},
                    SimulateCase{"machine7", "50000"}, SimulateCase{"machine8", "50000"},
                    SimulateCase{"machine9", "50000"}, SimulateCase{"machine10", "50000"},
                    SimulateCase{"machine11", "50000"}, SimulateCase{"machine12", "50000"}));

TEST(Simulate, PlaysThePlinkoBallsWhenAskedAndTheyReturnWhatTheBoardGives) {
    // At a bet of 10 every pocket pays a whole number of credits, so the balls' return is the
    // board's mean multiplier; 2,500 spins open 100 panels.
    const std::string sim =
        run({"simulate", "machine4", "--spins", "2500", "--seed", "5", "--bet", "10", "--plinko", "play"});
    const auto at = sim.find("return per plinko bet ");
    ASSERT_NE(at, std::string::npos) << sim;
    Figure balls{0, 0};
    std::string percent, plusMinus;
    std::istringstream(sim.substr(at + std::string("return per plinko bet ").size())) >> balls.value >> percent >>
        plusMinus >> balls.margin;
    const std::string board = run({"plinko", "--format", "json"});
    const double expected = std::stod(board.substr(board.find("\"returnPerBet\": ") + 16)) * 100;
    EXPECT_GT(balls.margin, 0) << sim;
    EXPECT_NEAR(balls.value, expected, 3 * balls.margin) << sim;
    EXPECT_EQ(figure(sim, "Plinko panels").value, 100) << sim;
    EXPECT_NE(sim.find("\nWith plinko "), std::string::npos) << sim;
    EXPECT_EQ(sim.find("reached no pocket"), std::string::npos) << sim;
    // Closed unplayed by default.
    EXPECT_NE(run({"simulate", "machine4", "--spins", "30"}).find("closed unplayed"), std::string::npos);
}

/// The report without its timing line, which is all that may differ between runs.
std::string figures(const std::string& report) { return report.substr(0, report.find("\nTime ")); }

TEST(Simulate, TheSameSeedAndThreadCountGiveTheSameFigures) {
    for (const char* threads : {"1", "3"}) {
        const auto first = run({"simulate", "machine2", "--spins", "200", "--seed", "9", "--threads", threads});
        const auto second = run({"simulate", "machine2", "--spins", "200", "--seed", "9", "--threads", threads});
        EXPECT_EQ(figures(first), figures(second)) << threads << " threads";
    }
    // Other worlds draw other streams: three threads are not one thread's spins again.
    const auto one = run({"simulate", "machine2", "--spins", "300", "--seed", "9"});
    const auto three = run({"simulate", "machine2", "--spins", "300", "--seed", "9", "--threads", "3"});
    EXPECT_NE(figure(one, "RTP").value, figure(three, "RTP").value);
}

TEST(Simulate, TheJsonFormatGivesTheFiguresOfTheText) {
    const std::vector<std::string> args{"simulate", "machine5", "--spins", "400", "--seed", "4", "--bet", "100"};
    const std::string text = run(args);
    std::vector<std::string> asJson = args;
    asJson.insert(asJson.end(), {"--format", "json"});
    const auto j = nlohmann::json::parse(run(asJson));
    EXPECT_EQ(j["spins"], 400);
    EXPECT_EQ(j["bet"], 100);
    for (const auto& [label, key] : {std::pair{"RTP", "rtp"}, std::pair{"Hit frequency", "hitFrequency"},
                                     std::pair{"Wheel", "wheel"}}) {
        const Figure f = figure(text, label);
        EXPECT_NEAR(j[key]["value"].get<double>() * 100, f.value, 5e-5) << label;
        EXPECT_NEAR(j[key]["margin"].get<double>() * 100, f.margin, 5e-5) << label;
    }
    EXPECT_EQ(j["plinko"]["panels"], 400 / 25);
    EXPECT_EQ(j["reelFits"].size(), 3u);
    std::ostringstream out, err;
    EXPECT_EQ(runMathCommand({"simulate", "machine5", "--spins", "10", "--format", "csv"}, out, err), 2);
    EXPECT_NE(err.str().find("--format takes text or json"), std::string::npos) << err.str();
}

// An asset folder whose scenes and machines are copies the test may break; the rest links to
// the real folder.
class BrokenAssets {
public:
    BrokenAssets() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "bv-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        for (const auto& entry : fs::directory_iterator(BV_ASSET_DIR)) {
            const auto name = entry.path().filename();
            if (name == "scenes" || name == "machines") fs::copy(entry.path(), dir_ / name, fs::copy_options::recursive);
            else fs::create_directory_symlink(entry.path(), dir_ / name);
        }
        ::setenv("BRIGHTVAULT_ASSETS", dir_.c_str(), 1);
    }
    ~BrokenAssets() {
        ::unsetenv("BRIGHTVAULT_ASSETS");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BrokenAssets(const BrokenAssets&) = delete;
    BrokenAssets& operator=(const BrokenAssets&) = delete;
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir_ / file) << text; }

private:
    std::filesystem::path dir_;
};

struct BrokenFile {
    const char* name;
    const char* file;
    const char* text;
    const char* message;
};

class SimulateBrokenFiles : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(SimulateBrokenFiles, AreReportedWithANonZeroStatusNotAnAbort) {
    const BrokenFile& c = GetParam();
    const BrokenAssets assets;
    assets.write(c.file, c.text);
    std::ostringstream out, err;
    EXPECT_EQ(runMathCommand({"simulate", "machine2", "--spins", "1"}, out, err), 1);
    EXPECT_NE(err.str().find("math simulate: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Files, SimulateBrokenFiles,
    ::testing::Values(BrokenFile{"MachineNotJson", "machines/machine2.json", "{", "machine2.json: not valid JSON"},
                      BrokenFile{"MachineWithoutAName", "machines/machine2.json", "{}", "\"name\" is missing"},
                      BrokenFile{"SceneNotJson", "scenes/machine2.json", "{", "machine2.json"},
                      BrokenFile{"SceneWithoutObjects", "scenes/machine2.json", "{}", "a scene needs an \"objects\" list"},
                      BrokenFile{"SceneWithAnUnknownComponent", "scenes/machine2.json",
                                 R"({"objects": [{"name": "x", "components": [{"type": "nope"}]}]})",
                                 "unknown component type \"nope\""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv::test
