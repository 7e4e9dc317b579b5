#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bv {

class World;
class GameObject;

/// Where one ball landed: the drop point touched, the drawn height offset (0 to 9), the
/// multiplier of the pocket reached (none when the ball reached no pocket in a minute of
/// game time) and how long it fell.
struct PlinkoDrop {
    std::string dropPoint;
    int offset = 0;
    std::optional<double> multiplier;
    /// The pocket's multiplier as the panel foresaw it at the drop (and owed it).
    std::optional<double> foreseen;
    double seconds = 0;
    /// Where the ball was, on its board, when the drop ended.
    float x = 0, y = 0;
};

/// Every outcome a plinko board can give: for each drop point and each offset, a fresh panel
/// is made from `templateName` under `parent`, the ball is dropped with that offset rigged,
/// the world runs in fast-forward until a pocket is reached, and the panel is destroyed.
/// The store's balance pays the bets, as in play.
std::vector<PlinkoDrop> surveyPlinkoBoard(World& world, GameObject& parent, const std::string& templateName);

/// The drop points of a panel (its buttons named "setBall..."), in scene order.
std::vector<GameObject*> plinkoDropPoints(GameObject& panel);

}  // namespace bv
