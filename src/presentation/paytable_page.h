#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine_data/machine_data.h"
#include "presentation/paytable_display.h"
#include "presentation/paytable_machine.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class ReelStrips;

/// The machine's paytable page: every paying row drawn with the machine's own symbol
/// pictures, its pay at the current bet and its celebration, in pages of a few rows, over
/// a shade that keeps every control under it (the spin button and Space included) from a
/// pointer. Built from the machine's data each time it opens and taken down when it closes.
///
/// It opens only while a player could start a spin (no spin, automatic spin, free spin or
/// bonus wheel under way): the page is a modal of its own, never a view over turning reels.
/// While it is shown the back key closes it and goes no further.
///
/// Scene fields (assets/parts/paytable_page.json):
///
///   machine     the object carrying the machine (its bet and spin state, PaytableMachine)
///   reelStrips  the object carrying the machine's ReelStrips (the symbol pictures)
///   screen      the page itself, hidden until it opens: shade, panel, title and buttons
///   rows        the object under which the rows of the current page are built
///   openButton  the button that opens the page; it is interactable only when opening is
///   betText     the line that says which bet the pays are for
///   pageText    "2 / 5"
///   previous, next  the paging buttons, shown only where there is a page to go to
///   rowsPerPage optional, 8: how many rows (and combination lines) make one page
///
/// Row objects are named paytableRow<N> and their pays paytablePay<N>, N the row's place on
/// the page from 1; the factor tables follow the rows as paytableFactor<N>.
///
/// Usage (scene): a button {"target": "paytablePage", "call": "open"}; inside the page
/// "close", "previousPage" and "nextPage".
class PaytablePage : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    Operation operation(std::string_view name) override;

    /// Show the page at its first page, unless a spin or a bonus is under way.
    void open();
    void close();
    void nextPage();
    void previousPage();

    [[nodiscard]] bool isOpen() const { return screen.shown(); }
    /// Whether the machine is where the page may open: idle, buttons up, no wheel.
    [[nodiscard]] bool canOpen() const;

    /// The paying rows and how they read, in the page's order (for tests and tools).
    [[nodiscard]] const std::vector<PaytableEntry>& entries() const { return entries_; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] int currentPage() const { return page_; }

    CompRef<PaytableMachine> machine;
    CompRef<ReelStrips> reelStrips;
    ObjectRef screen, rows, openButton, betText, pageText, previous, next;
    int rowsPerPage = 8;

private:
    /// One row of a page: a paytable entry, or a factor table after them.
    struct Item {
        bool factor = false;
        std::size_t index = 0;  ///< into entries_ or MachineData::factors
        int height = 1;         ///< in row heights
    };
    void releaseBackKey();
    void paginate();
    void showPage(int page);
    /// Takes the shown rows away (destroyed at the end of the frame) with their pay texts.
    void clearRows();
    void buildEntry(GameObject& row, const PaytableEntry& entry);
    void buildFactor(GameObject& row, const FactorTable& table);
    void buildLine(GameObject& parent, const PaytableLine& line, float y);
    void showPays();
    [[nodiscard]] double bet() const;
    [[nodiscard]] std::string symbolSprite(SymbolId symbol) const;

    std::vector<PaytableEntry> entries_;
    std::vector<std::vector<Item>> pages_;
    int page_ = 0;
    double shownBet_ = -1;
    std::vector<std::pair<ObjectRef, const PaytableRow*>> payTexts_;
    std::uint64_t backKeyTaker_ = 0;
};

}  // namespace bv
