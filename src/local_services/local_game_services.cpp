/*
 * Gives the game a sign-in prompt, score reports and a leaderboard screen, all answered from a
 * store on the device. Results of sign-ins and reports are queued as events for takeEvents;
 * opening or closing the board queues none. The prompt and the board are scene objects under one
 * root, and each tells the game it lost focus when it opens and gained it when it closes. Store
 * exceptions are caught and logged here, so the game sees a failed result or an empty board
 * instead.
 */
#include "local_services/local_game_services.h"

#include <exception>
#include <utility>

#include "player/number_format.h"
#include "runtime/world.h"
#include "local_services/local_leaderboard_store.h"

namespace bv {

namespace {

constexpr int kBoardRows = 10;
constexpr std::size_t kNameBytes = 24;

void bind(GameObject& view, const char* name, ButtonHandler handler) {
    if (GameObject* b = view.findDescendant(name); b && b->button()) b->button()->onClick.push_back(std::move(handler));
}

GameObject& textChild(GameObject& parent, std::string name, Vec2 pos, Vec2 size, std::string text, TextAlign align) {
    GameObject& o = parent.addChild(std::move(name));
    o.transform().localPosition = {pos.x, pos.y, 0};
    o.transform().size = size;
    Text& t = o.addText();
    t.text = std::move(text);
    t.fontSize = 44;
    t.align = align;
    return o;
}

}  // namespace

// Control characters go first, so spaces behind them are trimmed too: a tab, a space and "Ann"
// give "Ann". A name with nothing left becomes "Player".
std::string boardName(std::string_view wanted) {
    std::string s;
    for (char c : wanted)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) s += c;
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "Player";
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    if (s.size() > kNameBytes) {
        // The limit is in bytes, and the cut steps back over UTF-8 continuation bytes: 23 ASCII
        // letters and a two-byte letter make 25 bytes, so the cut moves from 24 to 23 and the
        // whole last letter goes.
        std::size_t cut = kNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        s.resize(cut);
    }
    return s.empty() ? "Player" : s;
}

LocalGameServices::LocalGameServices(World& world, LocalLeaderboardStore& store, std::string playerName)
    : world_(world), store_(store), playerName_(boardName(playerName)), root_(world, "localGameServices") {
    try {
        // A player the store remembers is signed in without a prompt; if the read throws, the game
        // starts signed out.
        if (auto who = store_.signedInPlayer()) signedInAs_ = *who;
    } catch (const std::exception& e) {
        world_.log().warning(std::string("local leaderboard: ") + e.what());
    }
    // The back key answers an open screen as an outside client's would: the prompt is
    // declined, the board closed; the game underneath never sees that press.
    root_.takeBackKey([this] {
        if (prompt_) answerSignIn(false);
        else if (board_) closeBoard();
        else return false;
        return true;
    });
}

// Pushed as input events, so the game learns of it as it does of other input; each call needs one
// giveFocusBack when the screen closes.
void LocalGameServices::takeFocus() { world_.input().push({InputEvent::Kind::FocusLost, {}}); }
void LocalGameServices::giveFocusBack() { world_.input().push({InputEvent::Kind::FocusGained, {}}); }

void LocalGameServices::authenticate() {
    // A second request while the prompt is open adds no second prompt and no event; the one answer
    // serves both.
    if (prompt_) return;
    GameObject& p = world_.instantiate("localSignIn", root_.get());
    if (GameObject* t = p.findDescendant("localSignInText"); t && t->text())
        t->text()->text = "Sign in to the leaderboard on this device as " + playerName_ + "?";
    bind(p, "localSignInAccept", root_.guard([this] { answerSignIn(true); }));
    bind(p, "localSignInDecline", root_.guard([this] { answerSignIn(false); }));
    prompt_ = &p;
    takeFocus();
}

// Reached from both buttons and the back key. Whatever the answer, one SignIn event is queued, the
// prompt goes and focus returns.
void LocalGameServices::answerSignIn(bool accept) {
    bool ok = false;
    if (accept) {
        try {
            store_.signIn(playerName_);
            // Set only after the store has accepted the sign-in, so a throw leaves the previous
            // player in place.
            signedInAs_ = playerName_;
            ok = true;
        } catch (const std::exception& e) {
            world_.log().warning(std::string("local leaderboard: ") + e.what());
        }
    }
    events_.push_back({GameServicesEvent::Type::SignIn, ok});
    if (auto* p = prompt_.get()) world_.destroy(*p);
    prompt_.reset();
    giveFocusBack();
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId) {
    bool ok = false;
    if (isAuthenticated()) {
        try {
            store_.report(leaderboardId, signedInAs_, score);
            ok = true;
        } catch (const std::exception& e) {
            world_.log().warning(std::string("local leaderboard: ") + e.what());
        }
    }
    // Each report gets one event, false when nobody is signed in or the store threw.
    events_.push_back({GameServicesEvent::Type::ScoreReport, ok});
}

void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
    // Ignored without an event when a board is already open or nobody is signed in.
    if (board_ || !isAuthenticated()) return;
    GameObject& b = world_.instantiate("localLeaderboard", root_.get());
    fillBoard(b, leaderboardId);
    bind(b, "localBoardClose", root_.guard([this] { closeBoard(); }));
    board_ = &b;
    takeFocus();
}

void LocalGameServices::fillBoard(GameObject& board, const std::string& leaderboardId) {
    std::vector<LocalLeaderboardStore::Row> rows;
    try {
        // If this throws, rows stays empty and the board opens with its empty notice.
        rows = store_.top(leaderboardId, kBoardRows);
    } catch (const std::exception& e) {
        world_.log().warning(std::string("local leaderboard: ") + e.what());
    }
    GameObject* list = board.findDescendant("localBoardRows");
    if (!list) return;
    if (GameObject* empty = board.findDescendant("localBoardEmpty")) empty->setActive(rows.empty());
    float y = 0;
    for (const auto& r : rows) {
        GameObject& row = list->addChild("localBoardRow");
        row.transform().localPosition = {0, y, 0};
        row.transform().size = {860, 90};
        // Marks the signed-in player's own row with a faint white background; other rows get no
        // image.
        if (r.player == signedInAs_) row.addImage().color = {1, 1, 1, 0.2f};
        textChild(row, "localBoardRank", {-370, 0}, {100, 80}, std::to_string(r.rank), TextAlign::Left);
        textChild(row, "localBoardName", {-20, 0}, {560, 80}, r.player, TextAlign::Left);
        textChild(row, "localBoardScore", {290, 0}, {280, 80}, formatN0(static_cast<double>(r.score)), TextAlign::Right);
        // Rows are 90 high and step down by 100, leaving a gap of 10; a full board of ten runs
        // from 0 to -900.
        y -= 100;
    }
}

void LocalGameServices::closeBoard() {
    if (auto* b = board_.get()) world_.destroy(*b);
    board_.reset();
    giveFocusBack();
}

std::vector<GameServicesEvent> LocalGameServices::takeEvents() { return std::exchange(events_, {}); }

}  // namespace bv
