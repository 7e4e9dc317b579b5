// The start-up preparation on any store a killed run or another program could leave: the
// balance text is the input up to its first line break, and each 8 bytes after it are an owed
// amount (those the file store would list: finite, 0 or more). The preparation always
// finishes: every owed record is credited or set aside, and the balance it leaves reads as a
// finite number.
#include <cmath>
#include <cstring>

#include "fuzz_target.h"
#include "player/balance.h"
#include "player/store_preparation.h"
#include "runtime/log.h"
#include "runtime/memory_settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bv::fuzz::text(data, size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    bv::MemorySettingsStore store;
    store.setString("balanceDouble", input.substr(0, lineEnd));
    for (std::size_t at = lineEnd + 1; at + sizeof(double) <= input.size(); at += sizeof(double)) {
        double amount = 0;
        std::memcpy(&amount, input.data() + at, sizeof amount);
        if (std::isfinite(amount) && amount >= 0) store.recordOwed("spin", amount);
    }
    bv::Log log;
    log.capture(false);
    try {
        bv::prepareStore(store, log);
    } catch (const std::exception&) {
        bv::fuzz::broken();  // a start that fails locks the player out
    }
    if (!store.owedWins().empty() || !std::isfinite(bv::readBalance(store, log))) bv::fuzz::broken();
    return 0;
}
