#pragma once
// The friends box of one level cell on the map: the player's own place (logged in or not), a
// picture that cycles the friends who reached the level, and the social-network icon beside the
// cell's ticket boxes.

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

/// A picture widget that shows part of a sprite: `uvRect` is the part in the sprite's own units
/// (0 to 1, from its lower left). Friends' pictures arrive packed several to an atlas.
class FriendAvatar : public engine::Graphic {
public:
    /// The sprite "collection/name"; empty draws nothing.
    std::string texture;
    /// The part of the sprite shown; clamped to the sprite when drawn.
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Draw(engine::UiDraw& draw, const engine::UiNode& node, engine::Color finalColor) override;
};

class MapFriendContainer : public engine::Component {
public:
    /// One friend's picture: a sprite and the part of it that is the face.
    struct FriendTexture {
        std::string tex;
        engine::Rect reck{0.0f, 0.0f, 1.0f, 1.0f};
    };

    /// How far the icon drops when the cell shows no ticket box.
    static constexpr float kIconDrop = 30.0f;
    /// Seconds before the first picture, and per picture.
    static constexpr float kFirstPictureDelay = 1.0f;
    static constexpr float kPictureSeconds = 5.0f;

    /// The player's place on the cell while logged in, and while not.
    engine::Ref<engine::SceneObject> playerPlaceLogged, playerPlaceUnlogged;
    /// Where the friends' pictures show.
    engine::Ref<FriendAvatar> friendAvatar;
    /// The cell's three ticket boxes.
    engine::Ref<engine::SceneObject> Boxes1, Boxes2, Boxes3;
    /// The social-network icon.
    engine::Ref<engine::RectTransform> IcoFB;
    /// The friends' pictures to cycle; empty until the social network fills it.
    std::vector<FriendTexture> friendsTextures;
    int key = 5;

    void OnEnable() override;
    void OnDisable() override;

    /// Hides the box.
    void Off();

private:
    bool AnyTicketBoxShown() const;
    void PlaceIcon();
    engine::Routine PictureCycle();

    /// Where the scene placed the icon, taken the first time the box is enabled.
    std::optional<engine::Vec2> iconPlace_;
};
