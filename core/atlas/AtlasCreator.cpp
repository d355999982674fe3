/*
 * Places textures in a tree of free and taken rectangles first and touches pixels only afterwards.
 * CreateAtlas filters the input, inserts each texture into the current atlas's tree and opens a
 * new atlas when that tree has no room. Once the input is used up, Finish draws the placed
 * textures, lists their normalised rectangles and lets go of the sources. The tree outlives that
 * step, so a later call can go on filling the last atlas while its texture is still readable.
 * Saving and round cuts stand apart from the packing and share only the texture type with it.
 */
#include "core/atlas/AtlasCreator.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

using engine::Debug;

namespace {

/// The folder under the data folder that saved atlases go to.
constexpr const char* kSaveFolder = "Debug";

/// A name that stays a single file inside the save folder: no separators, no "..".
bool IsBareName(std::string_view name) {
    // The zero character is refused because the path later travels as a C string, which would end
    // there and lose the extension. The test for two dots also turns down names such as a..b.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::shared_ptr<AtlasCreator::Atlas> NewAtlas() {
    auto atlas = std::make_shared<AtlasCreator::Atlas>();
    atlas->texture = std::make_shared<RgbaTexture>("", AtlasCreator::AtlasSize, AtlasCreator::AtlasSize);
    // One free leaf covers the whole texture; the first insert either fills it or cuts it.
    atlas->root.rc = {0, 0, AtlasCreator::AtlasSize, AtlasCreator::AtlasSize};
    return atlas;
}

/// Why a texture can go into no atlas at all, or empty when it can.
std::string Unpackable(const RgbaTexture* texture) {
    if (!texture) return "Atlas: no texture given; skipped";
    if (!texture->IsReadable()) return "Atlas: texture " + texture->Name() + " is not readable; skipped";
    // A side equal to the limit passes: a 1024x1024 texture fills a fresh root exactly.
    // CreateAtlas relies on this check when it ignores the result of inserting into an empty
    // atlas.
    if (texture->Width() > AtlasCreator::AtlasSize || texture->Height() > AtlasCreator::AtlasSize) {
        return "Atlas: texture " + texture->Name() + " of " + std::to_string(texture->Width()) + "x" +
               std::to_string(texture->Height()) + " is larger than the atlas (" +
               std::to_string(AtlasCreator::AtlasSize) + "); skipped";
    }
    return {};
}

/// Copies the placed textures in, collects the descriptors, drops the references and hands the
/// pixels over; `last` keeps the atlas readable.
void Finish(AtlasCreator::Atlas& atlas, bool last) {
    // The order matters: Build reads the references that Clear drops, and SetPixel ignores writes
    // once Apply has made the atlas unreadable. In a continued atlas the textures of earlier calls
    // have no reference left, so only the new ones are drawn and the old pixels stay.
    atlas.root.Build(*atlas.texture);
    std::vector<const AtlasCreator::AtlasNode*> nodes;
    atlas.root.GetBounds(nodes);
    // The tree yields nodes by position; sorting by insertion number restores the order in which
    // the textures were placed.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const auto* a, const auto* b) { return a->sortIndex < b->sortIndex; });
    const float w = static_cast<float>(atlas.root.rc.width);
    const float h = static_cast<float>(atlas.root.rc.height);
    // Rebuilt from the whole tree, so a continued atlas lists each of its textures once.
    atlas.uvRects.clear();
    for (const auto* node : nodes) {
        const auto& rc = node->rc;
        // A 300x200 texture at (0, 0) in a 1024 atlas starts at 0.5/1024 and is 299/1024 wide, so
        // it ends at 299.5/1024, the centre of its last column.
        const engine::Rect uv{
            static_cast<float>(rc.x) / w + 0.5f / w, static_cast<float>(rc.y) / h + 0.5f / h,
            static_cast<float>(rc.width) / w - 1.0f / w, static_cast<float>(rc.height) / h - 1.0f / h};
        atlas.uvRects.push_back({node->name, uv, rc.width, rc.height});
    }
    atlas.root.Clear();
    atlas.texture->Apply(!last);
}

}  // namespace

// Inner nodes only pass the texture on, first child before second; a leaf takes it, refuses it or
// is cut. A leaf is cut only when the texture fits in it, so a refused texture leaves the tree as
// it was.
AtlasCreator::AtlasNode* AtlasCreator::AtlasNode::Insert(const std::shared_ptr<const RgbaTexture>& texture,
                                                         int insertionNumber) {
    if (!texture) return nullptr;
    if (!child.empty()) {
        if (AtlasNode* placed = child[0].Insert(texture, insertionNumber)) return placed;
        return child[1].Insert(texture, insertionNumber);
    }
    if (hasImage || !ImageFits(*texture, rc)) return nullptr;
    // Only an exact match is filled, so a taken rectangle has the size of its texture and Build
    // can copy without clipping or scaling.
    if (PerfectFit(*texture, rc)) {
        hasImage = true;
        imageRef = texture;
        name = texture->Name();
        sortIndex = insertionNumber;
        return this;
    }
    const int tw = texture->Width();
    const int th = texture->Height();
    const int dw = rc.width - tw;
    const int dh = rc.height - th;
    child.resize(2);
    // The cut goes across the dimension with more room left. A 300x200 texture in 1024x1024 leaves
    // 724 and 824, so the first cut makes a 1024x200 strip above a free 1024x824; the next one
    // splits the strip into 300x200 and a free 724x200.
    if (dw > dh) {
        child[0].rc = {rc.x, rc.y, tw, rc.height};
        child[1].rc = {rc.x + tw + kGap, rc.y, rc.width - tw - kGap, rc.height};
    } else {
        child[0].rc = {rc.x, rc.y, rc.width, th};
        child[1].rc = {rc.x, rc.y + th + kGap, rc.width, rc.height - th - kGap};
    }
    // The first child already matches the texture in one dimension, so at most one more cut
    // follows and this insert succeeds.
    return child[0].Insert(texture, insertionNumber);
}

// Names survive Clear, so textures placed by earlier calls on a continued atlas still count as
// present.
bool AtlasCreator::AtlasNode::Contains(std::string_view nodeName) const {
    if (name == nodeName) return true;
    return std::any_of(child.begin(), child.end(), [&](const AtlasNode& c) { return c.Contains(nodeName); });
}

bool AtlasCreator::AtlasNode::ImageFits(const RgbaTexture& texture, const RectInt& rect) {
    return rect.width >= texture.Width() && rect.height >= texture.Height();
}

bool AtlasCreator::AtlasNode::PerfectFit(const RgbaTexture& texture, const RectInt& rect) {
    return rect.width == texture.Width() && rect.height == texture.Height();
}

void AtlasCreator::AtlasNode::Build(RgbaTexture& atlas) const {
    for (const AtlasNode& c : child) c.Build(atlas);
    if (!imageRef) return;
    const std::vector<Color32>& pixels = imageRef->GetPixels();
    const int w = imageRef->Width();
    // Pixels lie row by row: with a width of 300, index 650 lands at column 50 of row 2. A texture
    // of width 0 has no pixels, so the division is never reached.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(w));
        const int y = static_cast<int>(i / static_cast<std::size_t>(w));
        atlas.SetPixel(rc.x + x, rc.y + y, pixels[i]);
    }
}

// The pointers lead into the tree itself and must not outlive it.
void AtlasCreator::AtlasNode::GetBounds(std::vector<const AtlasNode*>& nodes) const {
    if (hasImage) nodes.push_back(this);
    for (const AtlasNode& c : child) c.GetBounds(nodes);
}

void AtlasCreator::AtlasNode::GetNames(std::vector<std::string>& names) const {
    if (hasImage) names.push_back(name);
    for (const AtlasNode& c : child) c.GetNames(names);
}

// The flags have to stay set, or a later insert would take occupied space for free.
void AtlasCreator::AtlasNode::Clear() {
    imageRef.reset();
    for (AtlasNode& c : child) c.Clear();
}

std::vector<std::shared_ptr<AtlasCreator::Atlas>> AtlasCreator::CreateAtlas(
    std::string_view /*name*/, const std::vector<std::shared_ptr<RgbaTexture>>& textures,
    std::shared_ptr<Atlas> continued) {
    // SetPixel silently ignores an unreadable texture, so anything packed into such an atlas would
    // be listed but never drawn.
    if (continued && (!continued->texture || !continued->texture->IsReadable())) {
        Debug::LogError("Atlas: the atlas to continue is not readable; packing into new atlases");
        continued.reset();
    }
    std::vector<std::shared_ptr<Atlas>> result;
    std::shared_ptr<Atlas> current = std::move(continued);
    // Numbering goes on where the continued atlas stopped, so its new textures sort after the old
    // ones.
    int number = current ? current->root.sortIndex : 0;
    const auto close = [&] {
        current->root.sortIndex = number;
        result.push_back(std::move(current));
        current.reset();
    };
    for (const auto& texture : textures) {
        if (const std::string why = Unpackable(texture.get()); !why.empty()) {
            Debug::LogWarning(why);
            continue;
        }
        if (!current) {
            current = NewAtlas();
            number = 0;
        }
        // Repeats are recognised by name and only within the current atlas; a texture in an atlas
        // closed earlier is placed again.
        if (current->root.Contains(texture->Name())) continue;
        if (current->root.Insert(texture, number++)) continue;
        // A closed atlas is not tried again, even if a smaller texture further on would fit in it.
        close();
        current = NewAtlas();
        number = 0;
        // Nothing larger than an atlas gets here, so the empty one always takes it.
        current->root.Insert(texture, number++);
    }
    if (current) close();
    // Finishing waits until all packing is done, because only then is it known which atlas is last
    // and stays readable.
    for (std::size_t i = 0; i < result.size(); ++i) Finish(*result[i], i + 1 == result.size());
    return result;
}

bool AtlasCreator::SaveAtlas(const Atlas* atlas, std::string_view name) {
    if (!atlas || !atlas->texture) return false;
    if (!IsBareName(name)) {
        Debug::LogError("Atlas: refused to save under the name \"" + std::string(name) +
                        "\"; it must be a bare file name");
        return false;
    }
    if (!atlas->texture->IsReadable()) {
        Debug::LogError("Atlas: " + std::string(name) + " is not readable any more; not saved");
        return false;
    }
    if (!engine::Engine::Exists()) {
        Debug::LogError("Atlas: no data folder to save " + std::string(name) + " in");
        return false;
    }
    const std::filesystem::path folder = engine::Engine::Get().DataDir() / kSaveFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Atlas: cannot make " + folder.string() + ": " + ec.message());
        return false;
    }
    const std::filesystem::path file = folder / (std::string(name) + ".png");
    // SavePng logs its own failures, so nothing is added here.
    if (!atlas->texture->SavePng(file)) return false;
    Debug::Log("Atlas saved to " + file.string());
    return true;
}

std::shared_ptr<RgbaTexture> AtlasCreator::CalculateTexture(int h, int w, float r, float cx, float cy,
                                                            const RgbaTexture& sourceTex) {
    if (h < 0 || w < 0) Debug::LogWarning("Atlas: circle cut of a negative size; taken as empty");
    auto cut = std::make_shared<RgbaTexture>(sourceTex.Name(), h, w);
    // Converting such a value to int is undefined, so it must leave before any pixel bounds are
    // computed.
    if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) {
        Debug::LogWarning("Atlas: circle cut with a centre or radius that is not a number; left empty");
        cut->Apply();
        return cut;
    }
    const std::vector<Color32>& pixels = sourceTex.GetPixels();
    const double radius = r;
    // Bounds are computed and clamped as doubles, so a huge centre or radius cannot overflow an
    // int. With cx 10 and r 4 the cut starts at source column 6; with cx 2 it starts at -2, and
    // source column 0 lands in column 2 of the cut.
    const double x0 = std::trunc(static_cast<double>(cx) - radius);
    const double y0 = std::trunc(static_cast<double>(cy) - radius);
    // Only pixels both read inside the source and written inside the cut can change anything: the
    // rest of the cut stays transparent black.
    const double xBegin = std::max(x0, 0.0);
    const double yBegin = std::max(y0, 0.0);
    const double xEnd = std::min({static_cast<double>(cx) + radius, static_cast<double>(sourceTex.Width()),
                                  x0 + static_cast<double>(cut->Width())});
    const double yEnd = std::min({static_cast<double>(cy) + radius, static_cast<double>(sourceTex.Height()),
                                  y0 + static_cast<double>(cut->Height())});
    // An unreadable source gives no pixels and ends here too, as does a circle that lies wholly
    // outside the source.
    if (pixels.empty() || xBegin >= xEnd || yBegin >= yEnd) {
        cut->Apply();
        return cut;
    }
    // Both begins lie in [0, source size) and x0 > -cut width there, so every value fits an int.
    const int left = static_cast<int>(x0);
    const int top = static_cast<int>(y0);
    const int srcW = sourceTex.Width();
    for (int y = static_cast<int>(yBegin); y < yEnd; ++y) {
        for (int x = static_cast<int>(xBegin); x < xEnd; ++x) {
            const double dx = x - static_cast<double>(cx);
            const double dy = y - static_cast<double>(cy);
            // A pixel at exactly the radius is kept, but the loop ends before cx + r: for cx 10
            // and r 4, column 6 can be copied and column 14 cannot.
            if (std::sqrt(dx * dx + dy * dy) > radius) continue;
            cut->SetPixel(x - left, y - top,
                          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(srcW) +
                                 static_cast<std::size_t>(x)]);
        }
    }
    cut->Apply();
    return cut;
}
