// machine15: three wilds multiplying by 4 (stop 0), 2 (stop 3) and 3 (stop 6), read in
// steps: 1 the wheel, 2 three alike, 3 three wilds, 4 two wilds, 5 one wild, 6 none.
#include "machine_data/paytable_cases.h"

#include <map>
#include <vector>

namespace bv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Machine15, PaytableLine,
    testing::Values(
        PaytableCase{"machine15", {0, 0, 0}, 2, 120, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine15", {6, 6, 6}, 2, 60, "", {6, 6, 6}, kAllLit},
        PaytableCase{"machine15", {3, 3, 3}, 2, 20, "", {3, 3, 3}, kAllLit},
        PaytableCase{"machine15", {1, 1, 1}, 2, 5, "coin", {1, 1, 1}, kAllLit},
        PaytableCase{"machine15", {7, 2, 2}, 2, 1, "", {2, 2, 2}, kAllLit},
        PaytableCase{"machine15", {0, 3, 6}, 3, 10, "", {0, 3, 6}, kAllLit},  // three wilds not alike: no factor
        PaytableCase{"machine15", {0, 0, 3}, 3, 10, "", {0, 0, 3}, kAllLit},
        PaytableCase{"machine15", {0, 0, 1}, 4, 80, "big", {0, 0, 1}, kAllLit},  // 5 x 4 x 4
        PaytableCase{"machine15", {3, 6, 1}, 4, 30, "big", {3, 6, 1}, kAllLit},  // 5 x 2 x 3
        PaytableCase{"machine15", {0, 0, 5}, 4, 48, "", {0, 0, 5}, kAllLit},
        PaytableCase{"machine15", {4, 6, 6}, 4, 18, "", {4, 6, 6}, kAllLit},     // 2 x 3 x 3
        PaytableCase{"machine15", {3, 2, 3}, 4, 4, "", {3, 2, 3}, kAllLit},      // a symbol 3 is the x2 wild
        PaytableCase{"machine15", {6, 0, 0.5}, 4, 0, "", {6, 0, 0}, kNoneLit},
        PaytableCase{"machine15", {0, 1, 1}, 5, 20, "big", {0, 1, 1}, kAllLit},
        PaytableCase{"machine15", {1, 0, 1}, 5, 20, "big", {1, 0, 1}, kAllLit},
        PaytableCase{"machine15", {5, 0, 5}, 5, 12, "", {5, 0, 5}, kAllLit},
        PaytableCase{"machine15", {6, 2, 4}, 5, 3, "", {6, 2, 4}, kAllLit},
        PaytableCase{"machine15", {2, 7, 3}, 5, 2, "", {2, 2, 3}, kAllLit},  // reel 2's 7 reads as 2
        PaytableCase{"machine15", {0, 0.5, 1}, 5, 0, "", {0, 0, 1}, kNoneLit},
        PaytableCase{"machine15", {3, 1, 5}, 5, 0, "", {3, 1, 5}, kNoneLit},  // 1 is not of the mixed group
        PaytableCase{"machine15", {2, 4, 5}, 6, 1, "", {2, 4, 5}, kAllLit},
        PaytableCase{"machine15", {1, 1, 5}, 6, 0, "", {1, 1, 5}, kNoneLit},
        PaytableCase{"machine15", {0, 0, 7}, 1, 0, "wheel", {0, 0, 7}, kNoneLit}));

// Machine 15's steps written out as arithmetic, checked against its rows on every line the
// reels can show: a factor of 4, 2 or 3 for each wild, three alike paying as symbols.
struct StepAnswer {
    std::int64_t pays;
    bool wheel;
};

StepAnswer machine15Steps(std::array<int, 3> half) {
    // Symbols by stop: 0, 3 and 6 are the wilds; 7 reads as 2 on reels 1 and 2; halves are blanks.
    std::array<int, 3> s{};
    for (int r = 0; r < 3; ++r) {
        if (half[r] % 2 != 0) {
            s[r] = -1;
            continue;
        }
        s[r] = half[r] / 2;
        if (s[r] == 7 && r < 2) s[r] = 2;
    }
    if (s[2] == 7) return {0, true};
    const auto factor = [](int stop) { return stop == 0 ? 4 : stop == 3 ? 2 : stop == 6 ? 3 : 0; };
    const auto base = [](int stop) -> std::int64_t { return stop == 1 ? 5 : stop == 5 ? 3 : stop == 4 ? 2 : stop == 2 ? 1 : 0; };
    if (s[0] == s[1] && s[1] == s[2] && s[0] >= 0) {
        static const std::map<int, std::int64_t> kAlike{{0, 120}, {3, 20}, {6, 60}, {1, 5}, {5, 3}, {4, 2}, {2, 1}};
        return {kAlike.at(s[0]), false};
    }
    std::int64_t f = 1;
    int wilds = 0;
    std::vector<int> others;
    for (int x : s) {
        if (x >= 0 && factor(x) > 0) {
            f *= factor(x);
            ++wilds;
        } else {
            others.push_back(x);
        }
    }
    const auto mixed = [](int x) { return x == 2 || x == 4 || x == 5; };
    if (wilds == 3) return {10, false};
    if (wilds == 2) return {base(others[0]) * f, false};
    if (wilds == 1) {
        if (others[0] == others[1]) return {base(others[0]) * f, false};
        if (mixed(others[0]) && mixed(others[1])) return {f, false};
        return {0, false};
    }
    const bool allMixed = mixed(s[0]) && mixed(s[1]) && mixed(s[2]);
    return {allMixed ? 1 : 0, false};
}

TEST(Machine15Steps, AgreeWithItsRowsOnEveryLine) {
    const MachineData& d = shippedMachine("machine15");
    for (int a = 0; a < 15; ++a)
        for (int b = 0; b < 15; ++b)
            for (int c = 0; c < 15; ++c) {
                const Evaluation e = evaluate(d, a * 0.5, b * 0.5, c * 0.5);
                const StepAnswer want = machine15Steps({a, b, c});
                ASSERT_EQ(e.pays, want.pays) << a * 0.5 << " " << b * 0.5 << " " << c * 0.5 << ": row " << e.row;
                ASSERT_EQ(e.wheel, want.wheel) << a * 0.5 << " " << b * 0.5 << " " << c * 0.5;
                ASSERT_EQ(e.highlight, (e.pays > 0 ? kAllLit : kNoneLit));  // every win lights all three reels
            }
}

}  // namespace
}  // namespace bv::test
