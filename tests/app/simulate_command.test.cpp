// The simulator plays the real flagship and must agree with the exact par sheet within its
// own confidence intervals.
#include <gtest/gtest.h>

#include <sstream>

#include "app/math_command.h"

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

TEST(Simulate, AgreesWithTheParSheetWithinItsConfidenceIntervals) {
    // At the top bet the wheel's fixed prizes weigh little, so the figures settle quickly.
    const std::string sim = run({"simulate", "machine2", "--spins", "3000", "--seed", "5", "--bet", "100000"});
    const std::string par = run({"par", "machine2", "--bet", "100000"});
    for (const char* label : {"RTP", "Hit frequency"}) {
        const Figure s = figure(sim, label);
        const Figure p = figure(par, label);
        EXPECT_GT(s.margin, 0) << label;
        EXPECT_NEAR(s.value, p.value, 3 * s.margin) << label << "\n" << sim << par;
    }
}

TEST(Simulate, TheSameSeedPlaysTheSameSpins) {
    const auto first = run({"simulate", "machine2", "--spins", "200", "--seed", "9"});
    const auto second = run({"simulate", "machine2", "--spins", "200", "--seed", "9"});
    EXPECT_EQ(figure(first, "RTP").value, figure(second, "RTP").value);
}

}  // namespace
}  // namespace bv::test
