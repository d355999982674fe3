#include "core/ui/Underline.hpp"

#include <cmath>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

void Underline::Start() {
    if (lineRect_) return;  // a clone: its line came along with it
    engine::Text* text = GetComponent<engine::Text>();
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!text || !rect) {
        engine::Debug::LogWarning("Underline on \"" + Owner().Name() + "\" needs a text with a rectangle");
        return;
    }
    engine::SceneObject& line = engine::CreateObject("Underline", &GetTransform());
    engine::RectTransform& lineRect = line.AddComponent<engine::RectTransform>();
    // Both anchors at the text's pivot: the line's position is then in the text's local units.
    lineRect.anchorMin = rect->pivot;
    lineRect.anchorMax = rect->pivot;
    engine::Image& image = line.AddComponent<engine::Image>();
    image.color = text->color;
    // A decoration: taps go to the text and whatever holds it.
    image.raycastTarget = false;
    text_ = text;
    lineRect_ = lineRect;
}

void Underline::Update() {
    engine::Text* text = text_.Get();
    engine::RectTransform* lineRect = lineRect_.Get();
    if (!text || !lineRect) return;
    const auto& chars = text->Characters();
    const auto& lines = text->Lines();
    const bool fits = underlineStart >= 0 && underlineStart < underlineEnd &&
                      static_cast<std::size_t>(underlineEnd) < chars.size() && !lines.empty();
    if (!fits) return;
    // The layout is in canvas units already, so the canvas scale factor needs no undoing here.
    const float h = lines.front().height;
    const engine::Vec2 start = chars[static_cast<std::size_t>(underlineStart)].cursor;
    const engine::Vec2 end = chars[static_cast<std::size_t>(underlineEnd)].cursor;
    lineRect->anchoredPosition = {(start.x + end.x) / 2.0f, start.y - h};
    lineRect->sizeDelta = {std::fabs(start.x - end.x), h / 10.0f};
}
