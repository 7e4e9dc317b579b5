#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "machine_data/machine_data.h"

// assets/machines/<name>.json, one file per machine (machine2.json is the full example):
//
//   name           the machine's name, equal to the file's name
//   extends        another machine's name: start from that file; every key given here replaces
//                  the base's, and "rowChanges": [{"name": "S1 S1 S1", "mark": "overlayOnly"}]
//                  lays keys over the base's rows by name (machine 5 is the flagship with three
//                  marks changed). Rows can also carry one column per machine (below)
//   symbols        {"W": "the wild", "S1": "symbol 1", ...}: code -> what it is; "blank" is built in
//   reels          3 strips, each listing stops 0, 1, 2 ... (half stops are blanks). An entry is a
//                  symbol code, {"as": 4} (reads as stop 4 of the same reel: symbol and picture
//                  number), or {"symbol": "X25", "id": 10}; "id" may also go with "as"
//   ids            "mapped" (picture number = mapped stop, the default) or "stop" (the stop itself)
//   loopTop        where a looping reel starts again; the loop down to -300 is a whole number of
//                  stops, at least the strip's
//   loopFill       3 lists of symbol codes shown after the strip's last stop until the loop starts
//                  again (default: the strip from its start), so that the strip loops seamlessly
//   draw           {"first": 0, "count": 15, "replace": [{"from": 7, "to": 6.5}]}: r from first to
//                  first + count - 1 gives stop r / 2; these draw values also bound the strip
//   forced         {"below": 15, "bands": [{"below": 2, "stops": [0, 0, 6]}, ..., {"stops": [3, 3, 3]}]}
//                  bounds strictly increase, the last band has none; a stop may be "draw" (the
//                  reel keeps its random stop draw). Leave out (or null) for no forced outcomes
//   jackpot        3 lists of stops that flash the reel's jackpot light
//   fastSpin       2 lists: reel 1 in the first and reel 2 in the second makes reel 3 spin fast
//   afterReel3     "paytable" (at once), "routine" (the evaluation routine) or "nudge"
//   tail           "flagship" or "common" (the default)
//   nudge          [{"from": 0.5, "to": 1}, ...]: applied once before the paytable reads the line
//   rules          the controller's named rules for this machine (machine_rules.h): ["flagship"],
//                  ["reel1SoundOnlyOnJackpot"]; a name the code does not implement is refused
//   wheelSymbolId  the reel-3 picture number the symbol highlight skips
//   highlight      "all", or {"partialWhenAny": ["S3"], "lit": [{"symbols": [...], "stops": [...]} x 3]}:
//                  three alike, or no symbol of partialWhenAny on the line, lights all reels;
//                  otherwise a reel lights when its symbol or its own stop is listed for it
//   factors        {"p": {"values": {"S1": 15, "S7": 12}}, "F": {"values": {"W": 4}, "reels": "each"}}:
//                  a factor per symbol, for rows paying a product; "first" (the default) takes
//                  the first reel showing a member, "each" multiplies every reel's
//   rows           the paytable in order, first match wins:
//                  {"row": 9, "name": "two W and S1", "when": "count(W) == 2 and count(S1) == 1",
//                   "pays": 225, "mark": "big"}
//                  row: the table's number (default: previous + 1; equal to the previous for a
//                  variant of the same row); name: unique; when: see Predicate; pays: multiple of
//                  the bet (default 0), or {"times": 2, "by": ["m", "p"]}: 2 x m x p of the line
//                  (a line showing no member of a named table is refused when the table is
//                  built); "wheel": true opens the bonus wheel; mark: "big", "coinOnly",
//                  "overlayOnly" or "none". "pays", "wheel" and "mark" may be one column per
//                  machine, {"machine1": 270, "machine6": 120}, so that machines extending one
//                  file share its rows. What a row pays is data only (a multiple or a product of
//                  factors), so the par sheet and the paytable page read every pay from here.
//                  Every line of stops must match some row.
// Unknown keys are refused, so a misspelt key cannot pass unnoticed; so is a key given twice in
// one object and a number beyond the range of a double. Only a regular file of at most 1 MiB
// is read (machine_json.h), as a machine or as the base it extends.

namespace bv {

/// A machine name that is not a machine of this game (or has no data file).
class UnknownMachineError : public MachineDataError {
public:
    using MachineDataError::MachineDataError;
};

/// Reads and checks a machine description, then builds its outcome table. `source` names the
/// text in messages (usually the file); `folder` is where the machines it extends are found
/// (none for a text that extends nothing). Throws MachineDataError saying where it went wrong:
/// "machine2.json: row 12 "two W and S2": when: column 20: unknown symbol 'S9'".
MachineData parseMachineData(std::string_view jsonText, const std::string& source,
                             const std::filesystem::path& folder = {});

/// parseMachineData on a file; the description's name must match the file's name.
MachineData loadMachineFile(const std::filesystem::path& file);

/// The asset folder: $BRIGHTVAULT_ASSETS when set, else the one the build was made with.
std::filesystem::path defaultAssetDir();

/// Whether `name` can be a machine's name (lower-case letters, digits, '_'; safe as a file name).
bool isMachineName(std::string_view name);

/// Loads <assetDir>/machines/<name>.json. Throws UnknownMachineError for a name that is not
/// a machine name or has no file, MachineDataError for a file that does not check.
MachineData loadMachine(std::string_view name, const std::filesystem::path& assetDir = defaultAssetDir());

}  // namespace bv
