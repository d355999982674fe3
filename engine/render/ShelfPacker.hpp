#pragma once
// Packs rectangles onto square pages as they come, in shelves (rows): a box goes on the lowest
// shelf it fits that is not much taller than it, else on a new shelf under the others, else on a new
// page. Used by the sprite and glyph atlases, which make a page's texture when a box first lands on it.

#include <optional>
#include <vector>

namespace engine {

class ShelfPacker {
public:
    /// Where a box went: its page (0 for the first) and its top-left corner there.
    struct Place {
        int page;
        int x;
        int y;
    };

    /// Pages are `pageSize` square; a shelf takes boxes down to `1 / slack` of its height.
    explicit ShelfPacker(int pageSize, float slack = 1.34f) : pageSize_(pageSize), slack_(slack) {}

    /// Places a box of `width` by `height`; nothing when it is bigger than a page.
    std::optional<Place> Add(int width, int height);
    /// Pages used so far.
    int Pages() const { return static_cast<int>(tops_.size()); }
    int PageSize() const { return pageSize_; }
    /// Forgets every box and page.
    void Clear();

private:
    struct Shelf {
        int page;
        int y;
        int height;
        int x;  // first free column
    };
    int pageSize_;
    float slack_;
    std::vector<Shelf> shelves_;
    std::vector<int> tops_;  // per page, the first row below its shelves
};

}  // namespace engine
