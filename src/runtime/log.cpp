/*
 * Echoes and stores diagnostic lines independently, so one line may reach standard error, the kept
 * list, both or neither.
 */
#include "runtime/log.h"

#include <cstdio>

namespace bv {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string text) {
    // The echo has to read the text before the push below moves it away.
    if (echoOn_ && level >= echo_) std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    if (!capture_ || (level == LogLevel::Debug && !keepDebug_)) return;  // as wants() says
    lines_.push_back({level, std::move(text)});
}

}  // namespace bv
