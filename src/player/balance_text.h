#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bv {

/// The stored text of a balance: a whole number as plain decimal digits with a leading "-"
/// when negative and no separators ("50000", "-40", "1234567", and all digits even beyond
/// 1e15); any other value as the shortest text that reads back as the same double.
/// Throws std::invalid_argument for NaN and infinities, which must never be stored.
[[nodiscard]] std::string balanceText(double value);

/// The double that a stored balance text spells, when the whole text is a finite decimal
/// number; nullopt for anything else (junk, trailing characters, spaces, "NaN", "inf",
/// "1e400").
[[nodiscard]] std::optional<double> parseBalanceText(std::string_view text);

}  // namespace bv
