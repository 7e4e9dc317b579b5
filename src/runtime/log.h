#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bv {

enum class LogLevel { Debug, Info, Warning, Error };

/// The diagnostic log. Lines carry no meaning for the game; tests and the driver read
/// them. Nothing reaches the console unless an echo level is set.
class Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void debug(std::string text) { write(LogLevel::Debug, std::move(text)); }
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);
    /// Whether a line at `level` goes anywhere (kept or echoed). A line that is costly to
    /// build and written on every spin is built only then:
    ///   if (log.wants(LogLevel::Info)) log.info(stopText(a) + "<>" + stopText(b));
    [[nodiscard]] bool wants(LogLevel level) const {
        return (echoOn_ && level >= echo_) || (capture_ && (level != LogLevel::Debug || keepDebug_));
    }

    /// Lines at or above `level` also go to standard error.
    void echoFrom(LogLevel level) { echo_ = level; echoOn_ = true; }
    /// Debug lines are kept only when asked for (the per-frame lines would swamp the rest).
    void keepDebug(bool keep) { keepDebug_ = keep; }
    /// Keep no lines at all (long simulations); echoing still works.
    void capture(bool on) { capture_ = on; }

    /// The lines kept since the previous takeNew (all of them if it was never called).
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    /// Lines written since the previous call (the driver's dump); the log lets go of them, so a
    /// long run that is read now and then keeps only what it has not yet handed out.
    std::vector<Line> takeNew() { return std::exchange(lines_, {}); }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogLevel echo_ = LogLevel::Error;
    bool echoOn_ = false;
    bool keepDebug_ = false;
    bool capture_ = true;
};

}  // namespace bv
