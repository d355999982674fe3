#include "core/scenes/ScreenParts.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace core_scenes {

void MakeScreenCanvas(engine::SceneObject& obj, int sortOrder) {
    engine::Canvas& canvas = obj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.SetSortOrder(sortOrder);
}

engine::SceneObject& ScreenCanvas(const std::string& name, int sortOrder) {
    engine::SceneObject& obj = engine::CreateObject(name);
    MakeScreenCanvas(obj, sortOrder);
    return obj;
}

engine::SceneObject& Backdrop(engine::Transform& parent, engine::Color color, bool blocksTaps) {
    engine::SceneObject& obj = engine::CreateObject("Background", &parent);
    obj.AddComponent<engine::RectTransform>().Stretch();
    engine::Image& image = obj.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocksTaps;
    return obj;
}

engine::Text& Caption(engine::Transform& parent, const std::string& text, int fontSize, engine::Color color) {
    engine::SceneObject& obj = engine::CreateObject("Caption", &parent);
    obj.AddComponent<engine::RectTransform>().Stretch();
    engine::Text& caption = obj.AddComponent<engine::Text>(text, fontSize);
    caption.alignment = engine::TextAnchor::MiddleCenter;
    caption.fontStyle = engine::FontStyle::Bold;
    caption.color = color;
    caption.raycastTarget = false;
    return caption;
}

}  // namespace core_scenes
