#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine_data/machine_rules.h"
#include "machine_data/predicate.h"

namespace bv {

/// A machine description that cannot be used; the message names the file and the place.
class MachineDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A stop index as a count of half steps (6.5 is 13); stops are exact halves, so rounding
/// only absorbs float noise.
int halfStepsOf(double stop);

/// What one whole stop index of a reel reads as for the paytable.
struct StripStop {
    SymbolId symbol = kBlankSymbol;
    double mapped = 0;  ///< the stop index after the reel's mapping (6 may read as 4)
    int id = 0;         ///< the picture number the symbol highlight shows for this stop
};

/// A set of stop indexes (jackpot positions, fast-spin stops), kept as counts of half steps.
struct StopSet {
    std::vector<int> halfSteps;
    [[nodiscard]] bool contains(double stop) const;
};

/// The random stop draw: a whole number r from `first` to `first + count - 1` gives the stop
/// index r / 2, after which a listed stop may be replaced by another.
struct StopDraw {
    struct Replacement {
        double from = 0;
        double to = 0;
    };
    int first = 0;
    int count = 1;
    std::vector<Replacement> replace;

    [[nodiscard]] double lowestStop() const { return first * 0.5; }
    [[nodiscard]] double highestStop() const { return (first + count - 1) * 0.5; }
};

/// One row of a band table: `symbolOdd` below `below` (or any, on the final row) gives these
/// stops; an empty stop means that reel keeps its random stop draw.
struct Band {
    std::optional<int> below;
    std::array<std::optional<double>, 3> stops;
};

/// The forced outcome: when `odds` is below `below`, every reel stops where the band table says.
struct ForcedOutcome {
    int below = 0;
    std::vector<Band> bands;
};

/// What the controller does once reel 3 has stopped.
enum class AfterReel3 { Paytable, Routine, Nudge };
/// Which win tail runs after the paytable.
enum class WinTail { Flagship, Common };
/// Where the symbol highlight's picture numbers come from.
enum class IdSource { Mapped, Stop };
/// The celebration a row starts: big is the coin burst and then the big-win overlay.
enum class Mark { None, Big, CoinOnly, OverlayOnly };
/// The win overlay draws 0 to 99 and shows "bigWin" below this value, "awesomeWin" from it on.
inline constexpr int kBigWinBelow = 50;
/// Whether a row with this mark starts the coin burst.
[[nodiscard]] constexpr bool showsCoin(Mark m) { return m == Mark::Big || m == Mark::CoinOnly; }
/// Whether a row with this mark shows a win overlay.
[[nodiscard]] constexpr bool showsOverlay(Mark m) { return m == Mark::Big || m == Mark::OverlayOnly; }

/// A factor per symbol (machine 4's m(X) and p(s), machine 15's wild factors). A row may pay
/// a product of factors; `eachReel` multiplies the factor of every reel showing a member,
/// otherwise the first reel (in reel order) showing a member gives the factor.
struct FactorTable {
    std::string name;
    std::array<std::int64_t, kMaxSymbols> value{};  ///< 0 for a symbol that is not a member
    bool eachReel = false;
};

struct PaytableRow {
    int number = 1;      ///< the table's row number, 1-based; variants of one row share it
    std::string name;    ///< unique within the machine; par sheets report rows by it
    Predicate when;
    std::int64_t pays = 0;  ///< multiple of the bet; with `factors`, what their product is multiplied by
    std::vector<int> factors;  ///< indexes into MachineData::factors whose product the row pays
    bool wheel = false;     ///< opens the bonus wheel
    Mark mark = Mark::None;
};

/// The highlight choice when a row pays: all three reels unless the line is not three alike
/// and shows a member of `partialWhenAny`; then a reel lights when its mapped symbol is in
/// `litSymbols` or its own stop index is in `litStops`.
struct HighlightChoice {
    bool alwaysAll = false;
    SymbolMask partialWhenAny = 0;
    std::array<SymbolMask, 3> litSymbols{};
    std::array<StopSet, 3> litStops;
};

/// The nudge: a reel resting on `from` slides onto `to` before the paytable is read.
struct NudgeStep {
    double from = 0;
    double to = 0;
};

/// One evaluated stop triple, packed; the lookup table holds one per triple of draw values.
struct PackedOutcome {
    std::uint32_t pays = 0;
    std::uint16_t entry = 0;  ///< index into MachineData::rows
    std::uint16_t row = 0;
    std::array<std::int8_t, 3> nudgedHalfSteps{};
    std::array<std::int8_t, 3> ids{};
    std::uint8_t flags = 0;  ///< kWheelFlag, kCoinFlag, kOverlayFlag, kLitFlag << reel
    static constexpr std::uint8_t kWheelFlag = 1;
    static constexpr std::uint8_t kCoinFlag = 2;
    static constexpr std::uint8_t kOverlayFlag = 4;
    static constexpr std::uint8_t kLitFlag = 8;
};

/// Everything that makes one machine differ from the machine template, read from
/// assets/machines/<name>.json by loadMachineData. Reels are numbered 0 to 2 here.
struct MachineData {
    std::string name;
    std::string source;  ///< the file it came from, for messages

    /// Symbol codes by number; entry 0 is "blank".
    std::vector<std::string> symbols;
    /// Per reel, what each whole stop index from 0 up reads as; half indexes are blanks.
    std::array<std::vector<StripStop>, 3> strips;
    IdSource ids = IdSource::Mapped;

    float loopTop = 1700;
    StopDraw draw;
    std::optional<ForcedOutcome> forced;
    std::array<StopSet, 3> jackpot;
    /// Reel 3 spins fast when reel 1 rests in the first set and reel 2 in the second.
    std::array<StopSet, 2> fastSpin;
    AfterReel3 afterReel3 = AfterReel3::Paytable;
    WinTail tail = WinTail::Common;
    std::vector<NudgeStep> nudge;
    /// The named behaviours of the controller that this machine switches on.
    MachineRules rules;
    /// Per reel, the symbols drawn between the strip's last stop and the loop's wrap, so that
    /// a strip repeating every (loopTop + 300) / 200 stops loops without a seam.
    std::array<std::vector<SymbolId>, 3> loopFill;
    std::vector<FactorTable> factors;

    std::vector<PaytableRow> rows;
    HighlightChoice highlight;
    int wheelSymbolId = 7;  ///< the reel-3 picture number that is never highlighted

    /// Filled at load from the rows by the row evaluator; index with outcomeIndex().
    std::vector<PackedOutcome> outcomes;
};

}  // namespace bv
