#pragma once
// One table of stop triples per machine: what the paytable makes of each line. Each machine's
// test file lists its cases and instantiates PaytableLine with them (the test itself is in
// paytable_cases.test.cpp).
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "machine_data/paytable_evaluator.h"
#include "machine_data/shipped_machine.h"

namespace bv::test {

struct PaytableCase {
    const char* machine;
    std::array<double, 3> stops;
    int row;
    std::int64_t pays;
    /// "big" (coin burst and overlay), "coin", "overlay", "wheel" or "" (none of them).
    const char* marks;
    std::array<int, 3> ids;
    std::array<bool, 3> highlight;
};

inline constexpr std::array<bool, 3> kAllLit{true, true, true};
inline constexpr std::array<bool, 3> kNoneLit{false, false, false};

inline void PrintTo(const PaytableCase& c, std::ostream* os) {
    *os << c.machine << " " << c.stops[0] << ", " << c.stops[1] << ", " << c.stops[2];
}

class PaytableLine : public testing::TestWithParam<PaytableCase> {};

}  // namespace bv::test
