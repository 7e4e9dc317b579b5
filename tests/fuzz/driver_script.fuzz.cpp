// Driver scripts: any text runs or stops with a ScriptError naming its line, on the real
// scenes. Waits are kept short here (a line asking for more than 10 s is skipped) so that
// each input runs quickly; the driver's own limit is tested elsewhere.
#include <cstdlib>
#include <sstream>

#include "driver/driver.h"
#include "session/session.h"
#include "fuzz_target.h"
#include "runtime/virtual_wall_clock.h"

namespace {
bool asksForALongWait(std::string_view script) {
    std::istringstream in{std::string(script)};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command, first, second;
        words >> command >> first >> second;
        const std::string& wait = command == "advance" ? first : command == "hold" ? second : command;
        if (&wait == &command) continue;
        char* end = nullptr;
        const double seconds = std::strtod(wait.c_str(), &end);
        if (!(seconds <= 10)) return true;  // also NaN
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script = bv::fuzz::text(data, size);
    if (size > 4096 || asksForALongWait(script)) return 0;
    bv::SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    bv::Session session(std::move(options));
    session.world().log().capture(false);
    bv::DriverContext context{session.world(), static_cast<bv::VirtualWallClock&>(session.clock()), {}, {}, {}};
    session.services().connectDriver(context);
    std::istringstream in{std::string(script)};
    std::ostringstream out;
    try {
        bv::runScript(context, in, out);
    } catch (const bv::ScriptError&) {
    }
    return 0;
}
