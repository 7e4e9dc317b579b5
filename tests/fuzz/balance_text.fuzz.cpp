// The stored balance text: whatever parses writes back to a text that parses to the same value.
#include "fuzz_target.h"
#include "player/balance_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = bv::parseBalanceText(bv::fuzz::text(data, size));
    if (!value) return 0;
    const auto again = bv::parseBalanceText(bv::balanceText(*value));
    if (!again || *again != *value) bv::fuzz::broken();
    return 0;
}
