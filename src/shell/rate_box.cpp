/*
 * Carries out the rate page's two buttons: the configured store address must pass
 * isOpenableAddress before world().openUrl receives it, and the exit button quits.
 */
#include "shell/rate_box.h"

#include <string>

#include "runtime/world.h"
#include "services/config.h"

namespace bv {

bool isOpenableAddress(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.size() > 2048) return false;
    const std::string_view rest = url.substr(url.find("//") + 2);
    if (rest.empty()) return false;
    // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
    // where char is signed.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

Component::Operation RateBox::operation(std::string_view name) {
    if (name == "rateGame") return [this](const std::string&) { rateGame(); };
    if (name == "exitGame") return [this](const std::string&) { exitGame(); };
    return {};
}

void RateBox::rateGame() {
    const std::string& url = config().storePageUrl;
    if (!isOpenableAddress(url)) {
        world().log().warning("the store page address is not a web address; not opened");
        return;
    }
    if (!world().openUrl) {
        world().log().info("no way to open the store page here: " + url);
        return;
    }
    world().openUrl(url);
}

void RateBox::exitGame() { world().quit(); }

}  // namespace bv
