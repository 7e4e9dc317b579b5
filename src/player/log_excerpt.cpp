#include "player/log_excerpt.h"

namespace bv {

std::string quotedExcerpt(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "'" + text + "'".
    std::string out = "'";
    if (text.size() <= kLongest) {
        out.append(text).push_back('\'');
        return out;
    }
    out.append(text.substr(0, kLongest)).append("...' (").append(std::to_string(text.size())).append(" bytes)");
    return out;
}

}  // namespace bv
