#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace bv {

/// The font files texts are drawn with.
struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

/// Texts rendered to white textures (tinted when drawn), kept per (text, pixel size, face,
/// wrap width). Texts that change every frame (a count-up) come and go; the least recently
/// used go first when the cache is over its pixel budget.
class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t serial = 0;  ///< names the picture (`nextPictureSerial`)
    };

    TextCache(SDL_Renderer* renderer, FontFiles fonts, std::size_t pixelBudget = 16u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text at `pixelSize`, wrapped at spaces to `wrapWidth` pixels when it is wider
    /// (0: never wrap) with its lines aligned by `align` (-1 left, 0 centre, 1 right). Null
    /// when the font cannot be opened or the text is empty.
    const Rendered* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
    /// End of a frame: drop the least recently used texts beyond the budget.
    void endFrame();

    [[nodiscard]] std::size_t entryCount() const { return entries_.size(); }

    /// The pixel size glyphs are made at for a wanted size: exact below 64, then rounded up
    /// to a step of at most 1/32 of it.
    static int quantize(float pixelSize);

private:
    struct Entry {
        Rendered rendered;
        std::size_t pixels = 0;
        std::uint64_t lastUse = 0;
    };
    struct FontEntry {
        _TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    _TTF_Font* font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::size_t budget_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    bool ttfReady_ = false;
    bool reportedFontFailure_ = false;
    std::map<std::pair<bool, int>, FontEntry> fonts_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace bv
