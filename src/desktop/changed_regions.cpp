/*
 * Compares two draw lists index by index and collects the boxes of the calls that differ, clipped
 * to the output. add keeps those boxes disjoint and at most sixteen, so changedRegions can sum
 * their areas without counting a pixel twice. An empty list means nothing visible changed, while
 * nullopt means too much did.
 */
#include "desktop/changed_regions.h"

#include <algorithm>

namespace bv {

namespace {

constexpr std::size_t kMaxRegions = 16;

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

/// Adds `r`, merging it with every rectangle it overlaps (and those with theirs), so the
/// rectangles never overlap and no pixel is drawn twice.
void add(std::vector<SDL_Rect>& regions, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Each merge enlarges r, so the search starts over: with {0,0,5,5} and {10,0,5,20} held,
    // {0,15,12,5} meets only the second, but their union {0,0,15,20} then takes in the first.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (SDL_HasIntersection(&regions[i], &r)) {
                r = unite(regions[i], r);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    regions.push_back(r);
    if (regions.size() > kMaxRegions) {
        // Too many to draw one by one: the two whose union wastes least become one.
        std::size_t bestA = 0, bestB = 1;
        // -1 means no pair yet; as the boxes are disjoint, a real waste is zero or more.
        long long bestWaste = -1;
        for (std::size_t a = 0; a < regions.size(); ++a)
            for (std::size_t b = a + 1; b < regions.size(); ++b) {
                const long long waste = area(unite(regions[a], regions[b])) - area(regions[a]) - area(regions[b]);
                if (bestWaste < 0 || waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
            }
        const SDL_Rect joined = unite(regions[bestA], regions[bestB]);
        // bestB is the higher index, so erasing it first leaves bestA valid.
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestB));
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The union may overlap other boxes, so it goes through add again; 15 boxes remain here,
        // so that call ends with 16 at most.
        add(regions, joined);
    }
}

}  // namespace

std::optional<std::vector<SDL_Rect>> changedRegions(const DrawList& now, const DrawList& before, std::size_t from,
                                                    int width, int height, double maxShare) {
    std::vector<SDL_Rect> regions;
    const SDL_Rect output{0, 0, width, height};
    const std::size_t n = std::max(now.size(), before.size());
    for (std::size_t i = from; i < n; ++i) {
        const bool inNow = i < now.size(), inBefore = i < before.size();
        if (inNow && inBefore && now.same(i, before, i)) continue;
        SDL_Rect r{};
        // The old box counts too, or a picture that moved would stay visible where it was.
        if (inBefore && SDL_IntersectRect(&before[i].bounds, &output, &r)) add(regions, r);
        if (inNow && SDL_IntersectRect(&now[i].bounds, &output, &r)) add(regions, r);
    }
    long long changed = 0;
    for (const SDL_Rect& r : regions) changed += area(r);
    if (static_cast<double>(changed) > maxShare * static_cast<double>(area(output))) return std::nullopt;
    return regions;
}

}  // namespace bv
