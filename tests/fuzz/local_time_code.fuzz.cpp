// The stored collection time: any text decodes or is refused, and an instant that decodes
// encodes to a text that decodes to the same instant.
#include <date/tz.h>

#include "fuzz_target.h"
#include "player/local_time_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const date::time_zone* const zone = date::locate_zone("Europe/Berlin");
    const std::string_view text = bv::fuzz::text(data, size);
    (void)bv::decodeLocalTime(text, *zone);
    const auto instant = bv::decodeInstant(text, *zone);
    if (!instant) return 0;
    const auto again = bv::decodeInstant(bv::encodeInstant(*instant), *zone);
    if (!again || *again != *instant) bv::fuzz::broken();
    return 0;
}
