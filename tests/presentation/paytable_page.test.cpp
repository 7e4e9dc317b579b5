// The paytable page in the shipped machine scenes: every paying row shows its pay at the bet
// of the moment with the machine's own pictures, the page takes the back key before the
// machine, and it opens only between spins.
#include "presentation/paytable_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/session.h"
#include "machines/machine_controller.h"
#include "presentation/reel_strips.h"
#include "player/number_format.h"
#include "runtime/asset_folder.h"
#include "runtime/world.h"

namespace bv {
namespace {

class MachineScene {
public:
    explicit MachineScene(const std::string& machine) : session_(options()), name_(machine) {
        world().store().setString("balanceDouble", "1000000");
        world().loadSceneNow(machine);
        world().step(0);
    }

    World& world() { return session_.world(); }
    /// The first object of that name in scene order, shown or not.
    GameObject& object(const std::string& name) {
        GameObject* o = nullptr;
        world().forEachObject([&](GameObject& each) {
            if (!o && each.name() == name && !each.pendingDestroy()) o = &each;
        });
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    MachineController& controller() { return *object(name_).component<MachineController>(); }
    PaytablePage& page() { return *object("paytablePage").component<PaytablePage>(); }
    void tap(const std::string& button) {
        const ObjectHandle h = object(button).handle();
        world().input().push({InputEvent::Kind::Press, h});
        world().input().push({InputEvent::Kind::Release, h});
        world().step(1.0 / 60);
    }
    void back() {
        world().input().push({InputEvent::Kind::Back});
        world().step(1.0 / 60);
    }

private:
    static SessionOptions options() {
        SessionOptions o;
        o.inMemory = true;
        o.virtualClock = true;
        return o;
    }
    Session session_;
    std::string name_;
};

/// The shown text of the first shown object of that name under `root`.
const Text* shownText(const GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (!child->activeSelf()) continue;
        if (child->name() == name && child->text()) return child->text();
        if (const Text* t = shownText(*child, name)) return t;
    }
    return nullptr;
}

void collectSprites(const GameObject& o, std::vector<std::string>& out) {
    if (!o.activeSelf()) return;
    if (const Image* image = o.image(); image && !image->sprite.empty()) out.push_back(image->sprite);
    for (const auto& child : o.children()) collectSprites(*child, out);
}

/// Every page's pay texts in page order, and every picture the pages draw.
struct Shown {
    std::vector<std::string> pays;
    std::vector<std::string> sprites;
};

Shown readAllPages(MachineScene& scene) {
    Shown shown;
    PaytablePage& page = scene.page();
    for (int p = 0; p < page.pageCount(); ++p) {
        EXPECT_EQ(page.currentPage(), p);
        const GameObject& rows = *page.rows.get();
        for (int n = 1; n <= page.rowsPerPage; ++n)  // factor tables, after the rows, carry no pay
            if (const Text* pay = shownText(rows, "paytablePay" + std::to_string(n))) shown.pays.push_back(pay->text);
        collectSprites(rows, shown.sprites);
        scene.tap("paytableNext");
    }
    return shown;
}

/// What a row pays at a bet as the page must say it, from the data alone.
std::string expectedPay(const MachineData& data, const PaytableRow& row, int bet) {
    if (row.wheel) return "BONUS WHEEL";
    std::string text = formatN0(static_cast<double>(row.pays) * bet);
    for (int t : row.factors) {
        std::string name = data.factors[static_cast<std::size_t>(t)].name;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text += " \xC3\x97 " + name;
    }
    return text;
}

class EveryMachine : public ::testing::TestWithParam<int> {};

TEST_P(EveryMachine, ShowsEachPayingRowAtTheBetWithTheMachinesOwnPictures) {
    MachineScene scene("machine" + std::to_string(GetParam()));
    MachineController& machine = scene.controller();
    const MachineData& data = machine.data();

    std::vector<int> bets;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) scene.tap("betOneBtn");  // a second bet, chosen as a player does
        bets.push_back(machine.betAmount);
        scene.tap("openPaytable");
        ASSERT_TRUE(scene.page().isOpen());
        const auto& entries = scene.page().entries();
        const Shown shown = readAllPages(scene);
        ASSERT_EQ(shown.pays.size(), entries.size()) << "every paying row is on some page";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const PaytableRow& row = data.rows[entries[i].rowIndex];
            EXPECT_FALSE(entries[i].lines.empty()) << row.name << ": reads as no combination";
            EXPECT_EQ(shown.pays[i], expectedPay(data, row, machine.betAmount)) << row.name;
        }
        for (const std::string& sprite : shown.sprites) {
            EXPECT_NE(sprite, ReelStrips::kMissingArt) << "a symbol of the paytable has no picture";
            EXPECT_TRUE(std::filesystem::is_regular_file(artworkFile(sprite))) << sprite;
        }
        scene.tap("closePaytable");
        EXPECT_FALSE(scene.page().isOpen());
    }
    EXPECT_NE(bets[0], bets[1]);
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachine, ::testing::Range(1, 17),
                         [](const auto& p) { return "machine" + std::to_string(p.param); });

TEST(PaytablePage, FollowsABetChangedWhileItIsOpen) {
    // The ladder can move under the page (a rewarded raise of the highest bet); the pays follow.
    MachineScene scene("machine16");
    scene.tap("openPaytable");
    const std::string before = shownText(*scene.page().rows.get(), "paytablePay2")->text;
    scene.controller().betAmount *= 10;
    scene.world().step(1.0 / 60);
    const std::string after = shownText(*scene.page().rows.get(), "paytablePay2")->text;
    EXPECT_NE(before, after);
    EXPECT_EQ(after, expectedPay(scene.controller().data(), scene.controller().data().rows[scene.page().entries()[1].rowIndex],
                                 scene.controller().betAmount));
}

struct BackKeyCase {
    const char* machine;
    const char* underThePage;  ///< what the back key does once the page is closed
};

class BackKey : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKey, ClosesThePageAndGoesNoFurther) {
    MachineScene scene(GetParam().machine);
    scene.tap("openPaytable");
    ASSERT_TRUE(scene.page().isOpen());
    scene.back();
    scene.world().step(1.0 / 60);
    EXPECT_FALSE(scene.page().isOpen());
    EXPECT_EQ(scene.world().sceneName(), GetParam().machine);
    EXPECT_FALSE(scene.object("ratePage").activeInHierarchy());

    // The next press is the machine's again.
    scene.back();
    scene.world().step(1.0 / 60);
    if (std::string(GetParam().underThePage) == "ratePage") {
        EXPECT_TRUE(scene.object("ratePage").activeInHierarchy());
    } else {
        EXPECT_EQ(scene.world().sceneName(), "lobby");
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, BackKey,
                         ::testing::Values(BackKeyCase{"machine2", "ratePage"}, BackKeyCase{"machine9", "lobby"}),
                         [](const auto& p) { return std::string(p.param.machine); });

TEST(PaytablePage, OpensOnlyBetweenSpins) {
    MachineScene scene("machine2");
    scene.tap("spinBtn");
    EXPECT_FALSE(scene.object("openPaytable").button()->interactable);
    scene.tap("openPaytable");
    EXPECT_FALSE(scene.page().isOpen()) << "no page over turning reels";

    scene.world().advance(10, 1.0 / 60);  // the spin and its count end
    ASSERT_EQ(scene.controller().spinPhase(), SpinPhase::Idle);
    EXPECT_TRUE(scene.object("openPaytable").button()->interactable);
    scene.tap("openPaytable");
    EXPECT_TRUE(scene.page().isOpen());
}

TEST(PaytablePage, PagesThroughALongTableAndBack) {
    MachineScene scene("machine7");  // the longest table
    scene.tap("openPaytable");
    PaytablePage& page = scene.page();
    ASSERT_GT(page.pageCount(), 2);
    EXPECT_FALSE(scene.object("paytablePrevious").activeSelf());
    for (int p = 1; p < page.pageCount(); ++p) scene.tap("paytableNext");
    EXPECT_EQ(page.currentPage(), page.pageCount() - 1);
    EXPECT_FALSE(scene.object("paytableNext").activeSelf());
    scene.tap("paytablePrevious");
    EXPECT_EQ(page.currentPage(), page.pageCount() - 2);
    EXPECT_EQ(shownText(scene.object("paytableScreen"), "paytablePageText")->text,
              std::to_string(page.pageCount() - 1) + " / " + std::to_string(page.pageCount()));
    // Reopened, it starts again at the first page.
    scene.tap("closePaytable");
    scene.tap("openPaytable");
    EXPECT_EQ(page.currentPage(), 0);
}

}  // namespace
}  // namespace bv
