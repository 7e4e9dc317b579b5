/*
 * Shows the paying rows and factor tables of a machine as scene objects, one page at a time. The
 * first open() reads the entries from the machine's data and paginate() packs them into pages;
 * both are kept for later openings. showPage() replaces the objects of the page before and
 * collects the pay texts, which showPays() then fills for the current bet. update() calls
 * showPays() alone when the bet changes, so the rows stay as built. The pay texts keep pointers
 * into the machine's rows, so that data must stay in place while a page is shown.
 */
#include "presentation/paytable_page.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <bit>
#include <optional>
#include <cmath>

#include "presentation/reel_strips.h"
#include "player/number_format.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/scene_loader.h"
#include "runtime/world.h"

namespace bv {

namespace {

// Page geometry, in layout units (the page is 1080 x 1920 around its centre).
constexpr float kRowHeight = 160;
// Rows stack downwards from here, with y growing upwards: eight single rows end at 730 - 8 x 160 =
// -550.
constexpr float kFirstRowTop = 730;    // the top edge of the first row
constexpr float kRowWidth = 1000;
// In a row running from -500 to 500 the cells take -490 to 110 and the pay 140 to 470. Beside a
// coin, whose left edge is at 448, the pay ends at 440.
constexpr float kCellsCentre = -190;   // the combination's place in a row...
constexpr float kCellsWidth = 600;     // ...and its width
constexpr float kPayCentre = 305;
constexpr float kPayWidth = 330;
constexpr float kPayWidthBesideCoin = 270;  // clear of the coin at 474 (52 wide)
constexpr float kPicture = 112;        // one symbol, or "ANY"
constexpr float kAlternative = 88;     // one of several symbols standing in one place
constexpr float kGap = 14;
/// The smallest font size of the page: 11 pixels in the smallest window the game opens
/// (412 x 734, a canvas unit 0.38 pixels there).
constexpr float kSmallestText = 29;

constexpr Color kGold{1.0f, 0.89f, 0.54f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCellBack{1, 1, 1, 0.13f};

// Positions count from the parent's centre to the box's centre, so callers pass midpoints and not
// edges.
GameObject& box(GameObject& parent, float x, float y, float w, float h) {
    GameObject& o = parent.addChild("");
    o.transform().localPosition = {x, y, 0};
    o.transform().size = {w, h};
    return o;
}

Text& label(GameObject& o, const std::string& text, float size, Color color, bool bold = true) {
    Text& t = o.addText();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.align = TextAlign::Center;
    return t;
}

int members(SymbolMask mask) { return std::popcount(mask); }

/// About how wide `text` is in the bold face at a font size of 1: digits 0.7, "," 0.38,
/// " " 0.35, anything else (capitals, "×") up to 1. A little over, never under.
float boldWidth(const std::string& text) {
    float w = 0;
    for (const char ch : text) {
        // Bytes above 127 may be negative as char, which std::isdigit does not accept.
        const auto c = static_cast<unsigned char>(ch);
        // The two bytes of "×" thus count as one character: "10 × M × P" comes to 1.4 + 1.4 + 4 =
        // 6.8.
        if ((c & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
        w += std::isdigit(c) ? 0.7f : c == ',' || c == '.' ? 0.38f : c == ' ' ? 0.35f : 1.0f;
    }
    return w;
}

/// The largest of the page's pay sizes at which `text` stays on one line of `width`.
float paySize(const std::string& text, float width) {
    // Tried from the largest down, so the first fit wins. A width of 6.8 in a space of 330 fails
    // at 52 (353.6) and takes 44 (299.2); beside a coin, in 270, it takes 38.
    for (const float size : {52.0f, 44.0f, 38.0f, 32.0f})
        if (boldWidth(text) * size <= width) return size;
    return 28;
}

std::string timesText(int n) { return "\xC3\x97" + std::to_string(n); }  // "×3"

}  // namespace

void PaytablePage::configure(const SceneFields& f) {
    machine = f.component<PaytableMachine>("machine");
    reelStrips = f.component<ReelStrips>("reelStrips");
    screen = f.object("screen");
    rows = f.object("rows");
    openButton = f.object("openButton");
    betText = f.object("betText");
    pageText = f.object("pageText");
    previous = f.object("previous");
    next = f.object("next");
    rowsPerPage = f.integer("rowsPerPage", rowsPerPage);
    // Only these four are required; a scene without the button or the text lines still passes.
    if (!machine || !reelStrips || !screen || !rows)
        throw SceneError("paytablePage: fields \"machine\", \"reelStrips\", \"screen\" and \"rows\" are needed");
    if (rowsPerPage < 2) throw SceneError("paytablePage: field \"rowsPerPage\": at least 2");
}

void PaytablePage::onEnable() {
    // Asked before the game sees the key, so nothing under the page acts on it.
    backKeyTaker_ = world().input().addBackKeyTaker([this] {
        // Returning false leaves the key to whoever is asked next, so a closed page does not
        // swallow it.
        if (!isOpen()) return false;
        close();
        return true;
    });
}

void PaytablePage::onDisable() { releaseBackKey(); }

void PaytablePage::onDestroy() { releaseBackKey(); }

// Zero stands for "not registered". Resetting it lets onDisable() and onDestroy() both call this
// while the taker, which holds `this`, is removed once.
void PaytablePage::releaseBackKey() {
    if (backKeyTaker_ != 0) world().input().removeBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

void PaytablePage::update() {
    // The button stays interactable while the page is open, even if the machine is no longer
    // ready; open() then returns at once.
    setInteractable(openButton, isOpen() || canOpen());
    if (isOpen() && bet() != shownBet_) showPays();
}

Component::Operation PaytablePage::operation(std::string_view name) {
    if (name == "open") return [this](const std::string&) { open(); };
    if (name == "close") return [this](const std::string&) { close(); };
    if (name == "nextPage") return [this](const std::string&) { nextPage(); };
    if (name == "previousPage") return [this](const std::string&) { previousPage(); };
    return {};
}

bool PaytablePage::canOpen() const {
    // A machine that is gone counts as not ready, which lets open() use the reference unchecked
    // after this test.
    const PaytableMachine* m = machine.get();
    return m && m->readyForPaytable();
}

void PaytablePage::open() {
    if (isOpen()) return;
    if (!canOpen()) {
        world().log().info("paytable: not opened while a spin or a bonus is under way");
        return;
    }
    // Entries and page breaks do not depend on the bet, so they are worked out once. paginate()
    // leaves at least one page, which makes this test fail from then on.
    if (pages_.empty()) {
        entries_ = paytableEntries(machine->paytableData());
        paginate();
    }
    setShown(screen, true);
    showPage(0);
}

void PaytablePage::clearRows() {
    if (auto* r = rows.get())
        for (const auto& child : r->children()) {
            child->setActive(false);  // gone from view now; destroyed at the end of the frame
            world().destroy(*child);
        }
    // These refer to the rows just taken away; showPage() collects new ones.
    payTexts_.clear();
}

void PaytablePage::close() {
    clearRows();
    setShown(screen, false);
}

void PaytablePage::nextPage() {
    if (isOpen() && page_ + 1 < pageCount()) showPage(page_ + 1);
}

void PaytablePage::previousPage() {
    if (isOpen() && page_ > 0) showPage(page_ - 1);
}

double PaytablePage::bet() const {
    const PaytableMachine* m = machine.get();
    return m ? m->paytableBet() : 0;
}

std::string PaytablePage::symbolSprite(SymbolId symbol) const {
    const ReelStrips* strips = reelStrips.get();
    return strips ? strips->symbolSprite(symbol) : std::string(ReelStrips::kMissingArt);
}

void PaytablePage::paginate() {
    std::vector<Item> items;
    // An entry needs one row height per alternative combination, and one for its name when it has
    // none.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        items.push_back({false, i, std::max(1, static_cast<int>(entries_[i].lines.size()))});
    for (std::size_t t : usedFactorTables(machine->paytableData())) items.push_back({true, t, 1});
    pages_.clear();
    // Starting as if a page were full makes the first item open page one.
    int used = rowsPerPage;
    for (const Item& item : items) {
        // An item moves whole to the next page and is not split: with 8 rows a page, heights 3, 3,
        // 3 put the third on a new page, since 6 + 3 > 8.
        if (used + item.height > rowsPerPage) {
            pages_.emplace_back();
            used = 0;
        }
        pages_.back().push_back(item);
        used += item.height;
    }
    // Even without items there is one page, because showPage() clamps to pageCount() - 1 and
    // indexes pages_ with the result.
    if (pages_.empty()) pages_.emplace_back();
}

void PaytablePage::showPage(int page) {
    GameObject* r = rows.get();
    if (!r) return;
    clearRows();
    page_ = std::clamp(page, 0, pageCount() - 1);
    GameObject& holder = r->addChild("paytableRows" + std::to_string(page_ + 1));
    const MachineData& data = machine->paytableData();
    float top = kFirstRowTop;
    int place = 0;
    for (const Item& item : pages_[static_cast<std::size_t>(page_)]) {
        ++place;
        const float h = kRowHeight * static_cast<float>(item.height);
        GameObject& row = holder.addChild((item.factor ? "paytableFactor" : "paytableRow") + std::to_string(place));
        // An object is placed by its centre: a first row of height one sits at 730 - 80 = 650, one
        // with two combinations at 730 - 160 = 570.
        row.transform().localPosition = {0, top - h / 2, 0};
        // The 12 units held back leave a gap between neighbouring rows.
        row.transform().size = {kRowWidth, h - 12};
        row.addImage().color = {1, 1, 1, place % 2 == 1 ? 0.08f : 0.04f};
        if (item.factor) {
            buildFactor(row, data.factors[item.index]);
        } else {
            buildEntry(row, entries_[item.index]);
            GameObject& pay = row.addChild("paytablePay" + std::to_string(place));
            pay.transform().size = {kPayWidth, 80};
            // Left empty here; showPays() sets text, size, colour and place once the page is
            // built.
            label(pay, "", 52, kWhite);
            payTexts_.emplace_back(&pay, &data.rows[entries_[item.index].rowIndex]);
        }
        top -= h;
    }
    setText(pageText, std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    setShown(previous, page_ > 0);
    setShown(next, page_ + 1 < pageCount());
    // Comes last because it walks payTexts_, which the loop above fills.
    showPays();
}

void PaytablePage::showPays() {
    const MachineData& data = machine->paytableData();
    // Remembered so that update() can tell when the bet has moved on.
    shownBet_ = bet();
    setText(betText, "PAYS IN CREDITS AT BET " + formatN0(shownBet_));
    for (auto& [ref, row] : payTexts_) {
        GameObject* o = ref.get();
        if (!o || !o->text()) continue;
        Text& t = *o->text();
        t.text = payText(data, *row, shownBet_);
        // A pay stays on one line and off the row's coin: long amounts and products at the
        // top bets take a smaller size.
        const bool coin = showsCoin(row->mark);
        // Set before the font size, which is measured against this width.
        o->transform().size.x = coin ? kPayWidthBesideCoin : kPayWidth;
        // "BONUS WHEEL" has a fixed size: boldWidth() rates it at 10.35, which would send
        // paySize() down to 28.
        t.fontSize = row->wheel ? 36 : paySize(t.text, o->transform().size.x);
        t.color = row->wheel ? kGold : kWhite;
        // The pay moves up 14 to make room for the "BIG WIN" line that buildEntry() puts at -42.
        const bool tagged = showsOverlay(row->mark);
        o->transform().localPosition = {kPayCentre, tagged ? 14.0f : 0.0f, 0};
    }
}

void PaytablePage::buildEntry(GameObject& row, const PaytableEntry& entry) {
    const MachineData& data = machine->paytableData();
    const PaytableRow& r = data.rows[entry.rowIndex];
    const auto lines = static_cast<float>(std::max<std::size_t>(1, entry.lines.size()));
    if (entry.lines.empty()) {
        // A condition that reads as no combination: the designer's own name for the row.
        label(box(row, kCellsCentre, 0, kCellsWidth, 80), r.name, 34, kWhite);
    }
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        // Spreads the combinations evenly about the row's centre: one sits at 0, two at 80 and
        // -80, three at 160, 0 and -160.
        const float y = kRowHeight * ((lines - 1) / 2 - static_cast<float>(i));
        buildLine(row, entry.lines[i], y);
        // Half a row height above this combination is the border with the one before it.
        if (i > 0) label(box(row, -470, y + kRowHeight / 2, 80, 36), "OR", kSmallestText, kGold);
    }
    if (showsOverlay(r.mark)) label(box(row, kPayCentre, -42, 300, 36), "BIG WIN", kSmallestText, kGold);
    if (showsCoin(r.mark)) box(row, 474, 0, 52, 52).addImage().sprite = "coin";
}

void PaytablePage::buildLine(GameObject& parent, const PaytableLine& line, float y) {
    // Widths first: a symbol or "ANY" is one picture; alternatives share a frame.
    std::vector<float> widths;
    for (const PaytableCell& c : line.cells) {
        const int shown = c.any ? 1 : members(c.symbols);
        // Three alternatives take 3 x 88 + 16 = 280; the 16 is a margin of 8 at either end of the
        // frame.
        float w = shown == 1 ? kPicture : static_cast<float>(shown) * kAlternative + 16;
        if (c.times > 1) w += 60;
        widths.push_back(w);
    }
    // One gap fewer than cells. The lower bound of 1 keeps the unsigned subtraction from wrapping
    // when there are no cells.
    float total = kGap * static_cast<float>(std::max<std::size_t>(1, widths.size()) - 1);
    for (float w : widths) total += w;
    // Only ever shrinks: three cells of 280 with two gaps make 868, so all is drawn at about 0.69.
    const float scale = std::min(1.0f, kCellsWidth / total);
    const float cellsY = line.caption.empty() ? y : y + 18;
    // The left edge that centres the whole line on kCellsCentre; x then moves from cell to cell.
    float x = kCellsCentre - total * scale / 2;
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
        const PaytableCell& c = line.cells[i];
        const float w = widths[i] * scale;
        // The frame leaves out the 60 units that a repeated cell reserves for its "×3".
        const float framed = c.times > 1 ? w - 60 * scale : w;
        const int shown = c.any ? 1 : members(c.symbols);
        if (c.any || shown > 1) box(parent, x + framed / 2, cellsY, framed, (shown > 1 ? kAlternative + 12 : kPicture) * scale).addImage().color = kCellBack;
        if (c.any) {
            label(box(parent, x + framed / 2, cellsY, framed, kPicture * scale), "ANY", std::max(kSmallestText, 36 * scale), kWhite);
        } else {
            const float size = (shown == 1 ? kPicture : kAlternative) * scale;
            float px = x + (shown == 1 ? size / 2 : 8 * scale + size / 2);
            for (SymbolId s = 0; s < kMaxSymbols; ++s) {
                // Bits are read from symbol 0 up, so alternatives stand in order of their ids.
                if (((c.symbols >> s) & 1u) == 0) continue;
                GameObject& picture = box(parent, px, cellsY, size, size);
                if (s == kBlankSymbol) label(picture, "BLANK", std::max(kSmallestText, 24 * scale), kWhite);
                else picture.addImage().sprite = symbolSprite(s);
                px += size;
            }
        }
        if (c.times > 1) label(box(parent, x + framed + 30 * scale, cellsY, 60 * scale, 60), timesText(c.times), std::max(kSmallestText, 34 * scale), kGold);
        x += w + kGap * scale;
    }
    // With a caption the cells sit 18 higher, so a full picture ends at y - 38 and the words fit
    // between y - 42 and y - 78, inside the row's 160.
    if (!line.caption.empty()) label(box(parent, kCellsCentre, y - 60, kCellsWidth + 60, 36), line.caption, kSmallestText, kGold);
}

void PaytablePage::buildFactor(GameObject& row, const FactorTable& table) {
    label(box(row, -440, table.eachReel ? 14 : 0, 140, 80), factorName(table) + " =", 50, kGold);
    if (table.eachReel) label(box(row, -440, -48, 170, 36), "EACH ONE", kSmallestText, kGold);
    std::vector<std::pair<std::int64_t, SymbolId>> values;
    // Symbols whose value is zero or less are left out of the table.
    for (std::size_t s = 0; s < kMaxSymbols; ++s)
        if (table.value[s] > 0) values.emplace_back(table.value[s], static_cast<SymbolId>(s));
    // Highest factor first; symbols of equal value may come in either order.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The values share 820 units, from -330 to 490. Up to six keep the full step of 135; seven get
    // about 117 each.
    const float step = std::min(135.0f, 820.0f / static_cast<float>(std::max<std::size_t>(1, values.size())));
    float x = -330;
    for (const auto& [value, symbol] : values) {
        // Pictures shrink with the step to keep 12 units apart: eight values give a step of 102.5
        // and pictures of 90.5.
        box(row, x + step / 2, 20, std::min(96.0f, step - 12), std::min(96.0f, step - 12)).addImage().sprite = symbolSprite(symbol);
        label(box(row, x + step / 2, -52, step, 36), formatN0(static_cast<double>(value)), 30, kWhite);
        x += step;
    }
}

}  // namespace bv
