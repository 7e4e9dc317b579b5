/*
 * Checks which strings count as web addresses: http or https in either case, followed by a host,
 * with no spaces or control characters anywhere.
 */
#include "desktop/url_opener.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(UrlOpener, OnlyWebAddressesAreHandedToTheBrowser) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/app?id=1", true},
        {"HTTP://example.org", true},
        {"http://localhost:8080/", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"https://example.org/\x01", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
    // Only a refused address is tried here, because an accepted one would be handed to the browser
    // during the test.
    EXPECT_FALSE(openWebAddress("file:///etc/passwd"));
}

}  // namespace
}  // namespace bv
