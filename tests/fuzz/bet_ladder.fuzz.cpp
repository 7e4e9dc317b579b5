// The stored bet ladder: any text parses, and the joined result parses back to itself cleanly.
#include "fuzz_target.h"
#include "player/bet_ladder.h"
#include "runtime/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bv::Log log;
    log.capture(false);
    const std::vector<int> ladder = bv::parseLadder(bv::fuzz::text(data, size), log);
    bv::Log quiet;
    if (bv::parseLadder(bv::joinLadder(ladder), quiet) != ladder || !quiet.takeNew().empty()) bv::fuzz::broken();
    return 0;
}
