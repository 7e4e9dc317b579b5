// Raster sizes are rounded up in small steps: never smaller than wanted (no blur from
// stretching), never much larger (no waste), and few distinct sizes under a scale animation.
#include <gtest/gtest.h>

#include <set>

#include "desktop/sprite_cache.h"
#include "desktop/text_cache.h"

namespace bv {
namespace {

TEST(RasterSizes, RoundUpByLittleAndReuseUnderAnimation) {
    struct Case {
        const char* what;
        int (*quantize)(float);
        float slack;  ///< largest relative overshoot
        int slackPixels;
        int limit;
    };
    const Case cases[] = {{"sprite", &SpriteCache::quantize, 1.0f / 16, 4, 4096},
                          {"text", &TextCache::quantize, 1.0f / 32, 1, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int previous = 0;
        for (int n = 1; n <= c.limit; ++n) {
            const int q = c.quantize(static_cast<float>(n));
            ASSERT_GE(q, n);
            ASSERT_LE(q, static_cast<int>(static_cast<float>(n) * (1 + c.slack)) + c.slackPixels) << n;
            ASSERT_GE(q, previous);
            previous = q;
        }
        EXPECT_EQ(c.quantize(1e9f), c.limit);
        EXPECT_GE(c.quantize(0.2f), 1);
        EXPECT_LE(c.quantize(0.2f), 1 + c.slackPixels);
        std::set<int> sizes;  // a 300-pixel image pulsing up by a fifth over 60 frames
        for (int f = 0; f <= 60; ++f) sizes.insert(c.quantize(300.0f * (1 + 0.2f * static_cast<float>(f) / 60)));
        EXPECT_LE(sizes.size(), 8u);
    }
}

}  // namespace
}  // namespace bv
