/*
 * Reads a condition text into a flat array of nodes and tests symbol lines against it. The text is
 * first cut into tokens; the parser then walks them with a single cursor, one method for each
 * level of binding, and appends each node after its children, which it names by index. The
 * finished Predicate owns its nodes and a copy of the text, so it needs neither the parser nor the
 * symbol list afterwards. Testing starts at the root node and recurses through those indexes.
 */
#include "machine_data/predicate.h"

#include <algorithm>
#include <cctype>

namespace bv {

namespace {

// A word added to the grammar belongs here too, as parseSymbol uses this list to keep symbol codes
// and words of the language apart.
constexpr std::array<std::string_view, 15> kReservedWords = {
    "and", "or", "not", "any", "blank", "count", "on", "all", "in",
    "equal", "different", "reels", "reel1", "reel2", "reel3"};

// Has every bit set, so it matches the blank as well as the machine's own symbols.
constexpr SymbolMask kAnySymbol = ~SymbolMask{0};

// The text is a view into the parsed string, which must outlive the tokens.
struct Token {
    std::string_view text;  // empty at the end of the input
    std::size_t column = 0;  // 1-based
};

// The cast matters: isalnum is undefined for a negative char.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Cuts the text into words, operators and punctuation: "count(W)>=2" gives count, (, W, ), >= and
// 2 at columns 1, 6, 7, 8, 9 and 11, then the end token at column 12.
std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            continue;
        }
        std::size_t len = 1;
        if (isWordChar(c)) {
            while (i + len < text.size() && isWordChar(text[i + len])) ++len;
        } else if ((c == '=' || c == '!' || c == '<' || c == '>') && i + 1 < text.size() && text[i + 1] == '=') {
            // Two-character operators are tried before single ones, so "<=" is not cut into two
            // tokens. A lone "=" or "!" falls through to the error below.
            len = 2;
        } else if (std::string_view("(){},<>").find(c) == std::string_view::npos) {
            throw PredicateError("unexpected character '" + std::string(1, c) + "'", i + 1);
        }
        tokens.push_back({text.substr(i, len), i + 1});
        i += len;
    }
    // The closing empty token lets peek work at the end of the text without a bounds check.
    tokens.push_back({std::string_view{}, text.size() + 1});
    return tokens;
}

}  // namespace

/// Recursive descent over the token list; builds the node array of a Predicate. Parsing and
/// evaluation recurse, so a condition may nest at most kDeepest levels (brackets, "not",
/// "and" and "or" each count): deeper is an error, not a stack overflow.
class PredicateParser {
    // Applied twice: parseUnary limits the parser's own recursion and add limits the depth of the
    // tree that eval descends. A chain of "or" deepens only the tree, one level for each further
    // term, so 64 plain terms fit and 65 do not.
    static constexpr int kDeepest = 64;

public:
    PredicateParser(std::string_view text, const std::vector<std::string>& symbols)
        : tokens_(tokenize(text)), symbols_(symbols) {}

    // Good for one call per parser, because the cursor and the depths are not reset.
    Predicate run(std::string_view text) {
        Predicate p;
        // A new Predicate holds one always-true node, which must go so that node indexes match
        // depths_.
        p.nodes_.clear();
        out_ = &p;
        p.root_ = parseOr();
        // Whatever parseOr left unread is an error, as in "any any".
        if (!peek().text.empty()) fail("unexpected '" + std::string(peek().text) + "'");
        p.text_ = std::string(text);
        return p;
    }

private:
    using Node = Predicate::Node;
    using Op = Predicate::Op;
    using Cmp = Predicate::Cmp;

    const Token& peek() const { return tokens_[pos_]; }
    const Token& next() {
        const Token& t = tokens_[pos_];
        // The cursor never moves past the end token.
        if (!t.text.empty()) ++pos_;
        return t;
    }
    // Moves on only when the whole token matches, so callers can try one alternative after
    // another.
    bool accept(std::string_view word) {
        if (peek().text != word) return false;
        ++pos_;
        return true;
    }
    void expect(std::string_view word) {
        if (!accept(word)) fail("expected '" + std::string(word) + "'");
    }
    // Reports the column of the current token, so it must be called before that token is consumed.
    [[noreturn]] void fail(const std::string& what) const {
        const Token& t = peek();
        throw PredicateError(t.text.empty() ? what + " at the end" : what, t.column);
    }

    // Returns an index because a pointer into nodes_ would not survive the vector's growth.
    // depths_ gets its entry in the same step to stay parallel.
    int add(const Node& n, int depth = 1) {
        if (depth > kDeepest) fail("the condition nests deeper than " + std::to_string(kDeepest) + " levels");
        out_->nodes_.push_back(n);
        depths_.push_back(depth);
        return static_cast<int>(out_->nodes_.size()) - 1;
    }
    // Also builds "not", with -1 as the right child, which counts as depth 0.
    int binary(Op op, int left, int right) {
        Node n;
        n.op = op;
        n.left = left;
        n.right = right;
        const auto depthOf = [&](int node) { return node < 0 ? 0 : depths_[static_cast<std::size_t>(node)]; };
        return add(n, 1 + std::max(depthOf(left), depthOf(right)));
    }

    // Its operands are whole "and" chains, which is what makes "and" bind tighter: "A or B and C"
    // becomes A or (B and C).
    int parseOr() {
        int left = parseAnd();
        while (accept("or")) left = binary(Op::Or, left, parseAnd());
        return left;
    }
    int parseAnd() {
        int left = parseUnary();
        while (accept("and")) left = binary(Op::And, left, parseUnary());
        return left;
    }
    int parseUnary() {
        // Counts the recursion itself: brackets around brackets add no node.
        struct Nesting {
            int& level;
            // Raised on entry and lowered by the destructor, so every way out of parseUnary, a
            // throw included, restores the count.
            explicit Nesting(int& l) : level(++l) {}
            ~Nesting() { --level; }
            Nesting(const Nesting&) = delete;
            Nesting& operator=(const Nesting&) = delete;
        } nesting{nesting_};
        if (nesting_ > kDeepest) fail("the condition nests deeper than " + std::to_string(kDeepest) + " levels");
        // The operand is a single unary, so "not A and B" reads as (not A) and B.
        if (accept("not")) return binary(Op::Not, parseUnary(), -1);
        if (accept("(")) {
            const int inner = parseOr();
            expect(")");
            return inner;
        }
        return parseAtom();
    }

    int parseAtom() {
        Node n;
        // Copied before any token is consumed, as the branches below still need the word
        // afterwards.
        const std::string_view word = peek().text;
        if (accept("any")) {
            n.op = Op::Always;
        } else if (accept("reels")) {
            n.op = Op::Line;
            expect("(");
            for (int r = 0; r < 3; ++r) {
                if (r > 0) expect(",");
                n.masks[r] = parseTerm();
            }
            expect(")");
        } else if (word == "reel1" || word == "reel2" || word == "reel3") {
            next();
            n.op = Op::Line;
            // The other two reels accept anything: "reel2 in {S2, S4}" tests only the middle mask.
            n.masks = {kAnySymbol, kAnySymbol, kAnySymbol};
            const auto reel = static_cast<std::size_t>(word.back() - '1');
            if (accept("==")) {
                n.masks[reel] = parseTerm();
            } else if (accept("!=")) {
                n.masks[reel] = parseTerm();
                // "!=" is the "==" node under a "not", so it takes two nodes and two levels.
                return binary(Op::Not, add(n), -1);
            } else if (accept("in")) {
                n.masks[reel] = parseSet();
            } else {
                fail("expected '==', '!=' or 'in' after " + std::string(word));
            }
        } else if (accept("count")) {
            n.op = Op::Count;
            expect("(");
            n.masks[0] = parseTerm();
            // Without "on", the node keeps its default of all three reels.
            if (accept("on")) n.reels = parseReels();
            expect(")");
            n.cmp = parseCmp();
            n.value = parseSmallInt();
        } else if (accept("all")) {
            if (accept("in")) {
                n.op = Op::AllIn;
                n.masks[0] = parseSet();
            } else if (accept("equal")) {
                n.op = Op::AllEqual;
            } else if (accept("different")) {
                n.op = Op::AllDifferent;
            } else {
                fail("expected 'in', 'equal' or 'different' after 'all'");
            }
            if (accept("on")) n.reels = parseReels();
        } else {
            fail(word.empty() ? "expected a condition" : "expected a condition, found '" + std::string(word) + "'");
        }
        return add(n);
    }

    SymbolMask parseTerm() {
        if (peek().text == "{") return parseSet();
        if (accept("any")) return kAnySymbol;
        return parseSymbol();
    }
    SymbolMask parseSet() {
        expect("{");
        // At least one symbol is required, so "{}" is an error. "any" is refused inside a set
        // because it is a reserved word.
        SymbolMask mask = parseSymbol();
        while (accept(",")) mask |= parseSymbol();
        expect("}");
        return mask;
    }
    SymbolMask parseSymbol() {
        const std::string_view word = peek().text;
        if (word.empty() || !isWordChar(word.front())) {
            fail(word.empty() ? "expected a symbol" : "expected a symbol, found '" + std::string(word) + "'");
        }
        // Entry 0 is the blank, spelt "blank"; the machine's own codes follow.
        const auto it = word == "blank" ? symbols_.begin() : std::find(symbols_.begin() + 1, symbols_.end(), word);
        // A reserved word is refused even if the machine declares it as a code; "blank" alone is
        // let through, as entry 0.
        if (it == symbols_.end() || (word != "blank" && Predicate::isReservedWord(word))) {
            fail("unknown symbol '" + std::string(word) + "'");
        }
        next();
        // The position in the list is the bit: with blank, W and M declared in that order, M gives
        // 1 << 2 = 4. The list must hold the blank and at most 32 entries.
        return SymbolMask{1} << (it - symbols_.begin());
    }
    std::uint8_t parseReels() {
        std::uint8_t reels = 0;
        do {
            const std::string_view word = peek().text;
            if (word != "1" && word != "2" && word != "3") fail("expected a reel number 1, 2 or 3");
            next();
            // Reel 1 is bit 0, so "1,3" gives 0b101; naming a reel twice changes nothing.
            reels = static_cast<std::uint8_t>(reels | (1u << (word.front() - '1')));
        } while (accept(","));
        return reels;
    }
    Cmp parseCmp() {
        static constexpr std::array<std::pair<std::string_view, Cmp>, 6> kCmps = {{
            {"==", Cmp::Eq}, {"!=", Cmp::Ne}, {"<", Cmp::Lt}, {"<=", Cmp::Le}, {">", Cmp::Gt}, {">=", Cmp::Ge}}};
        for (const auto& [text, cmp] : kCmps) {
            // Whole tokens are compared, so "<" cannot match the start of "<=".
            if (accept(text)) return cmp;
        }
        fail("expected a comparison (==, !=, <, <=, >, >=)");
    }
    std::uint8_t parseSmallInt() {
        const std::string_view word = peek().text;
        // Three reels can show at most 3. "12" is a single token and fails on its length.
        if (word.size() != 1 || word.front() < '0' || word.front() > '3') fail("expected a count from 0 to 3");
        next();
        return static_cast<std::uint8_t>(word.front() - '0');
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    std::vector<int> depths_;  ///< the depth of each node's subtree
    int nesting_ = 0;
    // Held by reference, so the list must outlive the parser.
    const std::vector<std::string>& symbols_;
    Predicate* out_ = nullptr;
};

Predicate Predicate::parse(std::string_view text, const std::vector<std::string>& symbols) {
    return PredicateParser(text, symbols).run(text);
}

bool Predicate::isReservedWord(std::string_view word) {
    return std::find(kReservedWords.begin(), kReservedWords.end(), word) != kReservedWords.end();
}

bool Predicate::eval(int index, const SymbolLine& line) const {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    // Symbol numbers must be below 32 for this shift.
    const auto has = [&](SymbolMask mask, int reel) { return ((mask >> line[reel]) & 1u) != 0; };
    const auto onReel = [&](int reel) { return ((n.reels >> reel) & 1u) != 0; };
    switch (n.op) {
    case Op::Always:
        return true;
    case Op::And:
        return eval(n.left, line) && eval(n.right, line);
    case Op::Or:
        return eval(n.left, line) || eval(n.right, line);
    case Op::Not:
        return !eval(n.left, line);
    case Op::Line:
        return has(n.masks[0], 0) && has(n.masks[1], 1) && has(n.masks[2], 2);
    case Op::Count: {
        int count = 0;
        // masks[0] serves all three reels here, unlike Line, which has a mask for each.
        for (int r = 0; r < 3; ++r) count += (onReel(r) && has(n.masks[0], r)) ? 1 : 0;
        switch (n.cmp) {
        case Cmp::Eq: return count == n.value;
        case Cmp::Ne: return count != n.value;
        case Cmp::Lt: return count < n.value;
        case Cmp::Le: return count <= n.value;
        case Cmp::Gt: return count > n.value;
        case Cmp::Ge: return count >= n.value;
        }
        return false;
    }
    case Op::AllIn:
        for (int r = 0; r < 3; ++r) {
            // Reels that are not named are passed over and cannot make the test fail.
            if (onReel(r) && !has(n.masks[0], r)) return false;
        }
        return true;
    case Op::AllEqual:
    case Op::AllDifferent:
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                // Only pairs with both reels named are compared, so a single named reel satisfies
                // "equal" and "different" alike.
                if (!onReel(a) || !onReel(b)) continue;
                const bool same = line[a] == line[b];
                // K, K, W fails both tests: "different" on reels 1 and 2, "equal" on reels 1 and
                // 3.
                if (n.op == Op::AllEqual ? !same : same) return false;
            }
        }
        return true;
    }
    return false;
}

}  // namespace bv
