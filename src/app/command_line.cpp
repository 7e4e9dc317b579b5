#include "app/command_line.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/driver.h"
#include "app/math_command.h"
#include "app/play.h"
#include "app/session.h"
#include "runtime/virtual_wall_clock.h"

namespace bv {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  brightvault                          play in a window\n"
    "  brightvault --headless --script FILE [--store PATH] [--seed N] [--screenshots DIR]\n"
    "  brightvault math eval MACHINE [--bet B] -- S1 S2 S3\n"
    "  brightvault math par MACHINE [--bet B] [--format text|json|csv]\n"
    "  brightvault math simulate MACHINE --spins N [--seed S] [--bet B]\n";

struct Options {
    bool headless = false;
    std::optional<std::string> script, store, screenshots;
    std::optional<std::uint64_t> seed;
};

bool parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                err << a << " needs a value\n";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--store") {
            if (!value(o.store)) return false;
        } else if (a == "--screenshots") {
            if (!value(o.screenshots)) return false;
        } else if (a == "--seed") {
            std::optional<std::string> s;
            if (!value(s)) return false;
            char* end = nullptr;
            const auto v = std::strtoull(s->c_str(), &end, 10);
            if (s->empty() || *end != '\0' || (*s)[0] == '-') {
                err << "--seed takes a whole number, not \"" << *s << "\"\n";
                return false;
            }
            o.seed = v;
        } else if (a == "--help" || a == "-h") {
            return false;
        } else {
            err << "unknown argument \"" << a << "\"\n";
            return false;
        }
    }
    return true;
}

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    if (!o.script) {
        err << "--headless needs --script FILE\n" << kUsage;
        return 2;
    }
    std::ifstream script(*o.script);
    if (!script) {
        err << "cannot read the script " << *o.script << "\n";
        return 2;
    }
    SessionOptions so;
    so.inMemory = !o.store;
    if (o.store) so.storePath = *o.store;
    so.virtualClock = true;
    so.seed = o.seed;
    Session session(std::move(so));
    DriverContext ctx{session.world(), static_cast<VirtualWallClock&>(session.clock()), {}, {}, {}};
    session.services().connectDriver(ctx);
    auto camera = o.screenshots ? makeScreenshotWriter(session.world(), *o.screenshots, err) : nullptr;
    if (o.screenshots && !camera) return 1;
    if (camera) ctx.shot = camera;
    try {
        runScript(ctx, script, out);
    } catch (const ScriptError& e) {
        err << *o.script << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "math") return runMathCommand({args.begin() + 1, args.end()}, out, err);
    Options o;
    if (!parseOptions(args, o, err)) {
        err << kUsage;
        return 2;
    }
    try {
        if (o.headless) return runHeadless(o, out, err);
        if (o.script || o.screenshots) {
            err << "--script and --screenshots go with --headless\n" << kUsage;
            return 2;
        }
        return playInWindow(o.store, o.seed, err);
    } catch (const std::exception& e) {
        err << "brightvault: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace bv
