#pragma once
#include <string>

namespace bv {

/// Seconds as "mm:ss": whole minutes and whole seconds, each at least two digits
/// (600 → "10:00", 599 → "09:59"; nothing below "00:00").
std::string minutesSeconds(double seconds);

}  // namespace bv
