/*
 * Shows friends' pictures in a level cell's box, one at a time. Enabling the box places the icon
 * according to the ticket boxes and starts a named routine, which copies list entries in turn into
 * the avatar's texture and part. FriendAvatar::Draw turns those into a source rectangle on the
 * atlas. Disabling stops the routine, so the next enabling begins at the first picture.
 */
#include "services/social/MapFriendContainer.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

constexpr const char* kPictureCycle = "PictureCycle";

bool Shown(const engine::Ref<engine::SceneObject>& obj) {
    const engine::SceneObject* o = obj.Get();
    return o != nullptr && o->ActiveSelf();
}

}  // namespace

void FriendAvatar::Draw(engine::UiDraw& draw, const engine::UiNode& node, engine::Color finalColor) {
    if (texture.empty()) return;
    const std::size_t slash = texture.find('/');
    if (slash == std::string::npos) return;
    engine::Sprite* s = engine::FindSprite(std::string_view(texture).substr(0, slash),
                                           std::string_view(texture).substr(slash + 1));
    if (s == nullptr) return;
    // The part is kept inside the sprite's region so no neighbour on the atlas shows.
    const float x = std::clamp(uvRect.x, 0.0f, 1.0f);
    const float y = std::clamp(uvRect.y, 0.0f, 1.0f);
    const float w = std::clamp(uvRect.w, 0.0f, 1.0f - x);
    const float h = std::clamp(uvRect.h, 0.0f, 1.0f - y);
    // An x of 1 leaves no width; returning here also keeps w from being zero in the division
    // below.
    if (w <= 0.0f || h <= 0.0f) return;
    const engine::Vec2 across = node.toScreen.ApplyVector({1.0f, 0.0f});
    // Showing a part needs the sprite at a larger scale: 56 screen units for w 0.5 of a 112-wide
    // sprite give 56 / (0.5 * 112) = 1, twice what the full picture needs.
    if (!engine::RequireSprite(*s, across.Length() * node.rect.w / (w * s->svgSize.x))) return;
    const auto rw = static_cast<float>(s->rect.w);
    const auto rh = static_cast<float>(s->rect.h);
    // Atlas rows run top down; the part is measured from the sprite's lower left.
    const SDL_FRect src{static_cast<float>(s->rect.x) + x * rw,
                        static_cast<float>(s->rect.y) + (1.0f - y - h) * rh, w * rw, h * rh};
    draw.Rect(node, node.rect, finalColor, s->texture, &src);
}

void MapFriendContainer::OnEnable() {
    PlaceIcon();
    StopCoroutine(kPictureCycle);
    StartCoroutine(PictureCycle(), kPictureCycle);
}

void MapFriendContainer::OnDisable() {
    StopCoroutine(kPictureCycle);
}

void MapFriendContainer::Off() {
    Owner().SetActive(false);
}

bool MapFriendContainer::AnyTicketBoxShown() const {
    return Shown(Boxes1) || Shown(Boxes2) || Shown(Boxes3);
}

void MapFriendContainer::PlaceIcon() {
    engine::RectTransform* icon = IcoFB.Get();
    if (icon == nullptr) return;
    // Measured from where the scene put the icon, so enabling the box again does not move it further.
    if (!iconPlace_) iconPlace_ = icon->anchoredPosition;
    icon->anchoredPosition = *iconPlace_;
    // With a stored y of 10, the icon sits at -20 without ticket boxes and at 10 with one.
    if (!AnyTicketBoxShown()) icon->anchoredPosition.y -= kIconDrop;
}

engine::Routine MapFriendContainer::PictureCycle() {
    co_await engine::WaitSeconds{kFirstPictureDelay};
    // The size is read again on each pass and the entry is not used after the wait, so the list
    // may change between pictures. An empty list ends the routine until the box is enabled again.
    for (std::size_t index = 0; !friendsTextures.empty(); ++index) {
        const FriendTexture& entry = friendsTextures[index % friendsTextures.size()];
        if (FriendAvatar* avatar = friendAvatar.Get()) {
            avatar->texture = entry.tex;
            avatar->uvRect = entry.reck;
        }
        co_await engine::WaitSeconds{kPictureSeconds};
    }
}
