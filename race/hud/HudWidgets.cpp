/*
 * Builds the HUD's widgets by creating an object under a parent, giving it a RectTransform and
 * adding graphics or controls. Box and Stretched make the object; other helpers dress one that
 * exists or, like CaptionButton and Gauge, do both. The references they return let a builder
 * adjust the result further. Graphics that are only for show have raycastTarget off, so taps reach
 * what lies beneath them.
 */
#include "race/hud/HudWidgets.hpp"

#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "race/hud/ShadowText.hpp"

namespace hud_widgets {

using namespace engine;

// Passing the anchor as both minimum and maximum pins the widget to one point, so its size does
// not follow the parent's. With kTopRight and the default pivot, pos {-50, -40} puts the centre 50
// left of and 40 below the parent's corner.
SceneObject& Box(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot) {
    SceneObject& o = CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Set(anchor, anchor, pivot, size, pos);
    return o;
}

SceneObject& Stretched(const std::string& name, Transform& parent) {
    SceneObject& o = CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& Picture(SceneObject& o, const std::string& sprite, Color color) {
    Image& image = o.AddComponent<Image>(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.color = color;
    return image;
}

Image& Plain(SceneObject& o, Color color, bool blocksTaps) {
    Image& image = o.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = blocksTaps;
    return image;
}

Text& Words(SceneObject& o, const std::string& text, int size, Color color, TextAnchor align, FontStyle style) {
    Text& t = o.AddComponent<Text>(text, size);
    t.alignment = align;
    t.fontStyle = style;
    t.color = color;
    t.raycastTarget = false;
    t.wrap = false;
    return t;
}

Text& Shadowed(SceneObject& o, const std::string& text, int size, Color color, TextAnchor align) {
    ShadowText& t = o.AddComponent<ShadowText>(text, size);
    t.alignment = align;
    t.fontStyle = FontStyle::Bold;
    t.color = color;
    t.raycastTarget = false;
    t.wrap = false;
    return t;
}

AnimationPlayer& Player(SceneObject& o, std::initializer_list<std::shared_ptr<const AnimationClip>> clips,
                        bool unscaled) {
    AnimationPlayer& p = o.AddComponent<AnimationPlayer>();
    for (const auto& c : clips) p.AddClip(c);
    p.unscaledTime = unscaled;
    return p;
}

Button& Tappable(SceneObject& o, std::function<void()> onClick) {
    o.AddComponent<ButtonPressTween>();
    Button& b = o.AddComponent<Button>();
    b.onClick.Bind(std::move(onClick));
    return b;
}

Button& CaptionButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                      const std::string& caption, Color tint, std::function<void()> onClick) {
    SceneObject& o = Box(name, parent, anchor, size, pos);
    Button& b = core_scenes::CaptionedButton(o, caption, 34, tint, kInk);
    b.onClick.Bind(std::move(onClick));
    return b;
}

Text& CaptionOf(Button& button) {
    return core_scenes::ButtonCaption(button);
}

// Needs a Text on the object or beneath it: the search result is dereferenced unchecked.
Text& CaptionOf(SceneObject& o) {
    return *o.GetComponentInChildren<Text>(true);
}

Text& Localize(std::string_view key, Text& label) {
    return LocalizationObjectReferences::Localize(key, label);
}

Slider& Gauge(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos, Color fill,
              bool trough) {
    // The pivot is on the left edge, so pos places the bar's left end and a larger size extends it
    // rightwards.
    SceneObject& o = Box(name, parent, anchor, size, pos, {0.0f, 0.5f});
    if (trough) {
        Image& back = o.AddComponent<Image>("hud/bar_back");
        back.type = ImageType::Sliced;
        back.raycastTarget = false;
    }
    SceneObject& area = Stretched("Fill Area", o.GetTransform());
    // The inset of 6 on each side keeps the fill off the trough's edges: a 200 by 30 gauge leaves
    // it 188 by 18.
    area.GetComponent<RectTransform>()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    SceneObject& f = Stretched("Fill", area.GetTransform());
    Image& fillImage = f.AddComponent<Image>("hud/bar_fill");
    fillImage.type = ImageType::Sliced;
    fillImage.color = fill;
    fillImage.raycastTarget = false;
    Slider& s = o.AddComponent<Slider>();
    s.SetInteractable(false);
    s.colorTransition = false;
    // The slider sizes this rect from its value. The gauge starts full, and setting that first
    // value does not call change listeners.
    s.fillRect = Ref<RectTransform>(*f.GetComponent<RectTransform>());
    s.SetValueWithoutNotify(1.0f);
    return s;
}

}  // namespace hud_widgets
