/*
 * Rasterises SVG text into SDL surfaces on several threads, cutting large pictures into horizontal
 * bands. readSvgGeometry takes the size from the root element and decides whether bands are
 * possible; rasterizeAll uses that to allocate the target surface and list the pieces. Workers
 * draw piece numbers from one atomic counter, render either the whole document or a bandDocument
 * with a narrowed view box, and copy their rows into the target. Bands of one picture write
 * separate rows, so no lock is needed. Failures are flagged and acted on after the join.
 */
#include "desktop/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace bv {

namespace {

constexpr unsigned kMaxThreads = 8;
/// Below this many pixels a picture is rasterised in one piece: every band parses and
/// flattens the whole document again.
constexpr long kMinBandPixels = 96 * 1024;

struct RootTag {
    std::size_t begin = 0, end = 0;  ///< "<svg" up to and including its '>'
    std::map<std::string, std::string> attributes;
};

// Finds the first "<svg" that is a whole tag name outside a comment and splits its attributes.
// Anything it cannot parse plainly gives none, and readSvgGeometry then reports no geometry.
std::optional<RootTag> findRootTag(const std::string& svg) {
    std::size_t at = 0;
    while ((at = svg.find("<svg", at)) != std::string::npos) {
        const char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
        const std::size_t comment = svg.rfind("<!--", at);
        // An unclosed comment makes find return npos, which is greater than at, so the tag counts
        // as commented out.
        const bool inComment = comment != std::string::npos && svg.find("-->", comment) > at;
        if (!inComment && (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/')) break;
        at += 4;
    }
    if (at == std::string::npos) return std::nullopt;
    RootTag tag;
    tag.begin = at;
    std::size_t i = at + 4;
    while (i < svg.size()) {
        while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
        if (i >= svg.size()) return std::nullopt;
        if (svg[i] == '>' || svg[i] == '/') {
            const std::size_t close = svg.find('>', i);
            if (close == std::string::npos) return std::nullopt;
            tag.end = close + 1;
            return tag;
        }
        const std::size_t nameStart = i;
        while (i < svg.size() && svg[i] != '=' && !std::isspace(static_cast<unsigned char>(svg[i])) && svg[i] != '>')
            ++i;
        std::string name = svg.substr(nameStart, i - nameStart);
        while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
        if (i >= svg.size() || svg[i] != '=') return std::nullopt;  // an attribute without a value
        ++i;
        while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
        const char quote = svg[i++];
        // Looking for the same quote that opened the value lets it contain '>' or the other quote.
        const std::size_t valueEnd = svg.find(quote, i);
        if (valueEnd == std::string::npos) return std::nullopt;
        tag.attributes[std::move(name)] = svg.substr(i, valueEnd - i);
        i = valueEnd + 1;
    }
    return std::nullopt;
}

/// A length in plain pixels ("120", "120px"); none for other units or percent.
std::optional<float> pixelLength(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ') ++end;
    // Accepts "120" and "120px"; "50%" or "10mm" leaves a remainder and gives none.
    if (*end == '\0' || std::strcmp(end, "px") == 0) return v;
    return std::nullopt;
}

// Reads four numbers separated by blanks or commas. g is already written when a width or height
// that is not positive makes this return false, so the view fields count only after true.
bool parseViewBox(const std::string& text, SvgGeometry& g) {
    float v[4];
    const char* p = text.c_str();
    for (float& x : v) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n') ++p;
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
    }
    g.viewX = v[0], g.viewY = v[1], g.viewWidth = v[2], g.viewHeight = v[3];
    return g.viewWidth > 0 && g.viewHeight > 0;
}

/// Every '%' stands in a gradient stop's offset, which does not depend on the view box.
bool percentOnlyInOffsets(const std::string& svg) {
    for (std::size_t at = svg.find('%'); at != std::string::npos; at = svg.find('%', at + 1)) {
        // Passes offset="50%", where the seven characters before the opening quote are "offset=".
        // A percentage elsewhere could be relative to the view box, which differs from band to
        // band.
        const std::size_t quote = svg.find_last_of("\"'", at);
        if (quote == std::string::npos || quote < 7 || svg.compare(quote - 7, 7, "offset=") != 0) return false;
    }
    return true;
}

std::string number(double v) {
    // Nine significant digits are enough to carry a float through text unchanged.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

/// The document with its root element showing only rows [top, top + rows) of a raster
/// made at `scale` pixels per unit of the picture's size.
std::string bandDocument(const std::string& svg, const SvgGeometry& g, float scale, int top, int rows) {
    // Dereferenced unchecked: this is for bandable geometry, which readSvgGeometry grants after
    // finding the same tag.
    const std::optional<RootTag> tag = findRootTag(svg);
    // For a 100 x 100 picture with view box "0 0 50 50" at scale 2, rows 40 to 59 start at 20 and
    // are 10 high in picture units. At 0.5 view units each, that writes height="10" and viewBox="0
    // 10 50 5".
    const double unitsPerView = static_cast<double>(g.viewHeight) / static_cast<double>(g.height);
    const double bandTop = top / static_cast<double>(scale), bandHeight = rows / static_cast<double>(scale);
    std::string out = svg.substr(0, tag->begin) + "<svg";
    for (const auto& [name, value] : tag->attributes) {
        if (name == "width" || name == "height" || name == "viewBox") continue;
        out += " " + name + "=\"" + value + "\"";
    }
    out += " width=\"" + number(g.width) + "\" height=\"" + number(bandHeight) + "\" viewBox=\"" + number(g.viewX) +
           " " + number(g.viewY + bandTop * unitsPerView) + " " + number(g.viewWidth) + " " +
           number(bandHeight * unitsPerView) + "\">";
    out.append(svg, tag->end, std::string::npos);
    return out;
}

RasterPtr loadSized(const std::string& svg, int width, int height) {
    // The stream reads the string's own memory, so svg must outlive the load. The loader does not
    // close the stream, hence the explicit close.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    RasterPtr s{IMG_LoadSizedSVG_RW(rw, width, height)};
    SDL_RWclose(rw);
    return s;
}

struct Band {
    std::size_t job = 0;
    int top = 0, rows = 0;  ///< rows = 0: the whole picture in one piece
    float scale = 1;
    [[nodiscard]] long pixels(const std::vector<SvgRasterJob>& jobs) const {
        return static_cast<long>(jobs[job].result ? jobs[job].result->w : 1) * rows;
    }
};

/// Rows [first, first + rows) of `band` to rows from `top` of `into`.
void copyRows(const SDL_Surface& band, int first, int rows, SDL_Surface& into, int top) {
    // Clamped to both surfaces, so a part that comes out smaller than asked is not read past its
    // end. The 4 bytes per pixel hold because rasterizeAll converts parts to the target's format
    // first.
    rows = std::min({rows, band.h - first, into.h - top});
    const auto bytes = static_cast<std::size_t>(std::min(band.w, into.w)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(static_cast<Uint8*>(into.pixels) + static_cast<std::ptrdiff_t>(top + y) * into.pitch,
                    static_cast<const Uint8*>(band.pixels) + static_cast<std::ptrdiff_t>(first + y) * band.pitch,
                    bytes);
}

}  // namespace

void RasterDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

std::optional<SvgGeometry> readSvgGeometry(const std::string& svg) {
    const std::optional<RootTag> tag = findRootTag(svg);
    if (!tag) return std::nullopt;
    SvgGeometry g;
    const auto& a = tag->attributes;
    const bool hasViewBox = a.contains("viewBox") && parseViewBox(a.at("viewBox"), g);
    std::optional<float> w = a.contains("width") ? pixelLength(a.at("width")) : std::nullopt;
    std::optional<float> h = a.contains("height") ? pixelLength(a.at("height")) : std::nullopt;
    const bool plainSizes = (!a.contains("width") || w) && (!a.contains("height") || h);
    // The rasteriser takes a missing size from the view box.
    if (!a.contains("width") && hasViewBox) w = g.viewWidth;
    if (!a.contains("height") && hasViewBox) h = g.viewHeight;
    // The negated comparisons also refuse NaN, which strtof can return.
    if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
    g.width = *w;
    g.height = *h;
    const float sx = g.width / g.viewWidth, sy = g.height / g.viewHeight;
    // hasViewBox is tested first, as the two scales mean nothing without a view box. They must
    // agree because with unequal scales the picture is fitted and centred, and a band would no
    // longer be a plain vertical slice.
    g.bandable = hasViewBox && plainSizes && !a.contains("preserveAspectRatio") &&
                 std::fabs(sx - sy) <= 1e-5f * std::max(sx, sy) && percentOnlyInOffsets(svg);
    return g;
}

// Width wins when both sides are given. For a 64 x 50 picture at width 100 the scale is 1.5625 and
// the height 78.125, so the raster is 100 x 79. Band targets are allocated from this, so it has to
// match what the rasteriser produces.
RasterSize rasterSizeFor(const SvgGeometry& g, int width, int height) {
    // As SDL2_image does it, in single precision: the scale from the side asked for, then
    // both sides rounded up.
    const float scale = width > 0 ? static_cast<float>(width) / g.width : static_cast<float>(height) / g.height;
    return {static_cast<int>(std::ceil(g.width * scale)), static_cast<int>(std::ceil(g.height * scale))};
}

RasterPtr rasterizeWhole(const std::string& svg, int width, int height) { return loadSized(svg, width, height); }

void rasterizeAll(std::vector<SvgRasterJob>& jobs, unsigned threads, int bandRows) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<Band> bands;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        SvgRasterJob& job = jobs[j];
        job.result.reset();
        const RasterSize size = rasterSizeFor(job.geometry, job.width, job.height);
        const long pixels = static_cast<long>(size.width) * size.height;
        // Without a given bandRows a picture is cut only when it fills at least two minimum bands;
        // a positive bandRows forces the cut at that height.
        const bool split = job.geometry.bandable && size.height > 1 && (bandRows > 0 || pixels >= 2 * kMinBandPixels);
        if (!split) {
            bands.push_back({j, 0, 0, 1});
            continue;
        }
        job.result.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ABGR8888));
        // No bands are queued in this case, so workers can rely on a banded job having a surface,
        // and the null result tells the caller it failed.
        if (!job.result) continue;
        int rows = bandRows;
        if (rows <= 0) {
            // Enough bands for every thread, none smaller than the minimum.
            const long count = std::clamp<long>(pixels / kMinBandPixels, 1, 2L * threads);
            // Rounded up so the bands cover the full height. At 1024 x 1024 with 8 threads, count
            // is 10 and rows is 103: nine bands of 103 and a last one of 97.
            rows = static_cast<int>((size.height + count - 1) / count);
        }
        const float scale = job.width > 0 ? static_cast<float>(job.width) / job.geometry.width
                                          : static_cast<float>(job.height) / job.geometry.height;
        for (int top = 0; top < size.height; top += rows) bands.push_back({j, top, std::min(rows, size.height - top), scale});
    }
    // The largest pieces first, so no thread is left with a big one at the end.
    std::stable_sort(bands.begin(), bands.end(), [&](const Band& x, const Band& y) {
        // A whole picture has no surface yet and may have one side given as 0, so its larger
        // requested side squared serves as the estimate.
        auto weight = [&](const Band& b) {
            return b.rows > 0 ? b.pixels(jobs) : static_cast<long>(std::max(jobs[b.job].width, jobs[b.job].height)) *
                                                     std::max(jobs[b.job].width, jobs[b.job].height);
        };
        return weight(x) > weight(y);
    });
    std::vector<std::atomic<bool>> failed(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands out each index once; a thread stops when its index is past the end.
        for (std::size_t i; (i = next.fetch_add(1)) < bands.size();) {
            const Band& b = bands[i];
            SvgRasterJob& job = jobs[b.job];
            if (b.rows == 0) {
                job.result = loadSized(*job.svg, job.width, job.height);
                continue;
            }
            // The rasteriser gives each fully transparent pixel the colour of its opaque
            // neighbours (so that filtering shows no dark fringe), but never from the row
            // above the second: rasterise two rows more above and one below, keep the middle.
            const int from = std::max(0, b.top - 2);
            const int to = std::min(job.result->h, b.top + b.rows + 1);
            RasterPtr part = loadSized(bandDocument(*job.svg, job.geometry, b.scale, from, to - from),
                                       job.result->w, to - from);
            if (part && part->format->format != SDL_PIXELFORMAT_ABGR8888)
                part.reset(SDL_ConvertSurfaceFormat(part.get(), SDL_PIXELFORMAT_ABGR8888, 0));
            if (!part) {
                // The surface is not freed here, because other threads may still be copying their
                // bands into it.
                failed[b.job] = true;
                continue;
            }
            copyRows(*part, b.top - from, b.rows, *job.result, b.top);
        }
    };
    // The calling thread works too, so one fewer is started. With no bands, subtracting 1 would
    // wrap the unsigned count to a huge number.
    const auto helpers = std::min<std::size_t>(threads, bands.size()) - (bands.empty() ? 0 : 1);
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // After the join no thread touches the surfaces, so a picture lacking even one band can be
    // dropped whole.
    for (std::size_t j = 0; j < jobs.size(); ++j)
        if (failed[j]) jobs[j].result.reset();
}

}  // namespace bv
