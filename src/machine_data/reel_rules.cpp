/*
 * Turns a draw and two odds values into the stop where a reel rests, and answers what a stop sets
 * off. reelStop joins the steps: stopFromDraw reads the draw, then isForced and forcedStop may
 * override it. Nothing is kept between calls.
 */
#include "machine_data/reel_rules.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace bv {

namespace {

void checkReel(int reel) {
    if (reel < 0 || reel > 2) throw std::out_of_range("reel " + std::to_string(reel) + " is not 0, 1 or 2");
}

}  // namespace

DrawRange stopDrawRange(const MachineData& data) { return {data.draw.first, data.draw.first + data.draw.count}; }

double stopFromDraw(const MachineData& data, int reel, int r) {
    checkReel(reel);
    const DrawRange range = stopDrawRange(data);
    if (r < range.min || r >= range.maxExclusive) {
        throw std::out_of_range("draw " + std::to_string(r) + " lies outside " + std::to_string(range.min) +
                                " to " + std::to_string(range.maxExclusive - 1));
    }
    const double stop = r * 0.5;
    // Matched in half steps, the unit of r: r = 7 means stop 3.5. The first match wins and is not
    // replaced again.
    for (const StopDraw::Replacement& rep : data.draw.replace) {
        if (halfStepsOf(rep.from) == r) return rep.to;
    }
    return stop;
}

bool isForced(const MachineData& data, double odds) { return data.forced && odds < data.forced->below; }

std::optional<double> forcedStop(const MachineData& data, int reel, double symbolOdd) {
    checkReel(reel);
    if (!data.forced) return std::nullopt;
    // Order matters, as the first limit above symbolOdd wins: with limits 0.2 then 0.5, a
    // symbolOdd of 0.2 takes the second band.
    for (const Band& band : data.forced->bands) {
        if (!band.below || symbolOdd < *band.below) return band.stops[static_cast<std::size_t>(reel)];
    }
    return std::nullopt;  // the loader insists on a final band, so this is not reached
}

double reelStop(const MachineData& data, int reel, int r, double odds, double symbolOdd) {
    // Read before the forced check, so a draw out of range throws on a forced spin too.
    const double drawn = stopFromDraw(data, reel, r);
    if (!isForced(data, odds)) return drawn;
    return forcedStop(data, reel, symbolOdd).value_or(drawn);
}

bool isJackpot(const MachineData& data, int reel, double stop) {
    checkReel(reel);
    return data.jackpot[static_cast<std::size_t>(reel)].contains(stop);
}

bool fastSpinDue(const MachineData& data, double reel1Stop, double reel2Stop) {
    return data.fastSpin[0].contains(reel1Stop) && data.fastSpin[1].contains(reel2Stop);
}

double nudgedStop(const MachineData& data, double stop) {
    // Moves one step at most: a stop sent from 3 to 3.5 ignores a step from 3.5.
    for (const NudgeStep& step : data.nudge) {
        if (halfStepsOf(step.from) == halfStepsOf(stop)) return step.to;
    }
    return stop;
}

bool isStopOnStrip(const MachineData& data, double stop) {
    const double twice = stop * 2.0;
    // 2.5 doubles to 5 and passes; 2.3 gives 4.6 and fails.
    if (!std::isfinite(twice) || twice != std::floor(twice)) return false;
    return stop >= data.draw.lowestStop() && stop <= data.draw.highestStop();
}

}  // namespace bv
