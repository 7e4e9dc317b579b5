// The artwork of machines 1 and 3 to 16 (assets/art/machineN/) and the lobby's machine
// buttons, read the way the game reads them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "desktop/art_probe.h"
#include "machine_data/machine_loader.h"

namespace bv {
namespace {

using namespace art_probe;
namespace fs = std::filesystem;

// Loads the SVG art from disk through the art_probe helpers and checks its size, its visible
// content and its file names. The folder is the source of truth: codesIn turns file names into a
// set of codes, and the tests compare that set with the highlights, with the stray files and with
// the pictures' bytes. The data file test goes the other way, from the codes a machine lists to
// the files that must exist. The tests share only the constants below and change nothing on disk,
// so they can run in any order.
const fs::path kArtDir = fs::path(BV_ASSET_DIR) / "art";
// Machine 2 is left out, so a loop over this list never looks for a machine2 folder.
const int kMachines[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kSymbolSide = 200;  // symbols and highlights are square, as the reels show them

fs::path folderOf(int machine) { return kArtDir / ("machine" + std::to_string(machine)); }

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed load ends only this helper, not the calling test, so the remaining pictures are still
// checked. The visible share catches a file that loads at the right size but draws almost nothing.
void expectPicture(const fs::path& file, int w, int h) {
    SCOPED_TRACE(file.string());
    const Surface s = load(file);
    ASSERT_TRUE(s) << SDL_GetError();
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    EXPECT_GT(visibleShare(*s), 0.05);
}

/// The symbol codes drawn in a machine's folder: "W" for symbol_W.svg.
std::set<std::string> codesIn(const fs::path& folder, const std::string& prefix) {
    std::set<std::string> codes;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string stem = e.path().stem().string();
        // rfind with position 0 matches only at the start of the stem. "symbol_W" gives "W", while
        // "highlight_W" is skipped under the prefix "symbol_".
        if (stem.rfind(prefix, 0) == 0) codes.insert(stem.substr(prefix.size()));
    }
    return codes;
}

TEST(MachineArt, EachFolderHoldsBackgroundFrameAndEverySymbolWithItsHighlight) {
    for (int n : kMachines) {
        SCOPED_TRACE(n);
        const fs::path folder = folderOf(n);
        // directory_iterator throws on a missing folder, so the test stops here first.
        ASSERT_TRUE(fs::is_directory(folder));
        expectPicture(folder / "bg.svg", 1080, 1920);
        const Surface frame = load(folder / "frame.svg");
        ASSERT_TRUE(frame) << SDL_GetError();
        EXPECT_EQ(frame->w, 1040);
        EXPECT_EQ(frame->h, 720);
        expectReelWindowsClear(*frame);

        const std::set<std::string> symbols = codesIn(folder, "symbol_");
        EXPECT_FALSE(symbols.empty());
        EXPECT_EQ(symbols, codesIn(folder, "highlight_")) << "a symbol without its highlight or the reverse";
        for (const std::string& code : symbols) {
            expectPicture(folder / ("symbol_" + code + ".svg"), kSymbolSide, kSymbolSide);
            expectPicture(folder / ("highlight_" + code + ".svg"), kSymbolSide, kSymbolSide);
        }
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string stem = e.path().stem().string();
            const std::size_t under = stem.find('_');
            const std::string kind = stem.substr(0, under);
            // For "symbol_W" the underscore is at 6, so the kind is "symbol" and the code "W".
            // Without an underscore, npos + 1 would wrap to 0 and look up the whole stem, hence
            // the npos test before it.
            const bool known = stem == "bg" || stem == "frame" ||
                               ((kind == "symbol" || kind == "highlight") && under != std::string::npos &&
                                symbols.count(stem.substr(under + 1)));
            EXPECT_TRUE(known && e.path().extension() == ".svg") << e.path() << " is not a known picture";
        }
    }
}

// A data file naming a symbol code the art folder lacks would show an empty reel stop.
TEST(MachineArt, EverySymbolAMachineDataFileNamesIsDrawnInItsFolder) {
    for (int n : kMachines) {
        const fs::path data = fs::path(BV_ASSET_DIR) / "machines" / ("machine" + std::to_string(n) + ".json");
        if (!fs::exists(data)) continue;  // a machine whose rules are still to come
        SCOPED_TRACE(data.string());
        const MachineData machine = loadMachineFile(data);
        // Starts at 1: entry 0 of the symbol list is not looked up.
        for (std::size_t i = 1; i < machine.symbols.size(); ++i) {
            const std::string& code = machine.symbols[i];
            EXPECT_TRUE(fs::exists(folderOf(n) / ("symbol_" + code + ".svg"))) << code;
            EXPECT_TRUE(fs::exists(folderOf(n) / ("highlight_" + code + ".svg"))) << code;
        }
    }
}

TEST(MachineArt, NoTwoMachinesShareASymbolPicture) {
    std::map<std::string, fs::path> seen;
    auto add = [&](const fs::path& file) {
        // The whole file content is the key, so emplace refuses a second identical file and `it`
        // points at the first one.
        const auto [it, fresh] = seen.emplace(bytesOf(file), file);
        EXPECT_TRUE(fresh) << file << " is the same picture as " << it->second;
    };
    // This pass is not recursive and takes only pictures lying directly in the art folder; the
    // next loop adds those of the machine folders.
    for (const fs::directory_entry& e : fs::directory_iterator(kArtDir))
        if (e.path().stem().string().rfind("symbol_", 0) == 0) add(e.path());
    for (int n : kMachines)
        for (const std::string& code : codesIn(folderOf(n), "symbol_")) add(folderOf(n) / ("symbol_" + code + ".svg"));
}

TEST(MachineArt, EveryMachineHasALobbyButton) {
    // Counts from 1 to 16 instead of using kMachines, so machine 2 is included here.
    for (int n = 1; n <= 16; ++n) expectPicture(kArtDir / "lobby" / ("btn_machine" + std::to_string(n) + ".svg"), 480, 600);
}

}  // namespace
}  // namespace bv
