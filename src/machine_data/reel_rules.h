#pragma once
#include <optional>

#include "machine_data/machine_data.h"

namespace bv {

// How a reel's stop index is chosen and what it sets off, as pure functions of the machine's
// data. Reels are numbered 0 (reel 1) to 2 (reel 3); a reel out of range throws
// std::out_of_range.

/// The random stop draw's range, ready for Random::range(min, maxExclusive).
struct DrawRange {
    int min = 0;
    int maxExclusive = 1;
};
DrawRange stopDrawRange(const MachineData& data);

/// The stop index that draw value r gives (r / 2, then the machine's replacement). Throws
/// std::out_of_range when r lies outside stopDrawRange.
double stopFromDraw(const MachineData& data, int reel, int r);

/// Whether this spin's `odds` forces the outcome (false on a machine without a band table).
bool isForced(const MachineData& data, double odds);

/// The band table's stop index for this reel and `symbolOdd`; empty when that band leaves the
/// reel to its random stop draw or the machine has no band table.
std::optional<double> forcedStop(const MachineData& data, int reel, double symbolOdd);

/// The stop a reel comes to rest on: the draw value r (always drawn, forced or not) read
/// through stopFromDraw, replaced by the band table's index when the spin is forced.
double reelStop(const MachineData& data, int reel, int r, double odds, double symbolOdd);

/// Whether a reel resting at `stop` flashes its jackpot light.
bool isJackpot(const MachineData& data, int reel, double stop);

/// Whether reels 1 and 2 at these stops make reel 3 spin fast (tested when reel 2 stops).
bool fastSpinDue(const MachineData& data, double reel1Stop, double reel2Stop);

/// Where the nudge pass moves a reel resting at `stop` (the stop itself when it stays).
double nudgedStop(const MachineData& data, double stop);

/// Whether `stop` is a multiple of 0.5 that the machine's reels can rest on.
bool isStopOnStrip(const MachineData& data, double stop);

}  // namespace bv
