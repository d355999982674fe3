#pragma once
// A text widget in DejaVu Sans: size, colour, alignment, wrapping, preferred sizes and the place of
// every character. The layout is kept until something it depends on changes, and glyphs are
// rasterised once into the font's atlas.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// One character as laid out, in the text's local units (origin at its pivot, y up): the pen
/// position before it on the top edge of its line, and how far it moves the pen.
struct TextCharInfo {
    Vec2 cursor;
    float advance = 0.0f;
};

/// One laid-out line: its first character, its top edge (local units, y up) and its height.
struct TextLineInfo {
    int startChar = 0;
    float top = 0.0f;
    float height = 0.0f;
};

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string_view text, int size = 24) : fontSize(size), text_(text) {}

    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }

    /// Height of the em in canvas units.
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at the rectangle's width (at spaces, or inside a word too long for a line).
    bool wrap = true;
    /// Line height as a multiple of the font's.
    float lineSpacing = 1.0f;

    /// Width of the longest line without wrapping, in canvas units.
    float PreferredWidth();
    /// Height of all lines when wrapped at the rectangle's width.
    float PreferredHeight();
    /// Height of all lines when wrapped at `width` canvas units.
    float PreferredHeightAt(float width);
    /// The characters (one per code point, line breaks included) and lines as laid out now.
    const std::vector<TextCharInfo>& Characters();
    const std::vector<TextLineInfo>& Lines();
    /// Layouts computed so far: stays put while nothing changes.
    int LayoutCount() const { return layouts_; }

    void Draw(UiDraw& draw, const UiNode& node, Color finalColor) override;
    std::uint64_t LookDigest() const override;

private:
    struct Glyph {
        char32_t ch;
        float x;  // pen position in pixels from the rectangle's left edge
        float y;  // line top in pixels from the rectangle's top edge
    };
    struct Key {
        std::uint64_t version = ~0ull;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        float lineSpacing = 0.0f;
        Rect rect;
        float scale = 0.0f;
        bool operator==(const Key&) const = default;
    };
    /// One line: characters [begin, end) are drawn; [end, next) are the space or line break after it.
    struct Line {
        std::size_t begin;
        std::size_t end;
        std::size_t next;
    };
    Font* FontAt(float scale) const;
    const std::u32string& Codepoints();
    /// Breaks the text into lines at `maxWidth` pixels (0: never).
    void Break(Font& font, float maxWidth, std::vector<Line>& out);
    float LineWidth(Font& font, const Line& line) const;
    float LineHeight(const Font& font) const;
    /// Makes the cached layout current for this rectangle and scale.
    void Relayout(const Rect& rect, float scale);
    /// The rectangle and scale the text is laid out in now.
    void Placement(Rect& rect, float& scale) const;

    std::string text_;
    std::uint64_t version_ = 0;
    Key key_;
    std::vector<Line> breaks_;
    std::u32string codepoints_;
    std::uint64_t decoded_ = ~0ull;
    std::vector<Glyph> glyphs_;
    std::vector<TextCharInfo> chars_;
    std::vector<TextLineInfo> lines_;
    int layouts_ = 0;
};

}  // namespace engine
