/*
 * Runs each machine's listed cases through evaluate() and compares the result field by field. A
 * second suite then sweeps the lines a shipped machine can draw and checks that no row of its
 * paytable is left unreached.
 */
#include "machine_data/paytable_cases.h"

namespace bv::test {

TEST_P(PaytableLine, IsReadByTheFirstMatchingRow) {
    const PaytableCase& c = GetParam();
    const Evaluation e = evaluate(shippedMachine(c.machine), c.stops[0], c.stops[1], c.stops[2]);
    const std::string marks = c.marks;
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.pays, c.pays);
    // "coin" and "overlay" each expect one flag alone, while "big" expects both.
    EXPECT_EQ(e.coin, marks == "big" || marks == "coin");
    EXPECT_EQ(e.overlay, marks == "big" || marks == "overlay");
    EXPECT_EQ(e.wheel, marks == "wheel");
    EXPECT_EQ(e.ids, c.ids);
    EXPECT_EQ(e.highlight, c.highlight);
}

}  // namespace bv::test

namespace bv::test {
namespace {

// A row that no line reaches is a row written in the wrong place (or shadowed by one above).
class MachineRows : public testing::TestWithParam<const char*> {};

TEST_P(MachineRows, EveryRowIsTheFirstMatchForSomeLine) {
    const MachineData& d = shippedMachine(GetParam());
    std::vector<bool> reached(d.rows.size(), false);
    // draw.first counts half steps, so first = 1 and p = 2 give stop 1.5.
    const auto stop = [&](int p) { return (d.draw.first + p) * 0.5; };
    for (int a = 0; a < d.draw.count; ++a)
        for (int b = 0; b < d.draw.count; ++b)
            for (int c = 0; c < d.draw.count; ++c)
                reached[static_cast<std::size_t>(evaluate(d, stop(a), stop(b), stop(c)).entry)] = true;
    // Flags are indexed by entry, the zero-based position in d.rows, and EXPECT lets one run name
    // every unreached row.
    for (std::size_t i = 0; i < d.rows.size(); ++i) EXPECT_TRUE(reached[i]) << "row " << d.rows[i].name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, MachineRows,
                         testing::Values("machine1", "machine3", "machine4", "machine6", "machine5", "machine7", "machine8", "machine9", "machine10", "machine11",
                                         "machine12", "machine13", "machine14", "machine15", "machine16"));

}  // namespace
}  // namespace bv::test
