#pragma once
// What clips and tweens animate on an object, whichever kit draws it: a widget (image, text) or a
// world sprite. One place decides, so clips and tweens treat both kits alike.

#include <string_view>

#include "engine/Math.hpp"

namespace engine {

class SceneObject;

class AnimTargets {
public:
    /// The position an animation moves: a widget's anchored position, otherwise the local position.
    static Vec3 Position(const SceneObject& obj);
    static void SetPosition(SceneObject& obj, Vec3 p);
    /// The colour of the object's graphic (widget or sprite); false when it has none.
    static bool GetColor(const SceneObject& obj, Color& out);
    static bool SetColor(SceneObject& obj, Color c);
    /// The alpha of a canvas group on the object if it has one, else its graphic's colour alpha.
    static bool GetAlpha(const SceneObject& obj, float& out);
    static bool SetAlpha(SceneObject& obj, float a);
    /// Shows a sprite by name: "collection/name", or a bare name from the collection shown now.
    static bool SetSprite(SceneObject& obj, std::string_view sprite);
};

}  // namespace engine
