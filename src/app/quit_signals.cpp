/*
 * Swaps in one handler for three signals that just notes the signal's number for the owner to
 * poll, and puts the earlier handlers back on destruction.
 */
#include "app/quit_signals.h"

#include <array>
#include <csignal>

namespace bv {

namespace {

constexpr std::array<int, 3> kQuitSignals{SIGHUP, SIGTERM, SIGINT};
volatile std::sig_atomic_t g_arrived = 0;
// Shared by all objects of the class, so one may live at a time.
std::array<struct sigaction, kQuitSignals.size()> g_before{};

extern "C" void noteQuitSignal(int number) { g_arrived = number; }

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so that a signal arriving right after is kept.
    g_arrived = 0;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &action, &g_before[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &g_before[i], nullptr);
}

bool QuitSignals::requested() const { return g_arrived != 0; }

int QuitSignals::signal() const { return g_arrived; }

}  // namespace bv
