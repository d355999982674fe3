/*
 * Packs rectangles into square pages in rows of fixed height, each filled from left to right and
 * stacked along the page.
 */
#include "engine/render/ShelfPacker.hpp"

namespace engine {

std::optional<ShelfPacker::Place> ShelfPacker::Add(int width, int height) {
    if (width <= 0 || height <= 0 || width > pageSize_ || height > pageSize_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < height || static_cast<float>(s.height) > static_cast<float>(height) * slack_ + 2.0f)
            continue;
        if (s.x + width > pageSize_) continue;
        // The lowest shelf that fits wastes the least height; between equals the older one stays.
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        int page = 0;
        while (page < Pages() && tops_[static_cast<std::size_t>(page)] + height > pageSize_) ++page;
        // A fresh page has room for it, since heights above pageSize_ were refused at the start.
        if (page == Pages()) tops_.push_back(0);
        int& top = tops_[static_cast<std::size_t>(page)];
        shelves_.push_back({page, top, height, 0});
        top += height;
        best = &shelves_.back();
    }
    const Place place{best->page, best->x, best->y};
    best->x += width;
    return place;
}

void ShelfPacker::Clear() {
    shelves_.clear();
    tops_.clear();
}

}  // namespace engine
