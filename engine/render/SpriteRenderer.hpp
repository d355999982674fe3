#pragma once
// Draws one sprite at its object's transform.

#include <string>
#include <string_view>

#include "engine/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

struct Sprite;

/// A sprite from a collection, placed by its object's position, rotation and scale (a negative
/// scale mirrors it like a flip does), tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(std::string_view collection, std::string_view name);

    /// Shows the sprite `name` of `collection`; an unknown one is logged and nothing is drawn.
    void SetSprite(std::string_view collection, std::string_view name);
    /// The sprite shown, or null.
    Sprite* GetSprite() const;
    const std::string& CollectionName() const { return collection_; }
    const std::string& SpriteName() const { return name_; }

    /// Tint and alpha multiplied into the sprite's pixels.
    Color color{};
    bool flipX = false;
    bool flipY = false;

    bool WorldBounds(Rect& out) const override;
    void Render(const RenderView& view) override;
    void Prepare(const RenderView& view) override;

private:
    std::string collection_;
    std::string name_;
    mutable Sprite* sprite_ = nullptr;
    mutable bool resolved_ = false;
};

}  // namespace engine
