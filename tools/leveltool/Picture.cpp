/*
 * Renders a level into an off-screen surface and saves that as a PNG. Picture refuses a level
 * without ground, lets a Drawer measure the level once, sizes a Canvas from those measurements and
 * has the Drawer paint on it. The level is cut into rows stacked down the image: Draw sets row_
 * and runs the layer methods from back to front, and the object layers walk their list in the
 * level and skip whatever lies outside the current row. World positions become pixels through Px
 * and Py, which depend on row_ and on the measured range, so neither means anything before both
 * are set.
 */
#include "tools/leveltool/Picture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "race/level/ConstructionTemplates.hpp"
#include "race/level/LevelProps.hpp"
#include "race/level/LevelRules.hpp"

namespace leveltool {
namespace {

using xmlClassTemplate::enItem;
using xmlClassTemplate::LevelData::LevelNode;

constexpr float kRowWidth = 400.0f;  // world units per row
constexpr float kScale = 5.0f;       // pixels per world unit
constexpr int kMargin = 24;
// Height in pixels of the strip above the first row, where the title goes.
constexpr int kHeader = 40;

struct Rgb {
    Uint8 r, g, b;
};

/// Sky, ground body and surface of each location (as the art draws them).
struct Look {
    Rgb skyTop, skyBottom, body, surface;
};
// Entry 0 belongs to location 1, so a location number has to be lowered by one before it is used
// as an index.
constexpr std::array<Look, 5> kLooks = {{
    {{95, 180, 240}, {205, 238, 255}, {155, 106, 60}, {108, 192, 74}},
    {{242, 154, 74}, {255, 224, 163}, {217, 137, 63}, {242, 207, 122}},
    {{127, 176, 224}, {232, 244, 255}, {123, 139, 166}, {255, 255, 255}},
    {{59, 31, 63}, {200, 85, 61}, {74, 58, 68}, {107, 86, 96}},
    {{20, 26, 58}, {60, 74, 134}, {90, 95, 107}, {140, 147, 158}},
}};

// Owns the surface, the software renderer that draws into it and the font. Coordinates here are
// plain pixels with y pointing down; the change from world units is made in Drawer.
class Canvas {
public:
    Canvas(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The renderer is made only when the surface exists, so a non-null renderer_ vouches for
        // both and is all that Ok has to test.
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        if (font_) TTF_CloseFont(font_);
        // The renderer draws into the surface's memory, so it has to go before the surface is
        // freed.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The three raw pointers are released in the destructor, and a copy would release them a
    // second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* R() const { return renderer_; }

    void Colour(Rgb c, Uint8 a = 255) { SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a); }
    void Fill(float x, float y, float w, float h, Rgb c) {
        Colour(c);
        const SDL_FRect r{x, y, w, h};
        SDL_RenderFillRectF(renderer_, &r);
    }
    void Frame(float x, float y, float w, float h, Rgb c) {
        Colour(c);
        const SDL_FRect r{x, y, w, h};
        SDL_RenderDrawRectF(renderer_, &r);
    }
    // Thickness is built from one-pixel lines shifted in y and centred on the given line: a thick
    // of 4 gives offsets of -1.5, -0.5, 0.5 and 1.5.
    void Line(float x0, float y0, float x1, float y1, Rgb c, int thick = 1) {
        Colour(c);
        for (int i = 0; i < thick; ++i) {
            const float o = static_cast<float>(i) - static_cast<float>(thick - 1) * 0.5f;
            SDL_RenderDrawLineF(renderer_, x0, y0 + o, x1, y1 + o);
        }
    }
    void Triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Rgb colour) {
        // SDL_RenderGeometry takes its colour from the vertices, so this method does not go
        // through Colour as the other shapes do.
        const SDL_Color col{colour.r, colour.g, colour.b, 255};
        const SDL_Vertex v[3] = {{a, col, {0, 0}}, {b, col, {0, 0}}, {c, col, {0, 0}}};
        SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
    }
    // A fan of 14 triangles around the centre, which is round enough for the few pixels these
    // discs cover.
    void Disc(float cx, float cy, float r, Rgb c) {
        constexpr int kSides = 14;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
            const float a1 = 2.0f * 3.14159265f * static_cast<float>(i + 1) / kSides;
            Triangle({cx, cy}, {cx + r * std::cos(a0), cy + r * std::sin(a0)},
                     {cx + r * std::cos(a1), cy + r * std::sin(a1)}, c);
        }
    }
    void Text(const std::string& text, int x, int y, Rgb c, int size = 20) {
        // The font is opened at the first text and kept until the canvas is destroyed. TTF_Init
        // has to have been called by then, as nothing here does it.
        if (!font_) {
            for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
                if ((font_ = TTF_OpenFont(f, size))) break;
            }
        }
        // Without a font the labels are left out and the picture is still drawn and saved.
        if (!font_) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), {c.r, c.g, c.b, 255});
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        const SDL_Rect dst{x, y, s->w, s->h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    bool Save(const std::filesystem::path& png) {
        // SDL may hold drawing commands back in a batch; presenting flushes them, so the surface
        // has its final pixels before it is written.
        SDL_RenderPresent(renderer_);
        return IMG_SavePNG(surface_, png.c_str()) == 0;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
};

// Blends each channel from a at t = 0 to b at t = 1, rounding to nearest: 155 and 30 at 0.5 give
// 92.5, stored as 93. Keep t within 0 and 1, or a channel can leave the range of a Uint8.
Rgb Mix(Rgb a, Rgb b, float t) {
    const auto m = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb PickupColour(enItem type) {
    switch (type) {
        case enItem::Rubin:
            return {224, 36, 94};
        case enItem::Health:
            return {255, 255, 255};
        case enItem::Nitro:
            return {47, 160, 224};
        case enItem::Rocket:
            return {60, 60, 70};
        case enItem::Flip:
            return {126, 211, 127};
        case enItem::Ticket:
            return {255, 207, 58};
        default:
            return {140, 90, 216};
    }
}

// Keeps a reference to the level, which must outlive it. The measurements from the constructor
// stay fixed while drawing; row_ is the one member that changes.
class Drawer {
public:
    Drawer(const LevelNode& level, int location)
        : level_(level), look_(kLooks[std::clamp(location, 1, 5) - 1]) {
        // front() and back() need at least one ground segment, which Picture checks before it
        // builds a Drawer. The first and last segments set the horizontal extent, so the list is
        // taken to run from left to right.
        const auto& g = level.l_ground;
        x0_ = g.front().position.x;
        x1_ = g.back().EndX();
        yLo_ = 1e9f;
        yHi_ = -1e9f;
        // Samples the surface every 2 units for its lowest and highest point. Places where
        // GroundHeight reports no ground are left out of the range.
        for (float x = x0_; x <= x1_; x += 2.0f) {
            float y = 0.0f;
            if (level_rules::GroundHeight(level, x, y)) {
                yLo_ = std::min(yLo_, y);
                yHi_ = std::max(yHi_, y);
            }
        }
        // Tall constructions raise the top of the range, so they don't run out of their row into
        // the one above.
        for (const auto& c : level.l_construction) {
            if (const auto* info = construction_templates::Find(c.name.value_or(""))) {
                yHi_ = std::max(yHi_, c.position.y + info->height);
            }
        }
        // Room below the surface for the ground body and above it for scenery and labels: 12 units
        // are 60 pixels, 18 units are 90.
        yLo_ -= 12.0f;
        yHi_ += 18.0f;
        // A started row counts as a whole one: a level 1000 units long needs 2.5 rows and gets 3.
        rows_ = static_cast<int>(std::ceil((x1_ - x0_) / kRowWidth));
        rowHeight_ = static_cast<int>((yHi_ - yLo_) * kScale);
    }

    int Width() const { return static_cast<int>(kRowWidth * kScale) + 2 * kMargin; }
    // One margin follows each row and one more closes the image. With 3 rows of 300 pixels this is
    // 40 + 3 * 324 + 24 = 1036.
    int Height() const { return kHeader + rows_ * (rowHeight_ + kMargin) + kMargin; }

    void Draw(Canvas& c, const std::string& title) {
        c.Fill(0, 0, static_cast<float>(Width()), static_cast<float>(Height()), {40, 34, 51});
        c.Text(title, kMargin, 8, {255, 255, 255});
        for (int row = 0; row < rows_; ++row) {
            // Top, RowX0, InRow, Px and Py all read row_, so it must be set before any layer is
            // drawn.
            row_ = row;
            Sky(c);
            // Non-solid scenery goes before the ground, which then covers whatever reaches below
            // the surface; solid statics come after it and stay in full view.
            Statics(c, false);
            GroundBand(c);
            Statics(c, true);
            Constructions(c);
            Props(c);
            Dynamics(c);
            Pickups(c);
            Enemies(c);
            Marks(c);
            // The frame comes after the layers so that they cannot paint over the row's border.
            c.Frame(static_cast<float>(kMargin), Top(), kRowWidth * kScale, static_cast<float>(rowHeight_),
                    {0, 0, 0});
            char label[32];
            std::snprintf(label, sizeof label, "x %d", static_cast<int>(RowX0()));
            c.Text(label, kMargin + 6, static_cast<int>(Top()) + 4, {40, 34, 51}, 14);
        }
    }

private:
    float RowX0() const { return x0_ + static_cast<float>(row_) * kRowWidth; }
    float Top() const { return static_cast<float>(kHeader + row_ * (rowHeight_ + kMargin)); }
    // The right edge is excluded, so an object exactly on the seam of two rows is drawn once, in
    // the later one. Only the anchor point counts: a wide object is drawn whole in its anchor's
    // row, even past the border.
    bool InRow(float x) const { return x >= RowX0() && x < RowX0() + kRowWidth; }
    // With x0_ at 0, x = 500 falls in row 1, which starts at 400, and lands on pixel 24 + 100 * 5
    // = 524.
    float Px(float x) const { return static_cast<float>(kMargin) + (x - RowX0()) * kScale; }
    // World y points up and image y points down, so the distance is taken from the top of the
    // range: with yHi_ at 60, a height of 20 lies 200 pixels below Top.
    float Py(float y) const { return Top() + (yHi_ - y) * kScale; }
    float Ground(float x) const {
        // Preset to the bottom of the drawn range, which is the height returned wherever
        // GroundHeight leaves y untouched.
        float y = yLo_;
        level_rules::GroundHeight(level_, x, y);
        return y;
    }

    void Sky(Canvas& c) {
        // Bands of 4 pixels, with the mix running from skyTop at the row's top towards skyBottom
        // at its foot.
        for (int i = 0; i < rowHeight_; i += 4) {
            const Rgb col =
                Mix(look_.skyTop, look_.skyBottom, static_cast<float>(i) / static_cast<float>(rowHeight_));
            c.Fill(static_cast<float>(kMargin), Top() + static_cast<float>(i), kRowWidth * kScale, 4.0f, col);
        }
    }

    void GroundBand(Canvas& c) {
        const float bottom = Top() + static_cast<float>(rowHeight_);
        // A negative prevX means there is no earlier point yet. Real pixel positions start at
        // kMargin, so they can't be mistaken for it.
        float prevX = -1.0f, prevY = 0.0f;
        // One step per world unit, 5 pixels wide. The end is included so that the last strip
        // reaches the row's right border.
        for (float x = RowX0(); x <= RowX0() + kRowWidth; x += 1.0f) {
            if (x < x0_ || x > x1_) continue;
            const float px = Px(x);
            // Image y grows downwards, so min keeps the surface from dropping below the row's
            // lower edge.
            const float py = std::min(Py(Ground(x)), bottom);
            if (prevX >= 0.0f) {
                // The two triangles make up the four-sided strip between the previous point and
                // this one, down to the row's bottom. The surface lines follow them, or the body
                // would cover the lines.
                c.Triangle({prevX, prevY}, {px, py}, {px, bottom}, look_.body);
                c.Triangle({prevX, prevY}, {px, bottom}, {prevX, bottom}, look_.body);
                c.Line(prevX, prevY, px, py, look_.surface, 4);
                c.Line(prevX, prevY - 2, px, py - 2, {43, 34, 51}, 1);
            }
            prevX = px;
            prevY = py;
        }
        // Segment joins, as ticks under the surface.
        for (const auto& g : level_.l_ground) {
            if (!InRow(g.position.x)) continue;
            c.Line(Px(g.position.x), Py(g.position.y) + 3, Px(g.position.x), Py(g.position.y) + 9,
                   {43, 34, 51}, 2);
        }
    }

    void Statics(Canvas& c, bool solids) {
        for (const auto& s : level_.l_static) {
            if (!InRow(s.position.x)) continue;
            const bool solid = s.type == xmlClassTemplate::ObjectType::StaticObject;
            if (solid != solids) continue;
            const float px = Px(s.position.x);
            const float py = Py(s.position.y);
            // Both markers have fixed pixel sizes and stand on the object's position, whatever its
            // sprite: a grey wedge for solids, a stalk with a round top for the rest.
            if (solid) {
                c.Triangle({px - 8, py}, {px, py - 9}, {px + 8, py}, {150, 150, 150});
            } else {
                const Rgb shade = Mix(look_.body, {30, 30, 30}, 0.5f);
                c.Fill(px - 1.5f, py - 22, 3, 22, shade);
                c.Disc(px, py - 24, 6, Mix(shade, look_.surface, 0.4f));
            }
        }
    }

    void Constructions(Canvas& c) {
        for (const auto& k : level_.l_construction) {
            const auto* info = construction_templates::Find(k.name.value_or(""));
            if (!info || !InRow(k.position.x)) continue;
            // A centred construction is placed by its middle and its length is half its width:
            // position 100 with length 10 covers 90 to 110. The others start at their position and
            // run right for the full length.
            const float left = info->footing == construction_templates::Footing::Centred
                                   ? k.position.x - info->length
                                   : k.position.x;
            const float width = info->footing == construction_templates::Footing::Centred
                                    ? 2.0f * info->length
                                    : info->length;
            const Rgb wood{200, 148, 90};
            // A span is a thin strip at its own height, a flat one a wedge rising to the right up
            // to its height, and the rest a box with a thick top edge.
            if (info->footing == construction_templates::Footing::Span) {
                c.Fill(Px(left), Py(k.position.y), width * kScale, 4, wood);
            } else if (info->footing == construction_templates::Footing::Flat) {
                c.Triangle({Px(left), Py(k.position.y)}, {Px(left + width), Py(k.position.y + info->height)},
                           {Px(left + width), Py(k.position.y)}, wood);
            } else {
                c.Frame(Px(left), Py(k.position.y + info->height), width * kScale, info->height * kScale,
                        wood);
                c.Fill(Px(left), Py(k.position.y + info->height), width * kScale, 4, wood);
            }
            c.Text(std::string(info->name), static_cast<int>(Px(left)),
                   static_cast<int>(Py(k.position.y + info->height)) - 18, {43, 34, 51}, 12);
        }
    }

    /// Turrets as a dark bunker with its barrel pointing back, cages as barred boxes, death markers
    /// as a red zone on their chasm's floor.
    void Props(Canvas& c) {
        for (const auto& k : level_.l_construction) {
            // Constructions and props share one list but are looked up in different tables, this
            // one by template path. An entry that a table doesn't know is passed over by that
            // method.
            const auto* prop = level_props::Find(k.TemplatePath());
            if (!prop || !InRow(k.position.x)) continue;
            // A prop is centred on its x and stands on its y: a width of 6 at x = 50 covers 47 to
            // 53.
            const float left = Px(k.position.x - 0.5f * prop->width);
            const float top = Py(k.position.y + prop->height);
            const float w = prop->width * kScale;
            const float h = prop->height * kScale;
            if (prop->footing == level_props::Footing::Pit) {
                for (float x = 0.0f; x < w; x += 8.0f) {
                    // Stripes of 5 pixels every 8, with the last one cut at the zone's edge: a
                    // zone 27 pixels wide has its last stripe at 24, 3 pixels wide.
                    c.Fill(left + x, top + h - 6.0f, std::min(5.0f, w - x), 6.0f, {200, 30, 40});
                }
                c.Frame(left, top, w, h, {200, 30, 40});
            } else if (prop->name == "Turret") {
                c.Fill(left, top, w, h, {70, 74, 86});
                c.Fill(left - 10.0f, top + 2.0f, 12.0f, 4.0f, {70, 74, 86});
                c.Frame(left, top, w, h, {43, 34, 51});
            } else {
                c.Frame(left, top, w, h, {255, 207, 58});
                for (float x = 4.0f; x < w; x += 6.0f)
                    c.Line(left + x, top, left + x, top + h, {90, 70, 40}, 1);
            }
            c.Text(std::string(prop->name), static_cast<int>(left), static_cast<int>(top) - 16, {43, 34, 51},
                   11);
        }
    }

    void Dynamics(Canvas& c) {
        for (const auto& d : level_.l_dynamic) {
            if (!InRow(d.position.x) || !d.collider) continue;
            // The second vertex carries the size: the radius in x for a circle, the full width and
            // height for a box, both centred on the position. With fewer than two vertices nothing
            // is drawn.
            const auto& v = d.collider->vertices;
            // Grey marks the objects with 60 health or more, brown the weaker ones.
            const Rgb col = d.health >= 60 ? Rgb{110, 110, 120} : Rgb{176, 122, 68};
            if (d.collider->colliderType == std::string(xmlClassTemplate::Collider::kCircle) &&
                v.size() > 1) {
                c.Disc(Px(d.position.x), Py(d.position.y), v[1].x * kScale, col);
            } else if (v.size() > 1) {
                const float w = v[1].x * kScale, h = v[1].y * kScale;
                c.Fill(Px(d.position.x) - w / 2, Py(d.position.y) - h / 2, w, h, col);
                c.Frame(Px(d.position.x) - w / 2, Py(d.position.y) - h / 2, w, h, {43, 34, 51});
            }
        }
    }

    void Pickups(Canvas& c) {
        for (const auto& p : level_.l_colletible) {
            if (!InRow(p.position.x)) continue;
            // Rubies are smaller than other pickups, and one worth more than 1 gets a larger dot.
            // The dark disc drawn first is a pixel larger and shows as an outline.
            const float r = p.type == enItem::Rubin ? (p.amount > 1 ? 3.5f : 2.2f) : 4.0f;
            c.Disc(Px(p.position.x), Py(p.position.y), r + 1.0f, {43, 34, 51});
            c.Disc(Px(p.position.x), Py(p.position.y), r, PickupColour(p.type));
        }
    }

    void Enemies(Canvas& c) {
        for (const auto& e : level_.l_ai) {
            if (!InRow(e.position.x)) continue;
            const float px = Px(e.position.x), py = Py(e.position.y);
            // Size grows with the type up to 3, from 8.5 pixels for type 1 to 11.5 for type 3.
            // Types from 4 up share the largest size and a darker red.
            const float s = e.type >= 4 ? 14.0f : 7.0f + 1.5f * static_cast<float>(e.type);
            const Rgb col = e.type >= 4 ? Rgb{140, 20, 40} : Rgb{233, 72, 72};
            // Waiting ahead, the snout points left; coming from behind, it points right.
            const float dir = e.isAhead ? 1.0f : -1.0f;
            c.Triangle({px - dir * s, py}, {px + dir * s, py - s * 0.7f}, {px + dir * s, py + s * 0.7f}, col);
            char t[4];
            std::snprintf(t, sizeof t, "%d", e.type);
            c.Text(t, static_cast<int>(px) - 4, static_cast<int>(py - s) - 18, {43, 34, 51}, 12);
        }
    }

    void Marks(Canvas& c) {
        const float sx = level_.startPosition.x;
        if (InRow(sx)) {
            c.Line(Px(sx), Py(level_.startPosition.y + 8), Px(sx), Py(Ground(sx)), {47, 160, 90}, 3);
            c.Fill(Px(sx), Py(level_.startPosition.y + 8), 18, 10, {47, 160, 90});
        }
        const float fx = level_.FinishPoint().x;
        if (InRow(fx)) {
            // Eight bands of 5 pixels make 40, the same as 8 units at kScale, so the post starts 8
            // units up and ends exactly on the ground.
            for (int i = 0; i < 8; ++i) {
                c.Fill(Px(fx) - 3, Py(Ground(fx) + 8) + static_cast<float>(i) * 5, 6, 5,
                       i % 2 ? Rgb{255, 255, 255} : Rgb{20, 20, 20});
            }
        }
    }

    const LevelNode& level_;
    Look look_;
    float x0_ = 0.0f, x1_ = 0.0f, yLo_ = 0.0f, yHi_ = 0.0f;
    int rows_ = 1;
    int rowHeight_ = 100;
    int row_ = 0;
};

}  // namespace

bool Picture(const LevelNode& level, int location, const std::string& title,
             const std::filesystem::path& png) {
    // Has to come before the Drawer, whose constructor reads the first and last ground segments.
    if (level.l_ground.empty()) {
        std::fprintf(stderr, "leveltool: %s has no ground to draw\n", title.c_str());
        return false;
    }
    Drawer drawer(level, location);
    Canvas canvas(drawer.Width(), drawer.Height());
    if (!canvas.Ok()) {
        std::fprintf(stderr, "leveltool: cannot draw: %s\n", SDL_GetError());
        return false;
    }
    drawer.Draw(canvas, title);
    if (!canvas.Save(png)) {
        std::fprintf(stderr, "leveltool: cannot write %s: %s\n", png.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace leveltool
