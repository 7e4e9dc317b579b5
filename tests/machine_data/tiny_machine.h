#pragma once
#include <nlohmann/json.hpp>

namespace bv::test {

/// A small machine that uses what the flagship does not: a draw reaching -0.5, a nudge, a
/// band that leaves reels to their draw, explicit picture numbers and the coin-only mark.
inline nlohmann::ordered_json tinyMachineJson() {
    return nlohmann::ordered_json::parse(R"json({
      "name": "tiny",
      "symbols": {"W": "wild", "A": "a symbol", "B": "another symbol"},
      "reels": [["W", "A"], ["W", {"as": 0}], ["A", {"symbol": "B", "id": 9}]],
      "loopTop": 2500,
      "draw": {"first": -1, "count": 5},
      "forced": {"below": 10, "bands": [{"below": 50, "stops": ["draw", "draw", 1]}, {"stops": [0, 0, 0]}]},
      "jackpot": [[0], [0], [0, 1]],
      "fastSpin": [[0], [0, 1]],
      "afterReel3": "nudge",
      "nudge": [{"from": -0.5, "to": 0}, {"from": 1.5, "to": 1}],
      "wheelSymbolId": 8,
      "highlight": "all",
      "rows": [
        {"name": "W W and any", "when": "reels(W, W, any)", "pays": 10},
        {"name": "two A", "when": "count(A) >= 2", "pays": 2, "mark": "coinOnly"},
        {"name": "anything else", "when": "any"}
      ]
    })json");
}

}  // namespace bv::test
