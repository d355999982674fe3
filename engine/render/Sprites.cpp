/*
 * Turns folders of SVG files into sprites and draws them with SDL. Finding a sprite loads its
 * collection's headers; pixels are made later, when Require sees that the present picture is
 * missing, too coarse or cut where a whole one is needed, and Rasterise then puts a new one on an
 * atlas page. Prepare must have set the renderer before a picture can be made, and it works
 * through what Want has queued. Drawing goes through Require too, except for flat sprites, which
 * DrawSprite can paint straight from their rectangles.
 */
#include "engine/render/Sprites.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {
namespace {

/// Transparent pixels around each picture on its page, so linear filtering takes in no neighbour.
constexpr int kPadding = 1;
/// Sprites are drawn on a screen of this many lines at canvas scale 1.
constexpr float kReferenceHeight = 720.0f;
/// Pictures are made at scales of whole eighth-octaves: a sprite drawn at slightly changing sizes
/// is not rasterised again each time, and is at most a tenth larger than it is shown.
constexpr float kStepsPerOctave = 8.0f;
constexpr float kSmallestScale = 1.0f / 64.0f;
/// A picture drawn larger than it was made for is made again at least this much finer (two steps).
constexpr float kGrowth = 1.189207f;
/// A band of one colour is cut off a picture when it is at least this many rows and this share of it:
/// smaller ones would cost a fill each time for little.
constexpr int kBandRows = 32;
// A picture 200 rows high needs a band of 50 rows; one 100 rows high needs 32, since a quarter of
// it is below kBandRows.
constexpr float kBandShare = 0.25f;
/// Rows of a band left on the picture: the fill overlaps them, so no seam shows where they meet.
constexpr int kBandOverlap = 2;

Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

/// Reads up to `n` numbers from an attribute ("0 0 64 32", "64px", "1, 2").
int ParseNumbers(const char* text, float* out, int n) {
    int count = 0;
    const char* p = text;
    while (*p && count < n) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // No number starts here, so one character is stepped over; in "1, 2" this passes the
        // comma. Without it the loop would not move on.
        if (end == p) {
            ++p;
            continue;
        }
        out[count++] = v;
        p = end;
        while (*p && (std::isalpha(static_cast<unsigned char>(*p)) || *p == '%')) ++p;
    }
    return count;
}

/// A plain number attribute ("12", "12.5"); nothing for units, percentages or junk.
std::optional<float> PlainNumber(const pugi::xml_attribute& a) {
    const char* text = a.value();
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    // The whole text must be used up, so "12px" is refused at the p. strtof also reads "inf" and
    // "nan", which the last test turns away.
    if (end == text || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// "#rgb" or "#rrggbb"; nothing for any other paint (names, gradients, none).
std::optional<Color> HexColour(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 4 && text.size() != 7)) return std::nullopt;
    unsigned value = 0;
    for (const char ch : text.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        value =
            value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(ch))
                                                   ? ch - '0'
                                                   : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
    }
    unsigned r = 0, g = 0, b = 0;
    if (text.size() == 4) {
        // Multiplying by 17 doubles a hex digit: "#f80" gives 255, 136 and 0, the same as
        // "#ff8800".
        r = ((value >> 8) & 0xf) * 17;
        g = ((value >> 4) & 0xf) * 17;
        b = (value & 0xf) * 17;
    } else {
        r = (value >> 16) & 0xff;
        g = (value >> 8) & 0xff;
        b = value & 0xff;
    }
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f};
}

/// The rectangles of a document that holds nothing but opaque, plainly filled, unturned rectangles in
/// a view box from the origin; empty otherwise.
std::vector<SpriteFill> PlainFills(const pugi::xml_node& svg) {
    std::vector<SpriteFill> fills;
    for (const pugi::xml_attribute& a : svg.attributes()) {
        const std::string_view name = a.name();
        // Each of these can change how or where the rectangles appear, which DrawFills does not
        // model, so the document is left to the SVG rasteriser.
        if (name == "transform" || name == "style" || name == "opacity" || name == "preserveAspectRatio")
            return {};
    }
    float box[4] = {0, 0, 0, 0};
    if (ParseNumbers(svg.attribute("viewBox").value(), box, 4) == 4 && (box[0] != 0.0f || box[1] != 0.0f))
        return {};
    for (const pugi::xml_node& child : svg.children()) {
        if (child.type() == pugi::node_comment) continue;
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "rect") != 0) return {};
        SpriteFill f;
        for (const pugi::xml_attribute& a : child.attributes()) {
            const std::string_view name = a.name();
            if (name == "fill") {
                const auto c = HexColour(a.value());
                if (!c) return {};
                f.color = *c;
                continue;
            }
            // An attribute other than fill has to be a plain number before its name is even looked
            // at, so an id such as "sky" also makes the document a picture.
            const auto v = PlainNumber(a);
            if (!v) return {};
            if (name == "x") {
                f.rect.x = *v;
            } else if (name == "y") {
                f.rect.y = *v;
            } else if (name == "width") {
                f.rect.w = *v;
            } else if (name == "height") {
                f.rect.h = *v;
            } else {
                return {};  // corners, strokes, opacity: a picture
            }
        }
        // A rectangle without its own fill is black in SVG; keep to plain, declared paint.
        if (!child.attribute("fill") || f.rect.w <= 0.0f || f.rect.h <= 0.0f) return {};
        fills.push_back(f);
    }
    return fills;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The scale of whole eighth-octaves at or above `scale`.
float Quantise(float scale) {
    if (!(scale > kSmallestScale)) return kSmallestScale;
    // 1.05 is 0.56 steps above 1 and goes up to one step, about 1.09. The small subtraction keeps
    // a scale that is already a step from being pushed to the next by rounding noise.
    return std::exp2(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f) / kStepsPerOctave);
}

// The tint is state on the texture, which sprites of one page share, so it has to be set before
// each draw.
void ApplyTint(SDL_Texture* tex, Color tint) {
    SDL_SetTextureColorMod(tex, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(tex, Channel(tint.a));
}

/// Screen pixels per SVG unit a sprite is shown at over `dst`.
float DrawnScale(const Sprite& s, float w, float h) {
    // The more demanding axis decides: a 64 by 32 sprite drawn at 128 by 96 needs scale 3, not 2.
    const float sx = s.svgSize.x > 0.0f ? std::fabs(w) / s.svgSize.x : 0.0f;
    const float sy = s.svgSize.y > 0.0f ? std::fabs(h) / s.svgSize.y : 0.0f;
    return std::max(sx, sy);
}

/// Draws a flat sprite's rectangles over `dst`, mirrored as asked; opaque ones without blending.
void DrawFills(SDL_Renderer& r, const Sprite& s, const SDL_FRect& dst, Color tint, bool flipX, bool flipY) {
    // One batch of triangles for every rectangle: a sky of eight bands is one draw call.
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    vertices.clear();
    indices.clear();
    const float kx = dst.w / s.svgSize.x;
    const float ky = dst.h / s.svgSize.y;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(&r, &w, &h);
    for (const SpriteFill& f : s.fills) {
        const float x = flipX ? s.svgSize.x - f.rect.x - f.rect.w : f.rect.x;
        const float y = flipY ? s.svgSize.y - f.rect.y - f.rect.h : f.rect.y;
        // Clipped to the screen, so that no triangle reaches far beyond it.
        const float x0 = std::max(dst.x + x * kx, 0.0f);
        const float y0 = std::max(dst.y + y * ky, 0.0f);
        const float x1 = std::min(dst.x + (x + f.rect.w) * kx, static_cast<float>(w));
        const float y1 = std::min(dst.y + (y + f.rect.h) * ky, static_cast<float>(h));
        if (x1 <= x0 || y1 <= y0) continue;
        // Alpha is fixed at 255 because PlainFills takes opaque colours and DrawSprite comes here
        // with a tint of full alpha.
        const SDL_Color c{Channel(f.color.r * tint.r), Channel(f.color.g * tint.g),
                          Channel(f.color.b * tint.b), 255};
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{x0, y0}, c, {0.0f, 0.0f}});
        vertices.push_back({{x1, y0}, c, {0.0f, 0.0f}});
        vertices.push_back({{x1, y1}, c, {0.0f, 0.0f}});
        vertices.push_back({{x0, y1}, c, {0.0f, 0.0f}});
        for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    }
    if (indices.empty()) return;
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(&r, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
    DrawStats::Triangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()), false);
}

/// What of an RGBA32 picture is kept: the rows and columns between its transparent margins, less
/// big bands of one opaque colour at its top and bottom.
struct Cut {
    int left = 0;
    int top = 0;
    int right = 0;       // exclusive
    int bottom = 0;      // exclusive
    int topBand = 0;     // rows of the top band (from `top`), 0 for none
    int bottomBand = 0;  // rows of the bottom band (up from `bottom`)
    Uint32 topColour = 0;
    Uint32 bottomColour = 0;
};

// Trims rows first, so that the column scan covers only the rows left, and looks for bands last,
// within what remains. Expects 32-bit RGBA pixels.
Cut CutPicture(const SDL_Surface& s) {
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
    };
    constexpr Uint32 kAlpha = 0xff000000u;  // RGBA32 on a little-endian machine: alpha is the top byte
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "RGBA32 alpha is read as the top byte");
    const auto rowEmpty = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            if (pixel(x, y) & kAlpha) return false;
        }
        return true;
    };
    const auto colEmpty = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            if (pixel(x, y) & kAlpha) return false;
        }
        return true;
    };
    Cut c{0, 0, s.w, s.h};
    while (c.top < c.bottom && rowEmpty(c.top, 0, s.w)) ++c.top;
    while (c.bottom > c.top && rowEmpty(c.bottom - 1, 0, s.w)) --c.bottom;
    // An empty result would give a picture of no size. One pixel keeps the later steps ordinary,
    // and the sprite still gets a texture, so it is not made again on every draw.
    if (c.top == c.bottom) return {0, 0, 1, 1};  // nothing drawn: one transparent pixel
    while (c.left < c.right && colEmpty(c.left, c.top, c.bottom)) ++c.left;
    while (c.right > c.left && colEmpty(c.right - 1, c.top, c.bottom)) --c.right;
    // A row of one opaque colour, and the colour.
    const auto flatRow = [&](int y, Uint32& colour) {
        colour = pixel(c.left, y);
        if ((colour & kAlpha) != kAlpha) return false;
        for (int x = c.left; x < c.right; ++x) {
            if (pixel(x, y) != colour) return false;
        }
        return true;
    };
    // A row of one colour, opaque or not.
    const auto evenRow = [&](int y, Uint32& colour) {
        colour = pixel(c.left, y);
        for (int x = c.left; x < c.right; ++x) {
            if (pixel(x, y) != colour) return false;
        }
        return true;
    };
    const int height = c.bottom - c.top;
    const auto band = [&](int from, int step, Uint32& colour) {
        // The picture's edge may end inside a row, which is then its band's colour, see-through.
        int fringe = 0;
        Uint32 edge = 0;
        while (fringe < 2 && evenRow(from + fringe * step, edge) && (edge & kAlpha) != kAlpha) ++fringe;
        Uint32 first = 0;
        if (!flatRow(from + fringe * step, first)) return 0;
        if (fringe > 0 && (edge & ~kAlpha) != (first & ~kAlpha)) return 0;
        int rows = fringe;
        Uint32 next = 0;
        for (int y = from + fringe * step; y >= c.top && y < c.bottom && flatRow(y, next) && next == first;
             y += step)
            ++rows;
        colour = first;
        return rows >= kBandRows && static_cast<float>(rows) >= kBandShare * static_cast<float>(height) ? rows
                                                                                                        : 0;
    };
    // Whole-width bands only: a band of the picture's full width covers its columns exactly.
    if (c.left == 0 && c.right == s.w) {
        // The bottom band walks up from the last row, the top band down from the first. When they
        // nearly meet, the top one is dropped so that picture rows remain: two halves of a 100-row
        // picture give 50 and 50, and the bottom 50 stays.
        c.bottomBand = band(c.bottom - 1, -1, c.bottomColour);
        c.topBand = band(c.top, 1, c.topColour);
        if (c.topBand + c.bottomBand + 2 * kBandOverlap >= height) c.topBand = 0;
    }
    return c;
}

/// True when every pixel of `area` of an RGBA32 picture is opaque.
bool Opaque(const SDL_Surface& s, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            if ((row[x] >> 24) != 0xff) return false;
        }
    }
    return true;
}

// Red is in the lowest byte: 0xff0080ff gives red 1, green 128/255 and blue 0. Alpha is taken as
// 1, since flatRow accepts opaque colours alone.
Color Unpack(Uint32 rgba) {
    return {static_cast<float>(rgba & 0xff) / 255.0f, static_cast<float>((rgba >> 8) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xff) / 255.0f, 1.0f};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// The part `n` (normalised from the sprite's top left) of `dst`, where a mirrored sprite shows it.
SDL_FRect PartOf(const SDL_FRect& dst, const SDL_FRect& n, bool flipX, bool flipY) {
    // A strip covering the left quarter (x 0, w 0.25) starts at 0.75 when mirrored.
    const float x = flipX ? 1.0f - n.x - n.w : n.x;
    const float y = flipY ? 1.0f - n.y - n.h : n.y;
    return {dst.x + x * dst.w, dst.y + y * dst.h, n.w * dst.w, n.h * dst.h};
}

/// Fills a band's rectangle, turned `angle` degrees clockwise about the screen point `pivot`.
void DrawBand(SDL_Renderer& r, const SDL_FRect& d, Color c, double angle, SDL_FPoint pivot) {
    const bool opaque = c.a >= 1.0f;
    if (angle == 0.0) {
        FillRect(r, d, c);
        return;
    }
    SDL_SetRenderDrawBlendMode(&r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    {
        const double rad = angle * 3.14159265358979323846 / 180.0;
        const auto cs = static_cast<float>(std::cos(rad));
        const auto sn = static_cast<float>(std::sin(rad));
        const SDL_Color colour{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        const auto turned = [&](float x, float y) {
            // With y running down, this turns clockwise like SDL: a point 10 to the right of the
            // pivot lands 10 below it at 90 degrees.
            const float dx = x - pivot.x;
            const float dy = y - pivot.y;
            return SDL_Vertex{
                {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs}, colour, {0.0f, 0.0f}};
        };
        const SDL_Vertex v[4] = {turned(d.x, d.y), turned(d.x + d.w, d.y), turned(d.x + d.w, d.y + d.h),
                                 turned(d.x, d.y + d.h)};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(&r, nullptr, v, 4, kQuad, 6);
        DrawStats::Triangles(v, 4, kQuad, 6, !opaque);
    }
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
}

}  // namespace

// Names must match exactly. The collection owns each sprite through a pointer, so the address
// returned stays good when more are added to it.
Sprite* SpriteCollection::Find(std::string_view spriteName) const {
    for (const auto& s : sprites) {
        if (s->name == spriteName) return s.get();
    }
    return nullptr;
}

// Registers a collection per subfolder by name alone; Load reads the files when one is first asked
// for. A missing root leaves the library empty, and lookups then fail as for unknown names.
SpriteLibrary::SpriteLibrary(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        Debug::LogWarning("No sprite folder at " + root_.string());
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        if (!entry.is_directory()) continue;
        SpriteCollection col;
        col.name = entry.path().filename().string();
        collections_.emplace(col.name, std::move(col));
    }
}

SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::Get() {
    return RenderPipeline::Get().Sprites();
}

SpriteCollection& SpriteLibrary::Load(SpriteCollection& col) {
    if (col.loaded) return col;
    // Set before the scan, so a folder that is empty or cannot be read is not scanned again on the
    // next lookup.
    col.loaded = true;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / col.name, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the sprites the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (auto s = LoadSprite(file, col.name)) col.sprites.push_back(std::move(s));
    }
    return col;
}

// Reads the size, the data- attributes and any plain rectangles, and makes no pixels. Rasterise
// opens the file again through s->file when a picture is needed.
std::unique_ptr<Sprite> SpriteLibrary::LoadSprite(const std::filesystem::path& file,
                                                  const std::string& collection) {
    const auto text = ReadFile(file);
    pugi::xml_document doc;
    if (!text || !doc.load_string(text->c_str())) {
        Debug::LogError("Error loading sprite " + file.string());
        return nullptr;
    }
    const pugi::xml_node svg = doc.child("svg");
    float box[4] = {0, 0, 0, 0};
    float size[2] = {0, 0};
    // A full view box wins over width and height, since it sets the units the shapes are drawn in.
    // "0 0 64 32" gives 64 by 32.
    if (ParseNumbers(svg.attribute("viewBox").value(), box, 4) == 4) {
        size[0] = box[2];
        size[1] = box[3];
    } else {
        ParseNumbers(svg.attribute("width").value(), &size[0], 1);
        ParseNumbers(svg.attribute("height").value(), &size[1], 1);
    }
    // A null node answers with empty attributes in pugixml, so a document without an svg root can
    // be tested this late.
    if (!svg || size[0] <= 0.0f || size[1] <= 0.0f) {
        Debug::LogError("Error loading sprite " + file.string() + ": no size");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->collection = collection;
    s->name = file.stem().string();
    s->file = file;
    s->svgSize = {size[0], size[1]};
    float ppu = 100.0f;
    if (ParseNumbers(svg.attribute("data-ppu").value(), &ppu, 1) == 1 && ppu > 0.0f) s->pixelsPerUnit = ppu;
    // Left unset, as it is read only when both numbers were found; one number alone keeps the
    // sprite's default. The border below needs all four in the same way.
    float pivot[2];
    if (ParseNumbers(svg.attribute("data-pivot").value(), pivot, 2) == 2) s->pivot = {pivot[0], pivot[1]};
    float border[4];
    if (ParseNumbers(svg.attribute("data-border").value(), border, 4) == 4) {
        s->border = {border[0], border[1], border[2], border[3]};
    }
    s->fills = PlainFills(svg);
    return s;
}

// Loads the collection on the first request. A failed name is remembered in missing_, so a sprite
// asked for each frame is logged once.
Sprite* SpriteLibrary::Find(std::string_view collection, std::string_view name) {
    if (const auto it = collections_.find(collection); it != collections_.end()) {
        if (Sprite* s = Load(it->second).Find(name)) return s;
    }
    std::string key = std::string(collection) + "/" + std::string(name);
    if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) {
        Debug::LogError("Sprite " + key + " not found");
        missing_.push_back(std::move(key));
    }
    return nullptr;
}

const SpriteCollection* SpriteLibrary::Collection(std::string_view name) {
    const auto it = collections_.find(name);
    return it == collections_.end() ? nullptr : &Load(it->second);
}

std::vector<std::string> SpriteLibrary::CollectionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, col] : collections_) names.push_back(name);
    return names;
}

// Ignores zero, negative and NaN values. The pictures are dropped by the next Prepare, not here,
// so textures already in use for this frame are left alone.
void SpriteLibrary::SetQuality(float quality) {
    if (quality > 0.0f && quality != quality_) {
        quality_ = quality;
        qualityChanged_ = true;
    }
}

std::size_t SpriteLibrary::AtlasBytes() const {
    std::size_t bytes = 0;
    for (const auto* pages : {&shared_, &own_}) {
        for (const Page& p : *pages)
            bytes += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
    }
    return bytes;
}

// Starts over when the renderer, the screen height or the quality has changed, then works off part
// of the queue. Pictures dropped here are not queued again; they come back when next drawn or
// asked for.
void SpriteLibrary::Prepare(SDL_Renderer& renderer, int screenHeight) {
    if (renderer_ != &renderer || screenHeight_ != screenHeight || qualityChanged_) {
        // Destroying a renderer takes its textures with it in SDL, so pages of a previous one are
        // forgotten without being destroyed.
        if (renderer_ == &renderer) {
            for (const auto* pages : {&shared_, &own_}) {
                for (const Page& p : *pages) SDL_DestroyTexture(p.texture);
            }
        }
        // Has to come before renderer_ is set, as it clears it.
        ForgetTextures();
        renderer_ = &renderer;
        screenHeight_ = std::max(screenHeight, 1);
        qualityChanged_ = false;
    }
    // A share of the queue per frame; what is drawn before its turn is rasterised when drawn.
    const float screenScale = static_cast<float>(screenHeight_) / kReferenceHeight;
    // Counted in picture pixels. The loop tests it before each sprite, so one large picture may
    // overrun it but the queue still moves on.
    std::int64_t budget = kPixelsPerFrame;
    std::size_t done = 0;
    while (done < queue_.size() && budget > 0) {
        const Queued q = queue_[done++];
        Sprite& s = *q.sprite;
        const float scale = q.scaleAt720 * screenScale;
        // Costs no budget: the sprite cannot be made, or a draw has already made a picture that is
        // fine enough, and whole where that is required.
        if (s.broken || (s.texture && scale <= s.servesScale && (q.mayCut || s.whole))) continue;
        if (Require(s, scale, q.mayCut))
            budget -= std::max<std::int64_t>(1, std::int64_t{s.rect.w} * s.rect.h);
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(done));
}

// Destroys nothing: while the renderer lives, its pages must be destroyed first, as Prepare does.
// With renderer_ null, Require makes no pictures until Prepare sets one.
void SpriteLibrary::ForgetTextures() {
    packer_.Clear();
    shared_.clear();
    own_.clear();
    renderer_ = nullptr;
    DropPictures();
}

// Clears what ties a sprite to a page, since the pages are gone. `broken` stays set, so a sprite
// that failed is not tried again.
void SpriteLibrary::DropPictures() {
    for (auto& [name, col] : collections_) {
        for (auto& s : col.sprites) {
            s->texture = nullptr;
            s->rect = {};
            s->picture = {0.0f, 0.0f, 1.0f, 1.0f};
            s->topBand = {};
            s->bottomBand = {};
            s->whole = true;
            s->opaque = false;
            s->textureSize = {};
            s->rasterScale = 0.0f;
            s->servesScale = 0.0f;
        }
    }
}

// Makes sure the sprite has a picture fine enough for the given scale. With `mayCut` false the
// caller needs the full image, so a picture with margins or bands cut off does not do. False means
// there is nothing usable to draw.
bool SpriteLibrary::Require(Sprite& s, float pixelsPerSvgUnit, bool mayCut, float usualScale) {
    const bool sharp = s.texture && pixelsPerSvgUnit <= s.servesScale;
    if (sharp && (mayCut || s.whole)) return true;
    // Nothing new can be made, so an older picture of the right kind is accepted even if it is too
    // coarse.
    if (s.broken || !renderer_) return s.texture != nullptr && (mayCut || s.whole);
    // At quality 1, a sprite made at scale 1 and now wanted at 1.02 quantises to about 1.09, and
    // the growth step lifts that to about 1.19. usualScale lets a caller have the picture made
    // finer than this draw needs.
    float scale = Quantise(std::max(pixelsPerSvgUnit, usualScale) * quality_);
    // Finer in big steps, so a sprite that grows on screen is not made again every frame; a cut
    // picture made whole keeps its fineness.
    if (s.texture) scale = std::max(scale, sharp ? s.rasterScale * quality_ : s.rasterScale * kGrowth);
    if (!Rasterise(s, scale, mayCut)) return s.texture != nullptr && (mayCut || s.whole);
    return true;
}

// Reads the SVG, renders it, cuts it, copies it with padding onto a page, and changes the sprite's
// picture fields last, so a failure leaves the old picture in place. A finer picture takes a new
// box; the old one stays occupied until the pages are cleared.
bool SpriteLibrary::Rasterise(Sprite& s, float scale, bool mayCut) {
    const std::string label = s.collection + "/" + s.name;
    // A side of 64 at scale 1.09 is 69.8 and becomes 70, while 64.0004 stays 64.
    int w = std::max(1, static_cast<int>(std::ceil(s.svgSize.x * scale - 1e-3f)));
    int h = std::max(1, static_cast<int>(std::ceil(s.svgSize.y * scale - 1e-3f)));
    bool capped = false;
    if (w > kLargestSide || h > kLargestSide) {
        const float shrink = static_cast<float>(kLargestSide) / static_cast<float>(std::max(w, h));
        w = std::clamp(static_cast<int>(static_cast<float>(w) * shrink), 1, kLargestSide);
        h = std::clamp(static_cast<int>(static_cast<float>(h) * shrink), 1, kLargestSide);
        capped = true;
        Debug::LogWarning("Sprite " + label + " is too big for an atlas; shrunk");
    }
    const auto text = ReadFile(s.file);
    // The stream reads `text` in place and does not copy it, so the string has to outlive the load
    // below.
    SDL_RWops* rw = text ? SDL_RWFromConstMem(text->data(), static_cast<int>(text->size())) : nullptr;
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    // The rasteriser gives RGBA already; another format is converted (a second picture, briefly).
    SDL_Surface* rgba = raw;
    if (raw && raw->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    // Catches an unreadable file, an SVG that does not load and a failed conversion alike. Marking
    // the sprite broken stops a new attempt, and a new log line, on each draw.
    if (!rgba) {
        Debug::LogError("Error loading sprite " + label + ": " + SDL_GetError());
        s.broken = true;
        return false;
    }
    const Cut cut = mayCut ? CutPicture(*rgba) : Cut{0, 0, rgba->w, rgba->h};
    // The picture keeps a few rows of each band, which the band's fill then covers.
    const int top = cut.top + std::max(0, cut.topBand - kBandOverlap);
    // A bottom band of 50 rows leaves out the last 48 and keeps 2; without a band the max gives 0
    // and nothing is left out.
    const int bottom = cut.bottom - std::max(0, cut.bottomBand - kBandOverlap);
    const int pw = cut.right - cut.left;
    const int ph = bottom - top;
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormat(0, pw + 2 * kPadding, ph + 2 * kPadding, 32, SDL_PIXELFORMAT_RGBA32);
    if (padded) {
        SDL_FillRect(padded, nullptr, 0);
        // Copies alpha as it is; blending would mix the picture with the cleared surface.
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        SDL_Rect from{cut.left, top, pw, ph};
        SDL_Rect at{kPadding, kPadding, pw, ph};
        SDL_BlitSurface(rgba, &from, padded, &at);
    }
    const float fullW = static_cast<float>(rgba->w);
    const float fullH = static_cast<float>(rgba->h);
    const bool opaque = Opaque(*rgba, {cut.left, top, pw, ph});
    bool centreOpaque = false;
    // DrawSpriteSliced measures its borders from the full image, so a cut picture gets no centre
    // test. Borders of 8 in a sprite 64 wide, made at scale 2, leave columns 16 to 112.
    if (s.border.Any() && pw == rgba->w && ph == rgba->h) {
        const float k = fullW / s.svgSize.x;
        const int l = static_cast<int>(std::lround(s.border.left * k));
        const int t = static_cast<int>(std::lround(s.border.top * k));
        const SDL_Rect middle{l, t, pw - l - static_cast<int>(std::lround(s.border.right * k)),
                              ph - t - static_cast<int>(std::lround(s.border.bottom * k))};
        centreOpaque = middle.w > 0 && middle.h > 0 && Opaque(*rgba, middle);
    }
    SDL_FreeSurface(rgba);
    SDL_Point at{};
    // The page pointer leads into a vector that grows with new pages, so it is used at once and
    // only its values are stored in the sprite.
    const Page* page = padded ? Place(padded->w, padded->h, at) : nullptr;
    if (!page) {
        Debug::LogError("Cannot make a sprite atlas for " + label + ": " + SDL_GetError());
        if (padded) SDL_FreeSurface(padded);
        s.broken = true;
        return false;
    }
    const SDL_Rect box{at.x, at.y, padded->w, padded->h};
    // The padding is uploaded with the picture, because a new page's pixels are undefined until
    // written.
    SDL_UpdateTexture(page->texture, &box, padded->pixels, padded->pitch);
    // The sprite's own pixels are on its page now.
    SDL_FreeSurface(padded);
    s.texture = page->texture;
    s.rect = {at.x + kPadding, at.y + kPadding, pw, ph};
    s.textureSize = {page->width, page->height};
    s.picture = {static_cast<float>(cut.left) / fullW, static_cast<float>(top) / fullH,
                 static_cast<float>(pw) / fullW, static_cast<float>(ph) / fullH};
    // With cut.top 0 and a band of 50 rows, the picture starts at row 48 and the fill ends before
    // row 49: row 48 is covered twice and row 49 comes from the picture.
    s.topBand = cut.topBand > 0
                    ? SpriteBand{static_cast<float>(cut.top) / fullH,
                                 static_cast<float>(cut.top + cut.topBand - 1) / fullH, Unpack(cut.topColour)}
                    : SpriteBand{};
    s.bottomBand = cut.bottomBand > 0
                       ? SpriteBand{static_cast<float>(cut.bottom - cut.bottomBand + 1) / fullH,
                                    static_cast<float>(cut.bottom) / fullH, Unpack(cut.bottomColour)}
                       : SpriteBand{};
    s.whole = pw == static_cast<int>(fullW) && ph == static_cast<int>(fullH);
    s.opaque = opaque;
    s.centreOpaque = centreOpaque;
    s.rasterScale = fullW / s.svgSize.x;
    // The coarser axis limits what the picture can serve. Quality is divided out because Require
    // multiplied it in: at quality 2 a picture made at scale 2 serves up to 1.
    const float served = std::min(s.rasterScale, fullH / s.svgSize.y) / quality_;
    // A capped picture cannot get any finer, so an infinite limit keeps Require from making it
    // again for a larger size.
    s.servesScale = capped ? std::numeric_limits<float>::infinity() : served;
    ++rasterCount_;
    return true;
}

// Finds room for a box and puts its corner in `at`; null when the texture cannot be created.
const SpriteLibrary::Page* SpriteLibrary::Place(int width, int height, SDL_Point& at) {
    const auto make = [&](std::vector<Page>& into, int w, int h) -> const Page* {
        SDL_Texture* tex =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        into.push_back({tex, w, h});
        return &into.back();
    };
    const auto place = packer_.Add(width, height);
    if (!place) {
        // Too big to share a page: one of its own, just its size.
        at = {0, 0};
        return make(own_, width, height);
    }
    at = {place->x, place->y};
    // The packer's page number is the index in shared_, which is why ForgetTextures clears both
    // together.
    if (place->page < static_cast<int>(shared_.size()))
        return &shared_[static_cast<std::size_t>(place->page)];
    // Pages are made as the first box lands on them; their pixels are written only box by box.
    return make(shared_, kPageSize, kPageSize);
}

// Queues sprites for Prepare, loading their collections but making no pixels. "ui/ok" names one
// sprite, "ui/btn*" those starting with "btn", and "ui/" or "ui" the whole collection.
void SpriteLibrary::Want(std::span<const SpriteNeed> needs) {
    for (const SpriteNeed& need : needs) {
        const std::size_t slash = need.path.find('/');
        const std::string_view path = need.path;
        const std::string_view colName = path.substr(0, slash);
        const auto queue = [&](Sprite& s) {
            if (s.Flat()) return;
            // A need of 200 pixels per world unit with a sprite of 100 pixels per unit gives scale
            // 2. Without a world scale it is 1, and the picture has to be whole.
            const float scale =
                need.worldPixelsPerUnit > 0.0f ? need.worldPixelsPerUnit / s.pixelsPerUnit : 1.0f;
            queue_.push_back({&s, scale, need.worldPixelsPerUnit > 0.0f});
        };
        const std::string_view name =
            slash == std::string::npos ? std::string_view{} : path.substr(slash + 1);
        const bool prefix = name.empty() || name.back() == '*';
        if (!prefix) {
            if (Sprite* s = Find(colName, name)) queue(*s);
            continue;
        }
        const auto it = collections_.find(colName);
        if (it == collections_.end()) {
            Debug::LogError("Sprite collection " + std::string(colName) + " not found");
            continue;
        }
        const std::string_view start = name.empty() ? name : name.substr(0, name.size() - 1);
        for (auto& s : Load(it->second).sprites) {
            if (s->name.starts_with(start)) queue(*s);
        }
    }
}

// Queued sprites count only while there is a display with a renderer that is drawing, so a queue
// left standing without one does not read as work in progress.
bool SpriteLibrary::Busy() const {
    const Display* d = Display::Current();
    return !queue_.empty() && d && d->Renderer() && d->Drawing();
}

void SpriteLibrary::SetSceneSprites(std::string scene, std::vector<SpriteNeed> needs) {
    sceneSprites_[std::move(scene)] = std::move(needs);
}

// Null for a scene with no list set, which differs from an empty list.
const std::vector<SpriteNeed>* SpriteLibrary::SceneSprites(std::string_view scene) const {
    const auto it = sceneSprites_.find(scene);
    return it == sceneSprites_.end() ? nullptr : &it->second;
}

Sprite* FindSprite(std::string_view collection, std::string_view name) {
    return SpriteLibrary::Get().Find(collection, name);
}

// Asks for an uncut picture, for callers that pick parts of the sprite by position; a cut one
// would shift them.
bool RequireSprite(Sprite& sprite, float pixelsPerSvgUnit, float usualScale) {
    return SpriteLibrary::Get().Require(sprite, pixelsPerSvgUnit, false, usualScale);
}

// Takes the cheapest way that fits: rectangles for an upright, opaque flat sprite, one copy for a
// whole picture, else a copy plus fills for the bands. Draws nothing when no picture can be had.
void DrawSprite(SDL_Renderer& r, Sprite& sprite, const SDL_FRect& dst, Color tint, bool flipX, bool flipY,
                double angle, const SDL_FPoint* center) {
    // DrawFills can neither turn nor blend, and overlapping rectangles would show through each
    // other when faded, so those cases use a picture.
    if (sprite.Flat() && angle == 0.0 && tint.a >= 1.0f) {
        DrawFills(r, sprite, dst, tint, flipX, flipY);
        return;
    }
    if (!SpriteLibrary::Get().Require(sprite, DrawnScale(sprite, dst.w, dst.h), true)) return;
    ApplyTint(sprite.texture, tint);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (sprite.whole) {
        DrawStats::Rect(dst, true, angle);
        if (angle == 0.0 && flip == 0) {
            SDL_RenderCopyF(&r, sprite.texture, &sprite.rect, &dst);
        } else {
            SDL_RenderCopyExF(&r, sprite.texture, &sprite.rect, &dst, angle, center,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // A cut picture: its part of dst, turned about the same point, then its bands as fills.
    const SDL_FPoint pivot = center ? *center : SDL_FPoint{dst.w * 0.5f, dst.h * 0.5f};
    const SDL_FRect pic = PartOf(dst, sprite.picture, flipX, flipY);
    // The pivot is counted from the rectangle's own corner: 50 down in dst is 10 down in a part
    // that starts 40 lower.
    const SDL_FPoint picPivot{pivot.x - (pic.x - dst.x), pivot.y - (pic.y - dst.y)};
    DrawStats::Rect(pic, true, angle);
    if (angle == 0.0 && flip == 0) {
        SDL_RenderCopyF(&r, sprite.texture, &sprite.rect, &pic);
    } else {
        SDL_RenderCopyExF(&r, sprite.texture, &sprite.rect, &pic, angle, &picPivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
    for (const SpriteBand* band : {&sprite.topBand, &sprite.bottomBand}) {
        if (band->Empty()) continue;
        const SDL_FRect part = PartOf(dst, {0.0f, band->top, 1.0f, band->bottom - band->top}, flipX, flipY);
        // DrawBand takes the pivot in screen coordinates, unlike SDL's copy, so dst's corner is
        // added.
        DrawBand(r, part, Multiply(band->color, tint), angle, {dst.x + pivot.x, dst.y + pivot.y});
    }
}

// Makes the same request as DrawSprite, so drawing at this size afterwards finds its picture
// ready. A failure is left for the draw to meet.
void PrepareSprite(Sprite& sprite, float width, float height) {
    if (!sprite.Flat()) SpriteLibrary::Get().Require(sprite, DrawnScale(sprite, width, height), true);
}

void DrawSpritePart(SDL_Renderer& r, Sprite& sprite, const SDL_FRect& uv, const SDL_FRect& dst, Color tint) {
    if (dst.w <= 0.0f || dst.h <= 0.0f || uv.w <= 0.0f || uv.h <= 0.0f) return;
    // The scale is that of the whole sprite: a quarter of its width shown over 50 pixels means 200
    // for all of it.
    if (!RequireSprite(sprite, DrawnScale(sprite, dst.w / uv.w, dst.h / uv.h))) return;
    const float rw = static_cast<float>(sprite.rect.w);
    const float rh = static_cast<float>(sprite.rect.h);
    // Rounding edges rather than widths lets neighbouring parts meet on the same pixel column,
    // with no gap or overlap.
    const int x0 = sprite.rect.x + static_cast<int>(std::lround(Clamp01(uv.x) * rw));
    const int y0 = sprite.rect.y + static_cast<int>(std::lround(Clamp01(uv.y) * rh));
    const int x1 = sprite.rect.x + static_cast<int>(std::lround(Clamp01(uv.x + uv.w) * rw));
    const int y1 = sprite.rect.y + static_cast<int>(std::lround(Clamp01(uv.y + uv.h) * rh));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    ApplyTint(sprite.texture, tint);
    DrawStats::Rect(dst, true);
    SDL_RenderCopyF(&r, sprite.texture, &src, &dst);
}

// Cuts the sprite into a 3 by 3 grid: corners keep their proportions, edges stretch along one axis
// and the middle along both.
void DrawSpriteSliced(SDL_Renderer& r, Sprite& sprite, const SDL_FRect& dst, Color tint, float borderScale) {
    if (!sprite.border.Any()) {
        DrawSprite(r, sprite, dst, tint);
        return;
    }
    // The borders are shown at borderScale; the middle stretches whatever its picture.
    if (!RequireSprite(sprite, borderScale)) return;
    const SpriteBorder& b = sprite.border;
    // Source columns and rows in atlas pixels.
    const float k = sprite.rasterScale;
    // With rect.x 101, rect.w 128, borders of 8 and rasterScale 2, the columns split at 101, 117,
    // 213 and 229.
    const int sx[4] = {sprite.rect.x, sprite.rect.x + static_cast<int>(std::lround(b.left * k)),
                       sprite.rect.x + sprite.rect.w - static_cast<int>(std::lround(b.right * k)),
                       sprite.rect.x + sprite.rect.w};
    const int sy[4] = {sprite.rect.y, sprite.rect.y + static_cast<int>(std::lround(b.top * k)),
                       sprite.rect.y + sprite.rect.h - static_cast<int>(std::lround(b.bottom * k)),
                       sprite.rect.y + sprite.rect.h};
    // Destination borders, shrunk evenly when the rectangle is smaller than both borders.
    float l = b.left * borderScale;
    float rr = b.right * borderScale;
    float t = b.top * borderScale;
    float bo = b.bottom * borderScale;
    // Borders of 20 and 20 over a width of 30 give 0.75: each shrinks to 15 and the middle column
    // vanishes. The smaller of both axes' factors is used for all four, so the corners keep their
    // shape.
    const float fitX = (l + rr) > dst.w && (l + rr) > 0.0f ? dst.w / (l + rr) : 1.0f;
    const float fitY = (t + bo) > dst.h && (t + bo) > 0.0f ? dst.h / (t + bo) : 1.0f;
    const float fit = std::min(fitX, fitY);
    l *= fit;
    rr *= fit;
    t *= fit;
    bo *= fit;
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - rr, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    ApplyTint(sprite.texture, tint);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || d.w <= 0.0f || d.h <= 0.0f) continue;
            // An opaque middle drawn with full alpha covers what is under it: no blending.
            const bool copy = row == 1 && col == 1 && sprite.centreOpaque && tint.a >= 1.0f;
            if (copy) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
            DrawStats::Rect(d, !copy);
            SDL_RenderCopyF(&r, sprite.texture, &src, &d);
            // Put back at once: the mode belongs to the texture, and other sprites on the page
            // need blending.
            if (copy) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        }
    }
}

void FillRect(SDL_Renderer& r, const SDL_FRect& rect, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    const bool opaque = color.a >= 1.0f;
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const float x1 = rect.x + rect.w;
    const float y1 = rect.y + rect.h;
    const SDL_Vertex v[4] = {{{rect.x, rect.y}, c, {0.0f, 0.0f}},
                             {{x1, rect.y}, c, {0.0f, 0.0f}},
                             {{x1, y1}, c, {0.0f, 0.0f}},
                             {{rect.x, y1}, c, {0.0f, 0.0f}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(&r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&r, nullptr, v, 4, kQuad, 6);
    // The draw mode belongs to the renderer and outlasts the call, so blending is left on, as
    // DrawFills and DrawBand leave it.
    SDL_SetRenderDrawBlendMode(&r, SDL_BLENDMODE_BLEND);
    DrawStats::Rect(rect, !opaque);
}

SDL_FPoint SpriteTexCoord(const Sprite& sprite, float u, float v) {
    if (sprite.textureSize.x <= 0 || sprite.textureSize.y <= 0) return {0.0f, 0.0f};
    return {(static_cast<float>(sprite.rect.x) + u * static_cast<float>(sprite.rect.w)) /
                static_cast<float>(sprite.textureSize.x),
            (static_cast<float>(sprite.rect.y) + v * static_cast<float>(sprite.rect.h)) /
                static_cast<float>(sprite.textureSize.y)};
}

}  // namespace engine
