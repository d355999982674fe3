/*
 * Decodes the text, breaks it into lines, places each character and draws the glyphs. Breaking and
 * placing work in pixels of the scaled font, while results handed to callers are divided by the
 * scale into canvas units. A version number, raised when the text changes, tells both the decoded
 * characters and the cached layout when they are stale. Drawing and the character and line queries
 * share that cache; the preferred sizes measure afresh and leave it alone.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// Column and Row rely on TextAnchor listing its values row by row, three to a row: MiddleRight is
// 5, so column 2 and row 1. Reordering the enum would break alignment.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    ++version_;
}

Font* Text::FontAt(float scale) const {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    // Size 24 at scale 1.5 asks for a 36 pixel font; the minimum of 1 covers tiny scales.
    return UiSystem::Get().Fonts().Get(fontStyle, std::max(1, pixels));
}

const std::u32string& Text::Codepoints() {
    // decoded_ starts at a value version_ does not start with, so text given to the constructor is
    // decoded on first use.
    if (decoded_ != version_) {
        codepoints_ = DecodeUtf8(text_);
        decoded_ = version_;
    }
    return codepoints_;
}

// With 10 pixel characters, no kerning and maxWidth 35, "ab cd" overflows at c and gives {0, 2, 3}
// and {3, 5, 5}. Successive lines meet at next, so together they cover every character. Empty text
// still yields one empty line.
void Text::Break(Font& font, float maxWidth, std::vector<Line>& out) {
    out.clear();
    const std::u32string& s = Codepoints();
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (true) {
        const std::size_t paragraphEnd = std::min(s.find(U'\n', i), n);
        // Lines of one paragraph; a wrapped line gives up its last space.
        do {
            const std::size_t begin = i;
            std::size_t lastSpace = std::u32string::npos;
            float x = 0.0f;
            char32_t prev = 0;
            bool broke = false;
            while (i < paragraphEnd) {
                const char32_t ch = s[i];
                const float adv = static_cast<float>(font.Advance(ch) + font.Kerning(prev, ch));
                // A space never starts a wrap, so it may hang past the edge. Requiring i > begin
                // puts at least one character on each line; without it, a character wider than
                // maxWidth would loop forever.
                if (maxWidth > 0.0f && ch != U' ' && x + adv > maxWidth && i > begin) {
                    if (lastSpace != std::u32string::npos) {
                        out.push_back({begin, lastSpace, lastSpace + 1});
                        i = lastSpace + 1;
                    } else {
                        out.push_back({begin, i, i});
                    }
                    broke = true;
                    break;
                }
                if (ch == U' ') lastSpace = i;
                x += adv;
                prev = ch;
                ++i;
            }
            if (!broke) out.push_back({begin, paragraphEnd, std::min(paragraphEnd + 1, n)});
        } while (i < paragraphEnd);
        // The line break closing the paragraph belongs to its last line.
        if (out.back().next == paragraphEnd && paragraphEnd < n) out.back().next = paragraphEnd + 1;
        if (paragraphEnd >= n) break;
        i = paragraphEnd + 1;
        // "a\n" gives {0, 1, 2} and then {2, 2, 2}.
        if (i == n) {  // a text ending in a line break has an empty last line
            out.push_back({n, n, n});
            break;
        }
    }
}

// Reads codepoints_ directly, so Break or Codepoints must have run for the current text first.
float Text::LineWidth(Font& font, const Line& line) const {
    std::size_t end = line.end;
    while (end > line.begin && codepoints_[end - 1] == U' ') --end;  // trailing spaces do not count
    float w = 0.0f;
    char32_t prev = 0;
    for (std::size_t i = line.begin; i < end; ++i) {
        w += static_cast<float>(font.Advance(codepoints_[i]) + font.Kerning(prev, codepoints_[i]));
        prev = codepoints_[i];
    }
    return w;
}

float Text::LineHeight(const Font& font) const {
    return static_cast<float>(font.LineSkip()) * lineSpacing;
}

void Text::Placement(Rect& rect, float& scale) const {
    const RectTransform* rt = GetRectTransform();
    const std::optional<UiNode> node = rt ? rt->Node() : std::nullopt;
    // Without a node the text gets an empty rectangle at scale 1, which later turns wrapping off
    // and keeps the divisions by scale valid.
    rect = node ? node->rect : Rect{};
    scale = node ? node->canvasScale : 1.0f;
}

void Text::Relayout(const Rect& rect, float scale) {
    // Everything the layout reads must be in this key; a new setting left out of it would not
    // trigger a new layout.
    const Key key{version_, fontSize, fontStyle, alignment, wrap, lineSpacing, rect, scale};
    if (key == key_) return;
    key_ = key;
    ++layouts_;
    glyphs_.clear();
    chars_.clear();
    lines_.clear();
    Font* font = FontAt(scale);
    const std::u32string& s = Codepoints();
    if (!font) return;
    const float widthPx = rect.w * scale;
    const float heightPx = rect.h * scale;
    Break(*font, wrap && widthPx > 0.0f ? widthPx : 0.0f, breaks_);
    const float lineH = LineHeight(*font);
    const float total = lineH * static_cast<float>(breaks_.size());
    const int row = Row(alignment);
    // A middle row with height 100 and two 30 pixel lines starts at 20. Text taller than the
    // rectangle gets a negative top and sticks out on both sides. Rounding keeps the start on a
    // whole pixel.
    const float top = std::round(row == 0 ? 0.0f : row == 1 ? (heightPx - total) * 0.5f : heightPx - total);
    chars_.reserve(s.size());
    for (std::size_t l = 0; l < breaks_.size(); ++l) {
        const Line& line = breaks_[l];
        const float y = top + lineH * static_cast<float>(l);
        const float lw = LineWidth(*font, line);
        const int col = Column(alignment);
        float x = std::round(col == 0 ? 0.0f : col == 1 ? (widthPx - lw) * 0.5f : widthPx - lw);
        lines_.push_back({static_cast<int>(line.begin), rect.y + rect.h - y / scale, lineH / scale});
        char32_t prev = 0;
        // Runs to next rather than end, so that chars_ has one entry per code point and its
        // indices match the text. The space or line break after the line gets a zero advance and
        // no glyph.
        for (std::size_t i = line.begin; i < line.next; ++i) {
            const char32_t ch = s[i];
            const bool drawn = i < line.end;
            if (drawn) x += static_cast<float>(font->Kerning(prev, ch));
            const float adv = drawn ? static_cast<float>(font->Advance(ch)) : 0.0f;
            if (drawn) glyphs_.push_back({ch, x, y});
            // Pixels count down from the top edge while local units go up, hence the subtraction.
            chars_.push_back({{rect.x + x / scale, rect.y + rect.h - y / scale}, adv / scale});
            x += adv;
            prev = ch;
        }
    }
}

float Text::PreferredWidth() {
    Rect rect;
    float scale = 1.0f;
    Placement(rect, scale);
    Font* font = FontAt(scale);
    if (!font) return 0.0f;
    // A local list is used so that breaks_, which belongs to the cached layout, is untouched.
    std::vector<Line> lines;
    Break(*font, 0.0f, lines);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, LineWidth(*font, l));
    return widest / scale;
}

float Text::PreferredHeightAt(float width) {
    Rect rect;
    float scale = 1.0f;
    Placement(rect, scale);
    Font* font = FontAt(scale);
    if (!font) return 0.0f;
    std::vector<Line> lines;
    Break(*font, wrap && width > 0.0f ? width * scale : 0.0f, lines);
    // Three 30 pixel lines at scale 1.5 give 60 canvas units.
    return LineHeight(*font) * static_cast<float>(lines.size()) / scale;
}

float Text::PreferredHeight() {
    Rect rect;
    float scale = 1.0f;
    Placement(rect, scale);
    return PreferredHeightAt(rect.w);
}

const std::vector<TextCharInfo>& Text::Characters() {
    Rect rect;
    float scale = 1.0f;
    Placement(rect, scale);
    Relayout(rect, scale);
    return chars_;
}

const std::vector<TextLineInfo>& Text::Lines() {
    Rect rect;
    float scale = 1.0f;
    Placement(rect, scale);
    Relayout(rect, scale);
    return lines_;
}

std::uint64_t Text::LookDigest() const {
    Digest d;
    // The text enters through its version, so setting another text and then the first one again
    // still changes the digest.
    d.Add(version_).Add(fontSize).Add(static_cast<int>(fontStyle)).Add(static_cast<int>(alignment));
    d.Add(wrap).Add(lineSpacing);
    return d.Value();
}

void Text::Draw(UiDraw& draw, const UiNode& node, Color c) {
    // Uses the node being drawn, so a changed rectangle or scale is laid out before its glyphs are
    // read.
    Relayout(node.rect, node.canvasScale);
    Font* font = FontAt(node.canvasScale);
    SDL_Renderer* renderer = draw.Renderer();
    if (!font || !renderer || glyphs_.empty()) return;
    const float scale = node.canvasScale;
    const Rect& r = node.rect;
    // Unscaled, unturned text lands on whole pixels so that it stays sharp.
    const Affine2& m = node.toScreen;
    // True only when the transform adds no scaling beyond the canvas scale; flipped axes are
    // accepted because signs are ignored.
    const bool snap = m.AxisAligned() && std::fabs(std::fabs(m.a) - scale) < 1e-4f &&
                      std::fabs(std::fabs(m.d) - scale) < 1e-4f;
    constexpr float kPage = static_cast<float>(Font::kPageSize);
    SDL_Texture* batch = nullptr;
    for (const Glyph& gl : glyphs_) {
        const GlyphImage& g = font->Glyph(gl.ch, *renderer);
        if (!g.texture) continue;
        const float x0 = r.x + (gl.x + static_cast<float>(g.offsetX)) / scale;
        const float y0 = r.y + r.h - (gl.y + static_cast<float>(g.offsetY)) / scale;
        const float w = static_cast<float>(g.rect.w) / scale;
        const float h = static_cast<float>(g.rect.h) / scale;
        if (UiDraw::Upright(node)) {
            // A copy; unscaled, glyph pixels land on screen pixels one to one so the text stays sharp.
            const Vec2 p = m.Apply({x0, y0});
            // Snapping uses the glyph's own pixel size. Otherwise the size follows the transform,
            // and m.d is negated because local y points up and screen y down.
            const SDL_FRect dst = snap ? SDL_FRect{std::round(p.x), std::round(p.y),
                                                   static_cast<float>(g.rect.w), static_cast<float>(g.rect.h)}
                                       : SDL_FRect{p.x, p.y, w * m.a, -h * m.d};
            draw.Copy(g.texture, g.rect, dst, c);
            continue;
        }
        // A flush draws with one texture, so the queued triangles must go out before glyphs from
        // another one are added.
        if (batch && g.texture != batch) draw.Flush(batch);
        batch = g.texture;
        const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0 + w, y0}), m.Apply({x0 + w, y0 - h}),
                                 m.Apply({x0, y0 - h})};
        const float u0 = static_cast<float>(g.rect.x) / kPage;
        const float v0 = static_cast<float>(g.rect.y) / kPage;
        const float u1 = static_cast<float>(g.rect.x + g.rect.w) / kPage;
        const float v1 = static_cast<float>(g.rect.y + g.rect.h) / kPage;
        // The corners run from the top left around the quad, and the two triangles share the
        // diagonal from a to d.
        const int a = draw.Vertex(corners[0], c, {u0, v0});
        const int b = draw.Vertex(corners[1], c, {u1, v0});
        const int d = draw.Vertex(corners[2], c, {u1, v1});
        const int e = draw.Vertex(corners[3], c, {u0, v1});
        draw.Triangle(a, b, d);
        draw.Triangle(a, d, e);
    }
    // Sends the last batch; it stays null when all glyphs were copied or had no texture.
    if (batch) draw.Flush(batch);
}

}  // namespace engine
