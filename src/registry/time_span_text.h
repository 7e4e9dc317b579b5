#pragma once
#include <chrono>
#include <string>

namespace bv {

/// A span of time in the platform's constant time-span form: [-][d.]hh:mm:ss[.fffffff], the
/// days only when there is at least one, the fraction (seven digits, 100 ns ticks) only when
/// it is not zero: "00:03:20", "00:00:01.5000000", "1.02:00:00".
[[nodiscard]] std::string timeSpanText(std::chrono::microseconds span);

}  // namespace bv
