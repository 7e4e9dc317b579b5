#pragma once
#include <optional>
#include <string_view>

namespace bv {

/// The seconds of BRIGHTVAULT_QUIT_AFTER: a finite number of 0 or more written in full
/// ("6", "2.5"); none for anything else ("nan", "inf", "-1", "6s"), which would never end
/// the window or end it at once.
[[nodiscard]] std::optional<double> quitAfterSeconds(std::string_view text);

}  // namespace bv
