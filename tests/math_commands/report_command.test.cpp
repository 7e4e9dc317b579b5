// The maths report: its page holds exactly the figures the other maths commands print for
// the same machine, bet and seed; bad arguments and outputs are refused before any work;
// nothing in the data can end the page's script elements. That the charts are drawn is
// checked in a browser (tests/math_commands/report_page.browser.mjs).
#include "math_commands/report_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "math_commands/math_command.h"
#include "math_commands/report_bankroll.h"
#include "math_commands/report_page.h"
#include "math/fraction.h"
#include "machine_data/machine_loader.h"
#include "support/math_run.h"
#include "runtime/sqlite_settings_store.h"
#include "support/temp_folder.h"

namespace bv::test {
namespace {

using nlohmann::json;

using Result = MathResult;

json mathJson(const std::vector<std::string>& args) {
    const Result r = math(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The data a written page draws from.
json pageData(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"report-data\">";
    const auto from = page.find(open);
    if (from == std::string::npos) throw std::runtime_error("no report data in the page");
    const auto start = from + open.size();
    return json::parse(page.substr(start, page.find("</script>", start) - start));
}

/// The page without what its script elements hold: the markup a browser would fetch from.
std::string markupOnly(const std::string& page) {
    std::string markup;
    std::size_t at = 0;
    for (auto open = page.find("<script", at); open != std::string::npos; open = page.find("<script", at)) {
        const auto body = page.find('>', open) + 1;
        markup += page.substr(at, body - at);
        at = page.find("</script>", body);
    }
    return markup + page.substr(at);
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// ---- the page's figures are the other commands' ----------------------------------------

struct PageCase {
    const char* machine;
    const char* bet;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.machine << " at " << c.bet; }

class ReportPage : public testing::TestWithParam<PageCase> {};

TEST_P(ReportPage, HoldsTheFiguresOfParSessionAndSimulateForTheSameBetAndSeed) {
    const PageCase& c = GetParam();
    TempFolder folder;
    const auto file = folder.path() / "page.html";
    const Result r = math({"report", c.machine, "--bet", c.bet, "--out", file.string(), "--seed", "7", "--threads", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
    const std::string page = readFile(file);
    // Self-contained: nothing is fetched when it opens.
    const std::string markup = markupOnly(page);
    for (const char* fetch : {" src=", "<link", "<img", "<iframe", "@import", "url("}) EXPECT_EQ(count(markup, fetch), 0u) << fetch;

    const json data = pageData(page);
    EXPECT_EQ(data["par"], mathJson({"par", c.machine, "--bet", c.bet, "--format", "json"}));
    ASSERT_EQ(data["byBet"].size(), 1u);
    const json& at = data["byBet"][0];

    // The fan's end is `math session` with the same players and seed.
    const json& s = at["session"];
    const json session = mathJson({"session", c.machine, "--balance", "50000", "--bet", c.bet, "--spins", "200",
                                   "--players", "5000", "--seed", "7", "--format", "json"});
    EXPECT_EQ(s["end"]["broke"], session["broke"]);
    EXPECT_EQ(s["end"]["mean"], session["endBalance"]["mean"]);
    for (const char* p : {"5", "25", "50", "75", "95"}) {
        EXPECT_EQ(s["end"]["percentiles"][p], session["endBalance"]["percentiles"][p]) << p;
        EXPECT_EQ(s["fan"][std::string("p") + p].back(), session["endBalance"]["percentiles"][p]) << p;
    }
    EXPECT_EQ(s["fan"]["broke"].back(), session["broke"]);
    EXPECT_EQ(s["fan"]["spin"].size(), 201u);

    // Each simulation point is the run its command line names.
    ASSERT_FALSE(at["simulations"].empty());
    for (const json& run : at["simulations"]) {
        const json sim = mathJson({"simulate", c.machine, "--spins", std::to_string(run["spins"].get<int>()), "--seed",
                                   std::to_string(run["seed"].get<int>()), "--bet", c.bet, "--format", "json"});
        EXPECT_EQ(run["rtp"], sim["rtp"]["value"]);
        EXPECT_EQ(run["margin"], sim["rtp"]["margin"]);
        EXPECT_NE(run["command"].get<std::string>().find("--seed " + std::to_string(run["seed"].get<int>())),
                  std::string::npos);
    }

    // The shares of the return add up to the sheet's RTP, the wheel's among them.
    double shares = 0;
    for (const json& bar : at["contributions"]) shares += bar["rtp"].get<double>();
    EXPECT_NEAR(shares, at["rtp"].get<double>(), 1e-9 * at["rtp"].get<double>());
    // The law of one spin's win sums to 1.
    double total = 0;
    for (const json& o : at["distribution"]) total += o["probability"].get<double>();
    EXPECT_NEAR(total, 1, 1e-12);
    // The band starts at 10^3 spins and ends at 10^7, where the sheet says it does.
    EXPECT_EQ(at["band"].front()["spins"], 1000);
    EXPECT_EQ(at["band"].back()["spins"], 10'000'000);
    EXPECT_EQ(at["band"].back()["low"], data["par"]["byBet"][0]["rtpRange95"].back()["low"]);
    // The plinko board is `math plinko`'s.
    const Result plinko = math({"plinko", "--format", "json"});
    EXPECT_EQ(data["plinko"], json::parse(plinko.out));
}

// The flagship (a wheel, its own ladder), a machine without a wheel, and a bet at which the
// starting balance lasts only a few spins.
INSTANTIATE_TEST_SUITE_P(Shipped, ReportPage,
                         testing::Values(PageCase{"machine2", "100"}, PageCase{"machine4", "1000"},
                                         PageCase{"machine5", "25000"}));

TEST(ReportPage, HasAPartForEachBetOfTheStartingLadderAndNoSessionsWhereTheBalanceCannotPay) {
    TempFolder folder;
    const auto file = folder.path() / "machine2.html";
    const Result r = math({"report", "machine2", "--out", file.string(), "--balance", "60000", "--spins", "20",
                           "--players", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json data = pageData(readFile(file));
    const json& bets = data["par"]["bets"];
    ASSERT_EQ(data["byBet"].size(), bets.size());
    for (std::size_t i = 0; i < bets.size(); ++i) {
        const json& at = data["byBet"][i];
        EXPECT_EQ(at["bet"], bets[i]);
        // The flagship's ladder reaches 100,000, past the balance of 60,000.
        EXPECT_EQ(at["session"].contains("fan"), bets[i].get<int>() <= 60000) << bets[i];
        if (!at["session"].contains("fan")) {
            EXPECT_NE(at["session"]["note"].get<std::string>().find("cannot pay"), std::string::npos);
        }
    }
}

TEST(ReportPage, OfAMachineFileSimulatesThatFileNotTheShippedMachineOfItsName) {
    TempFolder folder;
    // machine4 with its top row paying ten times as much.
    json m = json::parse(readFile(defaultAssetDir() / "machines" / "machine4.json"));
    json* row = nullptr;
    for (json& r : m["rows"])
        if (r.contains("pays") && r["pays"].is_number() && r["pays"].get<int>() > 0) {
            row = &r;
            break;
        }
    ASSERT_NE(row, nullptr);
    (*row)["pays"] = (*row)["pays"].get<int>() * 10;
    const auto machineFile = folder.path() / "machine4.json";
    std::ofstream(machineFile) << m.dump();
    const auto page = folder.path() / "page.html";
    const Result r = math({"report", machineFile.string(), "--bet", "50000", "--out", page.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const json data = pageData(readFile(page));
    const json& sims = data["byBet"][0]["simulations"];
    ASSERT_FALSE(sims.empty());
    const json shipped = mathJson({"simulate", "machine4", "--spins", std::to_string(sims[0]["spins"].get<int>()),
                                   "--seed", std::to_string(sims[0]["seed"].get<int>()), "--bet", "50000", "--format",
                                   "json"});
    EXPECT_NE(sims[0]["rtp"], shipped["rtp"]["value"]);
    EXPECT_NE(sims[0]["command"].get<std::string>().find("machine4's scene playing " + machineFile.string()), std::string::npos)
        << sims[0]["command"];
    // And the shipped machine is served from its own file again afterwards.
    const json again = mathJson({"simulate", "machine4", "--spins", std::to_string(sims[0]["spins"].get<int>()),
                                 "--seed", std::to_string(sims[0]["seed"].get<int>()), "--bet", "50000", "--format",
                                 "json"});
    EXPECT_EQ(again["rtp"], shipped["rtp"]);
}

// ---- refused ------------------------------------------------------------------------

struct BadCase {
    const char* name;
    std::vector<std::string> args;  ///< "@" stands for a fresh folder
    const char* says;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ReportBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(ReportBadInput, ExitsWithTwoAndSaysWhyBeforeWritingAnything) {
    TempFolder folder;
    std::vector<std::string> args{"report"};
    for (const std::string& a : GetParam().args) args.push_back(a == "@" ? folder.path().string() : a.starts_with("@/") ? (folder.path() / a.substr(2)).string() : a);
    std::ofstream(folder.path() / "a file") << "kept";
    const Result r = math(args);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(readFile(folder.path() / "a file"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Refused, ReportBadInput,
    testing::Values(
        BadCase{"NoMachine", {}, "name a machine"},
        BadCase{"TwoMachines", {"machine2", "machine3"}, "one machine at a time"},
        BadCase{"UnknownOption", {"machine2", "--format", "json"}, "unknown option --format"},
        BadCase{"UnknownMachine", {"machine99", "--out", "@/x.html"}, "machine99"},
        BadCase{"MissingMachineFile", {"@/nothing.json"}, "no machine file"},
        BadCase{"BetOffTheLadder", {"machine2", "--bet", "7", "--out", "@/x.html"}, "its bets are 3, 10, 50"},
        BadCase{"BetNotANumber", {"machine2", "--bet", "lots"}, "--bet takes a whole number"},
        BadCase{"NoThreads", {"machine2", "--threads", "0"}, "of 1 or more"},
        BadCase{"TooManyPlayers", {"machine2", "--players", "1000000000"}, "--players takes at most"},
        BadCase{"ValueMissing", {"machine2", "--out"}, "--out needs a value"},
        BadCase{"OutEmpty", {"machine2", "--out="}, "--out needs a path"},
        BadCase{"AllGivenAValue", {"--all=yes"}, "--all takes no value"},
        BadCase{"SpinsBeyondTheFan", {"machine2", "--spins=10001"}, "--spins takes at most 10000"},
        BadCase{"AllWithAMachine", {"--all", "machine2"}, "takes no machine"},
        BadCase{"AllWithABet", {"--all", "--bet", "3"}, "takes no --bet"},
        BadCase{"OutIsAFolder", {"machine2", "--out", "@"}, "is a folder"},
        BadCase{"OutInAMissingFolder", {"machine2", "--out", "@/no/such/page.html"}, "no folder"},
        BadCase{"AllOutIsAFile", {"--all", "--out", "@/a file"}, "is a file"}));

// A page is never written over a store or its journal (it would take the store's name).
TEST(ReportOut, AStoreOrItsJournalIsRefusedAndKept) {
    TempFolder folder;
    const auto store = folder.path() / "store.sqlite3";
    { SqliteSettingsStore made(store); made.setString("balanceDouble", "1234567"); }
    const std::string before = readFile(store);
    for (const std::string& target : {store.string(), store.string() + "-wal"}) {
        const Result r = math({"report", "machine2", "--out", target});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("cannot write the page: " + target), std::string::npos) << r.err;
    }
    EXPECT_TRUE(readFile(store) == before) << "the store changed";
    EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal"));
}

// ---- the bankroll fan --------------------------------------------------------------------

TEST(BankrollFan, OfSpinsThatAlwaysLoseFallsByTheBetUntilNoBetCanBePaid) {
    // 35 credits at a bet of 10: three spins, then broke with 5 left.
    const SpinOutcome loss{0, Fraction(1)};
    const BankrollTable table(std::span(&loss, 1), 10);
    const BankrollFan fan = bankrollFan(table, 35, 5, 3, 1);
    const std::vector<std::int64_t> balance{35, 25, 15, 5, 5, 5};
    const std::vector<double> broke{0, 0, 0, 0, 1, 1};
    ASSERT_EQ(fan.spins.size(), balance.size());
    for (std::size_t s = 0; s < balance.size(); ++s) {
        for (std::int64_t b : fan.spins[s].balance) EXPECT_EQ(b, balance[s]) << "spin " << s;
        EXPECT_EQ(fan.spins[s].broke, broke[s]) << "spin " << s;
    }
    EXPECT_EQ(fan.end.broke, 1);
    EXPECT_EQ(fan.end.medianSpinsUntilBroke, 3u);
}

TEST(BankrollFan, EachSpinsPercentilesAreTheNearestRankOverThePlayers) {
    // Half the spins pay 3 bets, half nothing: after one spin from 100 at a bet of 10 a
    // player holds 90 or 120; the 25th percentile is 90, the 75th 120.
    const std::vector<SpinOutcome> law{{0, Fraction(1, 2)}, {30, Fraction(1, 2)}};
    const BankrollTable table(law, 10);
    const BankrollFan fan = bankrollFan(table, 100, 30, 400, 3);
    for (std::size_t s = 0; s < fan.spins.size(); ++s) {
        const auto& b = fan.spins[s].balance;
        EXPECT_TRUE(std::is_sorted(b.begin(), b.end())) << "spin " << s;
        // Each spin moves a balance by -10 or +20 from 100: it stays on that lattice.
        for (std::int64_t v : b) EXPECT_EQ((v - 100) % 10, 0) << "spin " << s;
        if (s > 0) {
            EXPECT_GE(fan.spins[s].broke, fan.spins[s - 1].broke) << "spin " << s;
        }
    }
    EXPECT_EQ(fan.spins[1].balance[1], 90);  // 25 %
    EXPECT_EQ(fan.spins[1].balance[3], 120);  // 75 %
    EXPECT_EQ(fan.spins.back().balance[2], fan.end.percentile[3]);  // the median, as `math session` has it
}

// ---- the page itself ---------------------------------------------------------------------

TEST(ReportPageText, NoTextOfTheDataCanEndItsScriptElement) {
    const nlohmann::ordered_json data{{"kind", "machine"}, {"name", "</script><b>bold</b><!--"}};
    const std::string page = reportPage(data, "a <title> & more");
    // The library's three scripts, the data and the page's own script end where they should.
    EXPECT_EQ(count(page, "</script>"), 5u);
    EXPECT_EQ(count(page, "<!--"), 0u);
    EXPECT_EQ(pageData(page)["name"], "</script><b>bold</b><!--");
    EXPECT_NE(page.find("<title>a &lt;title&gt; &amp; more</title>"), std::string::npos);
}

}  // namespace
}  // namespace bv::test
