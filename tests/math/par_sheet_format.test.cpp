// What the par sheet's formats promise a reader: JSON fractions in lowest terms that read back
// to the decimals beside them, a column per bet, csv lines of the header's width with the
// summary after them as "# " lines.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "math_commands/math_command.h"
#include "machine_data/machine_loader.h"

namespace bv::test {
namespace {

using Json = nlohmann::json;

// Runs the par command with the given arguments in this process and returns what it wrote to
// standard output. A failed run is reported together with its error text but does not stop the
// test, so the caller still gets whatever was printed.
std::string run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::vector<std::string> all{"par"};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(runMathCommand(all, out, err), 0) << err.str();
    return out.str();
}

/// "27/4096" or "3": the value, after checking the text is a fraction in lowest terms.
long double readFraction(const std::string& text) {
    // Without a slash, find returns npos, and substr(0, npos) takes the whole text, so "3" reads
    // as 3 over 1.
    const auto slash = text.find('/');
    const long long num = std::stoll(text.substr(0, slash));
    const long long den = slash == std::string::npos ? 1 : std::stoll(text.substr(slash + 1));
    EXPECT_GT(den, 0) << text;
    // gcd(0, den) is den, so a zero passes only when written as "0"; "0/5" fails here with a gcd
    // of 5.
    EXPECT_EQ(std::gcd(num, den), 1) << text << " is not reduced";
    if (slash != std::string::npos) {
        // "3/1" has a gcd of 1 and would pass the check above, so a denominator of 1 is refused
        // separately.
        EXPECT_NE(den, 1) << text << " writes a whole number as a fraction";
    }
    return static_cast<long double>(num) / static_cast<long double>(den);
}

// The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-12 for a probability,
// but 2.5e-10 for a value of 250.
void expectClose(long double exact, double decimal, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(exact), decimal, 1e-12 * std::max(1.0, std::fabs(decimal))) << what;
}

/// Every {"p": ...} and {"fraction": ...} in the document against its decimal.
void checkFractions(const Json& j, const std::string& path, int& seen) {
    if (j.is_object()) {
        // An object with "p" must also carry "probability" and "oneIn", and one with "fraction"
        // must carry "value". The two tests are independent, so an object holding both kinds is
        // checked and counted twice.
        if (j.contains("p")) {
            expectClose(readFraction(j["p"]), j["probability"], path);
            // The odds of an event that cannot happen have no finite value, so null is accepted
            // only beside a probability of exactly 0. Otherwise the two decimals must be
            // reciprocals, as 4 and 0.25 are.
            if (j["oneIn"].is_null()) {
                EXPECT_EQ(j["probability"], 0.0) << path;
            } else {
                EXPECT_NEAR(j["oneIn"].get<double>() * j["probability"].get<double>(), 1.0, 1e-12) << path;
            }
            ++seen;
        }
        if (j.contains("fraction")) {
            expectClose(readFraction(j["fraction"]), j["value"], path);
            ++seen;
        }
        // The walk goes on below an object already checked, since figures nest. The path grows
        // with it, so a failure names its place, such as ".byBet[0].rtp".
        for (const auto& [key, value] : j.items()) checkFractions(value, path + "." + key, seen);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) checkFractions(j[i], path + "[" + std::to_string(i) + "]", seen);
    }
}

/// One csv line split into fields, a quoted field's doubled quotes read as one.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one empty field makes an empty line count as one field and lets a trailing
    // comma leave an empty last field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // This test has to come before the plain quote below. Otherwise the two quotes would close
        // and reopen the field and the character they stand for would be lost: "a ""b"", c" must
        // give the single field a "b", c.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // A quote still open at the end means the line was cut inside a field or its quotes were not
    // doubled.
    EXPECT_FALSE(quoted) << line;
    return fields;
}

// Splits at newlines and drops them; a newline at the very end of the text adds no empty last
// line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// One run of the command and what its output must show. `bets` is the expected list in the
// expected order, whether it comes from the options or from the machine, and `wheel` tells whether
// wheel figures must be present or absent.
struct FormatCase {
    const char* name;
    const char* machine;
    std::vector<std::string> options;  // "--bet B" or nothing (the starting ladder)
    std::vector<std::int64_t> bets;
    bool wheel;
};

// GoogleTest finds this overload by its name and prints the case by its label instead of dumping
// the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ParFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    std::vector<std::string> args(const char* format) const {
        std::vector<std::string> a{GetParam().machine, "--format", format};
        a.insert(a.end(), GetParam().options.begin(), GetParam().options.end());
        return a;
    }
};

TEST_P(ParFormats, JsonFractionsReadBackToTheirDecimals) {
    const FormatCase& c = GetParam();
    const Json j = Json::parse(run(args("json")));
    int seen = 0;
    checkFractions(j, "", seen);
    // Without this, a document with no fractions at all would pass, because the walk would have
    // nothing to compare.
    EXPECT_GT(seen, 0);

    EXPECT_EQ(j["bets"].get<std::vector<std::int64_t>>(), c.bets);
    EXPECT_EQ(j.contains("wheel"), c.wheel);
    ASSERT_EQ(j["byBet"].size(), c.bets.size());
    const double paytable = j["paytableRtp"]["value"];
    for (const Json& at : j["byBet"]) {
        const double rtp = at["rtp"]["value"];
        // Line pays scale with the bet, so their share of the RTP is one figure for the whole
        // sheet. Wheel prizes are fixed credits, so their share is read per bet and counts as 0
        // for a machine without a wheel.
        EXPECT_NEAR(rtp, paytable + (c.wheel ? at["wheelRtp"]["value"].get<double>() : 0.0), 1e-12 * rtp);
        const double sd = at["standardDeviation"];
        EXPECT_NEAR(at["volatilityIndex"]["95"].get<double>(), 1.960 * sd, 1e-9 * sd);
        // The range narrows by the square root of the spins and always holds the RTP.
        double previous = INFINITY;
        // Starting from infinity lets the first range pass. After that each range must be strictly
        // narrower than the one before, so the list has to run from fewer spins to more.
        for (const Json& r : at["rtpRange95"]) {
            const double half = (r["high"].get<double>() - r["low"].get<double>()) / 2;
            // Half the width is 1.960 standard deviations of the mean of that many spins: 100
            // times the spins give a tenth of the width.
            EXPECT_NEAR(half, 1.960 * sd / std::sqrt(r["spins"].get<double>()), 1e-9 * sd);
            EXPECT_LT(half, previous);
            EXPECT_NEAR((r["high"].get<double>() + r["low"].get<double>()) / 2, rtp, 1e-9 * std::max(1.0, rtp));
            previous = half;
        }
    }
    // The rows cover every spin: their fractions sum to exactly one.
    long double total = 0;
    // The fractions are added as long doubles, not as exact fractions, which is why the check
    // below allows for rounding.
    for (const Json& row : j["rows"]) total += readFraction(row["p"]);
    EXPECT_NEAR(static_cast<double>(total), 1.0, 1e-15);
    EXPECT_EQ(j["rows"].size(), loadMachine(c.machine).rows.size());
}

TEST_P(ParFormats, CsvLinesHaveTheHeadersColumnsAndTheSummaryFollows) {
    const FormatCase& c = GetParam();
    const std::vector<std::string> csv = lines(run(args("csv")));
    ASSERT_FALSE(csv.empty());
    const std::vector<std::string> header = csvFields(csv[0]);
    // Columns are found by their header name, so reordering them does not break the test but
    // renaming one does.
    const auto column = [&](const char* name) {
        const auto at = std::find(header.begin(), header.end(), name);
        EXPECT_NE(at, header.end()) << name;
        return static_cast<std::size_t>(at - header.begin());
    };
    const std::size_t p = column("p"), probability = column("probability"), oneIn = column("one_in");
    std::size_t rows = 0, line = 1;
    // rfind with position 0 is a prefix test. The loop stops at the first "# " line and leaves
    // `line` on it, which is where the summary checks pick up.
    for (; line < csv.size() && csv[line].rfind("# ", 0) != 0; ++line, ++rows) {
        const std::vector<std::string> f = csvFields(csv[line]);
        ASSERT_EQ(f.size(), header.size()) << csv[line];
        expectClose(readFraction(f[p]), std::stod(f[probability]), csv[line]);
        if (!f[oneIn].empty()) {
            EXPECT_NEAR(std::stod(f[oneIn]) * std::stod(f[probability]), 1.0, 1e-9) << csv[line];
        }
    }
    EXPECT_EQ(rows, loadMachine(c.machine).rows.size());
    ASSERT_LT(line, csv.size());
    EXPECT_EQ(csv[line], "# figure,bet,value,fraction");
    std::vector<std::int64_t> rtpBets;
    for (++line; line < csv.size(); ++line) {
        ASSERT_EQ(csv[line].rfind("# ", 0), 0u) << "a line after the summary started: " << csv[line];
        // The two characters of the "# " mark come off first; what is left is an ordinary csv line
        // of four fields.
        const std::vector<std::string> f = csvFields(csv[line].substr(2));
        ASSERT_EQ(f.size(), 4u) << csv[line];
        if (!f[3].empty()) {
            expectClose(readFraction(f[3]), std::stod(f[2]), csv[line]);
        }
        // Collected in file order and compared as a whole list, so a missing, repeated or
        // misplaced bet fails.
        if (f[0] == "rtp") rtpBets.push_back(std::stoll(f[1]));
    }
    EXPECT_EQ(rtpBets, c.bets);
}

TEST_P(ParFormats, TextHasAColumnPerBet) {
    const FormatCase& c = GetParam();
    std::vector<std::string> options{GetParam().machine};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    // No --format is passed here, so this also pins text as the default format.
    const std::string text = run(options);
    for (const std::string& line : lines(text)) {
        std::istringstream words(line);
        std::string label;
        words >> label;
        if (label != "Bet" && label != "RTP") continue;
        // An RTP line with "after" in it is not the row with one figure per bet, so its words must
        // not be counted as cells.
        if (label == "RTP" && line.find("after") != std::string::npos) continue;
        std::vector<std::string> cells;
        // A percent sign standing apart from its number is a word of its own to the stream;
        // skipping it keeps "95.1 %" one cell.
        for (std::string w; words >> w;)
            if (w != "%") cells.push_back(w);
        ASSERT_EQ(cells.size(), c.bets.size()) << line;
        if (label == "Bet") {
            for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], std::to_string(c.bets[i]));
        }
    }
    EXPECT_EQ(text.find("Wheel") != std::string::npos, c.wheel);
}

// The two ladder cases pass no --bet, so their lists repeat the starting bets in the machine data
// and must change along with them. Each case runs through all three tests above.
INSTANTIATE_TEST_SUITE_P(
    Machines, ParFormats,
    ::testing::Values(
        FormatCase{"flagshipLadder",
                   "machine2",
                   {},
                   {3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000, 75000, 100000},
                   true},
        FormatCase{"templateLadder", "machine15", {}, {3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000}, true},
        FormatCase{"oneBet", "machine15", {"--bet", "7"}, {7}, true},
        // No wheel: no wheel figures, and one RTP at every bet.
        FormatCase{"noWheel", "machine4", {"--bet", "250"}, {250}, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv::test
