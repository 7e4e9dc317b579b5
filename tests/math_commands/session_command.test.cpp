// Player sessions sampled from a machine's exact outcome law: machines whose every spin pays
// the same give figures that can be worked out by hand; the flagship must land on the mean its
// par sheet promises; and the figures may not depend on how the players are split over threads.
#include "math_commands/session_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "math_commands/math_command.h"
#include "math/bankroll_figures.h"
#include "bonus/spin_wheel.h"
#include "machine_data/machine_loader.h"
#include "math/par_sheet.h"
#include "machine_data/tiny_machine.h"
#include "support/math_run.h"
#include "support/temp_folder.h"

namespace bv::test {
namespace {

using nlohmann::json;

using Result = MathResult;

json sessionJson(std::vector<std::string> args) {
    args.insert(args.begin(), "session");
    args.insert(args.end(), {"--format", "json"});
    const Result r = math(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

/// The figures of a report, without the timing that differs from run to run.
json figures(json report) {
    for (const char* timing : {"seconds", "playersPerSecond", "sampledSpinsPerSecond", "threads"}) report.erase(timing);
    return report;
}

/// A machine file whose every spin pays `pays` times the bet, in a folder of its own.
class OneOutcomeMachine {
public:
    explicit OneOutcomeMachine(int pays) : path_(folder_.path() / "flat.json") {
        auto m = tinyMachineJson();
        m["name"] = "flat";
        m["rows"] = json::array({{{"name", "every line"}, {"when", "any"}, {"pays", pays}}});
        std::ofstream(path_) << m.dump();
    }
    [[nodiscard]] std::string path() const { return path_.string(); }

private:
    TempFolder folder_;
    std::filesystem::path path_;
};

struct FlatCase {
    const char* name;
    int pays;  ///< what every spin pays, in bets
    std::int64_t balance, bet;
    std::uint64_t spins;
    std::int64_t endBalance;
    double broke;
    std::optional<std::uint64_t> median;  ///< spins until broke; none: more than the session
    double aboveStart;
    std::uint64_t spinsPlayed;            ///< by each player
};

void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

class FlatSessions : public testing::TestWithParam<FlatCase> {};

TEST_P(FlatSessions, GiveTheFiguresWorkedOutByHand) {
    const FlatCase& c = GetParam();
    const OneOutcomeMachine machine(c.pays);
    constexpr std::uint64_t kPlayers = 40;
    const json r = sessionJson({machine.path(), "--balance", std::to_string(c.balance), "--bet", std::to_string(c.bet),
                                "--spins", std::to_string(c.spins), "--players", std::to_string(kPlayers)});
    EXPECT_EQ(r["outcomes"], 1);
    const json& end = r["endBalance"];
    EXPECT_EQ(end["mean"], static_cast<double>(c.endBalance));
    EXPECT_EQ(end["deviation"], 0.0);
    for (const auto& [percentile, value] : end["percentiles"].items()) EXPECT_EQ(value, c.endBalance) << percentile;
    EXPECT_EQ(end["aboveStart"], c.aboveStart);
    EXPECT_EQ(r["broke"], c.broke);
    if (c.median) EXPECT_EQ(r["timeOnDevice"], json({{"median", *c.median}}));
    else EXPECT_EQ(r["timeOnDevice"], json({{"medianMoreThan", c.spins}}));
    EXPECT_EQ(r["sampledSpins"], c.spinsPlayed * kPlayers);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, FlatSessions,
    testing::Values(
        // 100 pays 33 bets of 3 and leaves 1, which pays none.
        FlatCase{"AllLossesGoBrokeAfterTheBetsTheBalancePays", 0, 100, 3, 1000, 1, 1.0, 33, 0.0, 33},
        // The 33rd bet is the session's last: the player has played every spin, broke or not.
        FlatCase{"TheLastPaidSpinIsNotBroke", 0, 100, 3, 33, 1, 0.0, std::nullopt, 0.0, 33},
        FlatCase{"ASessionShorterThanTheBalance", 0, 100, 3, 20, 40, 0.0, std::nullopt, 0.0, 20},
        FlatCase{"ABalanceOfOneBetPlaysOnce", 0, 10, 10, 5, 0, 1.0, 1, 0.0, 1},
        FlatCase{"AllWinsGrowByTheBetEachSpin", 2, 10, 10, 7, 80, 0.0, std::nullopt, 1.0, 7},
        // Ending where one started is not ending above it.
        FlatCase{"BreakingEvenIsNotAbove", 1, 50, 50, 100, 50, 0.0, std::nullopt, 0.0, 100}),
    [](const auto& flat) { return std::string(flat.param.name); });

struct MachineBet {
    const char* machine;
    const char* bet;
};

void PrintTo(const MachineBet& c, std::ostream* os) { *os << c.machine << " at " << c.bet; }

class SessionMean : public testing::TestWithParam<MachineBet> {};

// With a balance of every bet the session takes, nobody goes broke, and the mean end balance
// is B + N X (RTP - 1) with the par sheet's RTP, within the sampled mean's error.
TEST_P(SessionMean, AgreesWithTheParSheetsReturn) {
    const MachineBet& c = GetParam();
    constexpr std::int64_t kSpins = 500;
    const std::int64_t bet = std::stoll(c.bet);
    const std::int64_t balance = kSpins * bet;
    const json r = sessionJson({c.machine, "--balance", std::to_string(balance), "--bet", c.bet, "--spins",
                                std::to_string(kSpins), "--players", "20000", "--seed", "3"});
    const double rtp = computeParSheet(loadMachine(c.machine), bet, SpinWheel::kWinArray).rtp;
    const double expected = static_cast<double>(balance) + kSpins * static_cast<double>(bet) * (rtp - 1);
    EXPECT_EQ(r["broke"], 0.0);
    EXPECT_DOUBLE_EQ(r["rtp"].get<double>(), rtp);
    // The margin is the 95 % range (1.96 standard errors); 3.3 standard errors is the 99.9 % range.
    const double standardError = r["endBalance"]["margin"].get<double>() / 1.96;
    EXPECT_GT(standardError, 0);
    EXPECT_NEAR(r["endBalance"]["mean"].get<double>(), expected, 3.3 * standardError) << r.dump(2);
}

// The flagship at its lowest bet (where the wheel's fixed prizes carry most of the return) and
// at its top bet; machine4 pays products of factors; machine7 has no wheel.
INSTANTIATE_TEST_SUITE_P(Shipped, SessionMean,
                         testing::Values(MachineBet{"machine2", "3"}, MachineBet{"machine2", "100000"},
                                         MachineBet{"machine4", "50000"}, MachineBet{"machine7", "10"}));

TEST(Sessions, TheSameSeedGivesTheSameFiguresWhateverTheThreadCount) {
    // Players go broke here, so the early exits must fall the same way too.
    const std::vector<std::string> run{"machine2", "--balance", "200000", "--bet", "50000", "--spins", "300",
                                       "--players", "1001", "--seed", "11"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = run;
        args.insert(args.end(), extra.begin(), extra.end());
        return figures(sessionJson(args));
    };
    const json one = with({});
    EXPECT_GT(one["broke"].get<double>(), 0);
    EXPECT_LT(one["broke"].get<double>(), 1);
    for (const char* threads : {"2", "7"}) EXPECT_EQ(with({"--threads", threads}), one) << threads << " threads";
    EXPECT_NE(with({"--seed", "12"}), one);
}

// The text report carries the same figures for a reader.
TEST(Sessions, TheTextReportSaysWhenMostPlayersOutlastTheSession) {
    const OneOutcomeMachine machine(0);
    const Result r = math({"session", machine.path(), "--balance", "30", "--bet", "3", "--spins", "5", "--players", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nTime on device median more than 5 spins\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nPercentiles    1 %: 15, 5 %: 15,"), std::string::npos) << r.out;
    const Result broke = math({"session", machine.path(), "--balance", "3", "--bet", "3", "--spins", "5", "--players", "3"});
    EXPECT_NE(broke.out.find("\nTime on device median 1 spin until broke\n"), std::string::npos) << broke.out;
    EXPECT_NE(broke.out.find("\nBroke          100.0000 % of players"), std::string::npos) << broke.out;
}

struct BadArgs {
    std::vector<std::string> args;
    const char* says;
};

class SessionBadInput : public testing::TestWithParam<BadArgs> {};

TEST_P(SessionBadInput, ExitsWithTwoAndSaysWhy) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "session");
    const Result r = math(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

std::vector<std::string> flagship(std::vector<std::string> change) {
    std::vector<std::string> args{"machine2", "--balance", "50000", "--bet", "100", "--spins", "10", "--players", "10"};
    for (std::size_t i = 0; i + 1 < change.size(); i += 2) {
        auto at = std::find(args.begin(), args.end(), change[i]);
        if (at == args.end()) args.insert(args.end(), {change[i], change[i + 1]});
        else *(at + 1) = change[i + 1];
    }
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SessionBadInput,
    testing::Values(
        BadArgs{{"machine99", "--balance", "50000", "--bet", "3", "--spins", "10", "--players", "10"},
                "math session: unknown machine \"machine99\""},
        BadArgs{flagship({"--bet", "7"}), "a bet of 7 is not on machine2's ladder; its bets are 3, 10, 50,"},
        // 75000 joins the other machines' ladder only while the balance is above 1,000,000.
        BadArgs{{"machine1", "--balance", "5000000", "--bet", "75000", "--spins", "10", "--players", "10"},
                "its bets are 3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000\n"},
        BadArgs{flagship({"--players", "0"}), "--players takes a whole number of 1 or more, not \"0\""},
        BadArgs{flagship({"--spins", "0"}), "--spins takes a whole number of 1 or more"},
        BadArgs{flagship({"--spins", "-5"}), "--spins takes a whole number of 1 or more, not \"-5\""},
        BadArgs{flagship({"--balance", "99"}), "a balance of 99 cannot pay one bet of 100"},
        BadArgs{flagship({"--balance", "0"}), "a balance of 0 cannot pay one bet of 100"},
        BadArgs{flagship({"--balance", "1e6"}), "--balance takes a whole number, not \"1e6\""},
        BadArgs{flagship({"--players", "20000001"}), "--players takes at most 20000000"},
        BadArgs{flagship({"--threads", "257"}), "--threads takes at most 256"},
        BadArgs{flagship({"--format", "csv"}), "the format is text or json, not \"csv\""},
        BadArgs{flagship({"--spins", "4000000000000000000", "--balance", "5000000000000000000"}),
                "could take a balance past 64 bits"},
        BadArgs{{"machine2", "--balance", "50000", "--spins", "10", "--players", "10"}, "--bet is missing"},
        BadArgs{{"--balance", "50000"}, "name a machine"},
        BadArgs{flagship({"--fast", "1"}), "unknown option --fast"},
        BadArgs{flagship({"-p", "1"}), "unknown option -p"},
        BadArgs{{"machine2", "machine3", "--balance", "50000", "--bet", "100", "--spins", "10", "--players", "10"},
                "one machine at a time"},
        BadArgs{{"machine2", "--balance", "50000", "--bet", "100", "--spins", "10", "--players"}, "--players needs a value"},
        BadArgs{{"machine2", "--balance", "50000", "--bet", "100", "--spins", "10", "--players="},
                "--players takes a whole number of 1 or more, not \"\""},
        BadArgs{{"machine2", "--balance", "50000", "--bet", "100", "--spins", "10", "--players", "10", "--seed"},
                "--seed needs a value"}));

// Nearest-rank percentiles and the median of the spins until broke, on players made by hand.
TEST(BankrollFigures, PercentilesAndTheMedianTakeTheNearestRank) {
    struct Case {
        std::vector<std::int64_t> balance;
        std::vector<std::uint64_t> spins;  // of 10
        std::array<std::int64_t, 7> percentiles;
        std::optional<std::uint64_t> median;
        double broke;
    };
    const std::vector<Case> cases{
        {{7}, {10}, {7, 7, 7, 7, 7, 7, 7}, std::nullopt, 0},
        // Two of four broke: the median's rank (2) falls on a broke player.
        {{0, 50, 2, 90}, {3, 10, 8, 10}, {0, 0, 0, 2, 50, 90, 90}, 8, 0.5},
        // Two of five broke: over half played every spin.
        {{0, 50, 2, 90, 60}, {3, 10, 8, 10, 10}, {0, 0, 2, 50, 60, 90, 90}, std::nullopt, 0.4},
    };
    for (const Case& c : cases) {
        const BankrollFigures f = summarizeBankrolls({c.balance, c.spins}, 50, 10);
        EXPECT_EQ(f.percentile, c.percentiles) << c.balance.size() << " players";
        EXPECT_EQ(f.medianSpinsUntilBroke, c.median) << c.balance.size() << " players";
        EXPECT_EQ(f.broke, c.broke) << c.balance.size() << " players";
    }
}

}  // namespace
}  // namespace bv::test
