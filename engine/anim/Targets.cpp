/*
 * Chooses which component of an object holds an animated value, for clips and tweens alike. UI
 * components are tried first and the Transform or SpriteRenderer is the fallback. Each getter and
 * setter pair must try them in the same order, because callers read a value, change part of it and
 * write it back.
 */
#include "engine/anim/Targets.hpp"

#include "engine/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Vec3 AnimTargets::Position(const SceneObject& obj) {
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) return rt->anchoredPosition;
    return obj.GetTransform().LocalPosition();
}

void AnimTargets::SetPosition(SceneObject& obj, Vec3 p) {
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
        rt->anchoredPosition = p.xy();
        return;
    }
    obj.GetTransform().SetLocalPosition(p);
}

// Leaves out untouched when it returns false, so a caller's initial value serves as the default;
// TweenColor::Current and, through GetAlpha, TweenAlpha::Current rely on this.
bool AnimTargets::GetColor(const SceneObject& obj, Color& out) {
    if (const Graphic* g = obj.GetComponent<Graphic>()) {
        out = g->color;
        return true;
    }
    if (const SpriteRenderer* s = obj.GetComponent<SpriteRenderer>()) {
        out = s->color;
        return true;
    }
    return false;
}

bool AnimTargets::SetColor(SceneObject& obj, Color c) {
    if (Graphic* g = obj.GetComponent<Graphic>()) {
        g->color = c;
        return true;
    }
    if (SpriteRenderer* s = obj.GetComponent<SpriteRenderer>()) {
        s->color = c;
        return true;
    }
    return false;
}

bool AnimTargets::GetAlpha(const SceneObject& obj, float& out) {
    if (const CanvasGroup* g = obj.GetComponent<CanvasGroup>()) {
        out = g->alpha;
        return true;
    }
    Color c;
    if (!GetColor(obj, c)) return false;
    out = c.a;
    return true;
}

bool AnimTargets::SetAlpha(SceneObject& obj, float a) {
    // A canvas group takes the alpha alone, and the colour of a graphic on the same object stays
    // as it is.
    if (CanvasGroup* g = obj.GetComponent<CanvasGroup>()) {
        g->alpha = a;
        return true;
    }
    Color c;
    if (!GetColor(obj, c)) return false;
    c.a = a;
    return SetColor(obj, c);
}

bool AnimTargets::SetSprite(SceneObject& obj, std::string_view sprite) {
    // Splits at the last slash, so "a/b/c" means sprite "c" in collection "a/b".
    const std::size_t slash = sprite.rfind('/');
    if (Image* img = obj.GetComponent<Image>()) {
        // Only a change re-resolves the sprite, so a clip holding a frame costs nothing.
        const std::string_view name = slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
        // A bare name counts as the same collection, which leaves the name alone to decide whether
        // anything changed.
        const bool sameCollection =
            slash == std::string_view::npos || img->SpriteCollection() == sprite.substr(0, slash);
        if (!sameCollection || img->SpriteName() != name) img->SetSprite(sprite);
        return true;
    }
    if (SpriteRenderer* s = obj.GetComponent<SpriteRenderer>()) {
        // A bare name is completed with the renderer's current collection, as its SetSprite takes
        // the two parts separately, while Image takes the whole string.
        const std::string_view collection =
            slash == std::string_view::npos ? std::string_view(s->CollectionName()) : sprite.substr(0, slash);
        const std::string_view name = slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
        if (s->CollectionName() != collection || s->SpriteName() != name) {
            s->SetSprite(std::string(collection), name);
        }
        // True means a component to show the sprite was found, whether or not it had to change.
        return true;
    }
    return false;
}

}  // namespace engine
