/*
 * Works out page counts, strip positions and button places from the layout figures. Each
 * calculation goes through slotsPerPage() first, whose check rules out dividing by zero and
 * reading the last of no stops.
 */
#include "shell/lobby_pages.h"

#include <stdexcept>

namespace bv {

int LobbyPages::slotsPerPage() const {
    if (columns.empty() || rows.empty() || stops.empty())
        throw std::invalid_argument("lobby: a page needs columns, rows and the strip's resting place for the first page");
    return static_cast<int>(columns.size() * rows.size());
}

int LobbyPages::pageCount(int buttons) const {
    const int slots = slotsPerPage();
    // Rounds up: 7 buttons on 6 slots give (7 + 5) / 6 = 2 pages.
    return buttons <= 0 ? 1 : (buttons + slots - 1) / slots;
}

std::vector<float> LobbyPages::stripStops(int pages) const {
    (void)slotsPerPage();
    std::vector<float> out;
    for (int p = 0; p < pages; ++p) {
        const auto listed = static_cast<int>(stops.size());
        // With stops 0 and -1080 and a step of 1080, page 3 rests at -1080 - 1080 * 2 = -3240.
        out.push_back(p < listed ? stops[static_cast<std::size_t>(p)]
                                 : stops.back() - step * static_cast<float>(p - listed + 1));
    }
    return out;
}

Vec2 LobbyPages::buttonPlace(int index) const {
    const int slots = slotsPerPage();
    const int page = index / slots;
    const int slot = index % slots;
    const auto across = static_cast<int>(columns.size());
    // Negated because the strip moves left to show what lies further right: a stop of -1080 puts
    // the page's middle at 1080.
    const float middle = -stripStops(page + 1).back();
    return {middle + columns[static_cast<std::size_t>(slot % across)], rows[static_cast<std::size_t>(slot / across)]};
}

}  // namespace bv
