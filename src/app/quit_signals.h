#pragma once

namespace bv {

/// While one lives, SIGHUP, SIGTERM and SIGINT do not end the process at once: they ask the
/// game to quit, so that its loop ends and the session closes as when the window is closed
/// (the scene unloads and books what it owes). The handlers before it come back when it goes.
///
///   QuitSignals signals;
///   while (!signals.requested()) step();
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// Whether one of the signals has arrived since this object was made.
    [[nodiscard]] bool requested() const;
    /// The signal that arrived last (0 when none).
    [[nodiscard]] int signal() const;
};

}  // namespace bv
