#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machine_data/machine_data.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// Puts a machine's reel strips into its scene from the machine's data file, and names the
/// highlight picture of each reel and id. Scene fields:
///
///   machine   the machine's data name ("machine4")
///   art       the folder its pictures are in, as a sprite prefix ("machine4/"; "" for the
///             art folder itself)
///   pictures  optional {"S1": "1"}: a symbol whose picture is not named after its code
///   reels     the three reel objects
///
/// Each reel gets one picture per whole stop, <art>symbol_<CODE>, 200 units apart (stop k at
/// local height -200 k), over every height the reel shows while it loops from its loop top
/// down to -300, rests or is nudged. The strip repeats every (loopTop + 300) / 200 stops, so
/// the loop has no seam: after the strip's last stop come the data's loopFill symbols. A
/// picture that the art folder lacks shows the placeholder "missing_art" instead.
///
/// A reel that loops is drawn blurred: each picture trails fainter copies of itself above it,
/// the way the eye sees a fast reel, until the reel is stopped and settles sharp.
class ReelStrips : public Component {
public:
    void configure(const SceneFields& fields) override;

    /// The highlight picture for `id` on reel `reel` (0 to 2): <art>highlight_<CODE> of the
    /// symbol that reel shows with that id (another reel's, if it has none), or the
    /// placeholder when there is none or its picture is missing.
    [[nodiscard]] std::string highlightSprite(int reel, int id) const;

    /// <art>symbol_<CODE> of a symbol, or the placeholder when that picture is missing.
    [[nodiscard]] std::string symbolSprite(SymbolId symbol) const;

    /// The symbol drawn at whole stop k of a reel, for any k (the strip repeats).
    [[nodiscard]] SymbolId symbolAt(int reel, int k) const;

    /// Draws reel `reel` (0 to 2) blurred while it loops, sharp once it stops.
    void setBlurred(int reel, bool blurred);
    [[nodiscard]] bool blurred(int reel) const;

    /// The placeholder for missing artwork.
    static constexpr const char* kMissingArt = "missing_art";

    /// The pictures of this machine's strips and highlights that the art folder lacks (each
    /// shows the placeholder), found when the strips were built.
    [[nodiscard]] const std::vector<std::string>& missingArt() const { return missing_; }

private:
    [[nodiscard]] std::string picture(const char* kind, SymbolId symbol) const;
    void build(GameObject& reel, int reelIndex);

    std::shared_ptr<const MachineData> data_;
    std::string art_;
    std::map<std::string, std::string> pictureNames_;
    float symbolSize_ = 170;
    mutable std::vector<std::string> missing_;
    /// Per reel: the object holding the trailing copies of its pictures, shown while it is
    /// blurred.
    std::vector<ObjectRef> trails_;
    std::vector<bool> blurred_;
    /// Highlight pictures by (reel, id), once looked up: a win shows them without asking the
    /// art folder again.
    mutable std::map<std::pair<int, int>, std::string> highlights_;
};

}  // namespace bv
