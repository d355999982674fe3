#pragma once
// Packs textures into square atlases at run time by recursively cutting free rectangles in two,
// and describes where each one went by a normalised rectangle. It can also save an atlas as a PNG
// in the data folder and cut a round region out of a texture. A self-contained tool: the game
// itself draws its sprites from the engine's own atlases.
//
// Coordinates are pixels from the top left of the atlas, as in the PNG; texture rectangles are
// normalised the same way.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/atlas/RgbaTexture.hpp"
#include "engine/Math.hpp"

class AtlasCreator {
public:
    /// Edge of every new atlas in pixels.
    static constexpr int AtlasSize = 1024;

    /// A rectangle in whole atlas pixels.
    struct RectInt {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        constexpr bool operator==(const RectInt&) const = default;
    };

    /// Where one texture went.
    struct AtlasDescriptor {
        std::string name;
        /// Normalised, inset by half a pixel on every side so filtering never reads a neighbour.
        engine::Rect uvRect;
        /// The placed rectangle in whole pixels.
        int width = 0;
        int height = 0;
    };

    /// A node of the packing tree: a leaf is free space or one placed texture; an inner node has
    /// exactly two children that split its rectangle.
    class AtlasNode {
    public:
        /// Pixels left between placed textures.
        static constexpr int kGap = 0;

        /// None, or exactly two nodes.
        std::vector<AtlasNode> child;
        RectInt rc;
        /// The texture placed here, until Clear.
        std::shared_ptr<const RgbaTexture> imageRef;
        bool hasImage = false;
        /// The insertion number of the texture placed here; on the root, the atlas's next one.
        int sortIndex = 0;
        std::string name = "Unknown";

        /// Places `texture` in the first free leaf that takes it, cutting leaves as needed; the node
        /// that received it, or null when it fits nowhere.
        AtlasNode* Insert(const std::shared_ptr<const RgbaTexture>& texture, int insertionNumber);
        /// True when this node or a descendant carries `nodeName`.
        bool Contains(std::string_view nodeName) const;
        /// The rectangle is at least as wide and as high as the texture.
        static bool ImageFits(const RgbaTexture& texture, const RectInt& rect);
        /// The rectangle is exactly as wide and as high as the texture.
        static bool PerfectFit(const RgbaTexture& texture, const RectInt& rect);
        /// Copies every placed texture still referenced into `atlas` at its rectangle.
        void Build(RgbaTexture& atlas) const;
        /// Appends every node holding a texture, in pre-order.
        void GetBounds(std::vector<const AtlasNode*>& nodes) const;
        /// Appends the names of every node holding a texture, in pre-order.
        void GetNames(std::vector<std::string>& names) const;
        /// Drops every texture reference; rectangles, names and flags stay.
        void Clear();
    };

    struct Atlas {
        /// RGBA, no mipmaps.
        std::shared_ptr<RgbaTexture> texture;
        AtlasNode root;
        std::vector<AtlasDescriptor> uvRects;
    };

    /// A list of atlases nothing fills or reads.
    static inline std::vector<std::shared_ptr<Atlas>> atlesesC;

    /// Packs `textures` in order, first into `continued` when given, then into new atlases. The
    /// result lists the continued atlas first, then the new ones in creation order. Every atlas
    /// but the last is left unreadable; the last stays readable so it can be continued. Textures
    /// already in the current atlas are skipped; null, unreadable and oversized ones are skipped
    /// with a log line. `name` is not used.
    static std::vector<std::shared_ptr<Atlas>> CreateAtlas(
        std::string_view name, const std::vector<std::shared_ptr<RgbaTexture>>& textures,
        std::shared_ptr<Atlas> continued = nullptr);

    /// Writes the atlas texture as <data folder>/Debug/<name>.png, making the folder when missing.
    /// Does nothing for no atlas or no texture; refuses (logged) a name that is not a bare file
    /// name and an unreadable texture. True when the file was written.
    static bool SaveAtlas(const Atlas* atlas, std::string_view name);

    /// A new texture h wide and w high holding the pixels of `sourceTex` within `r` of (cx, cy),
    /// from the whole parts of cx - r and cy - r on, written relative to them; every other pixel is
    /// transparent black. Reads outside the source and writes outside the result are dropped.
    static std::shared_ptr<RgbaTexture> CalculateTexture(int h, int w, float r, float cx, float cy,
                                                         const RgbaTexture& sourceTex);

    /// Does nothing.
    static void setCircleAtlases() {}
};
