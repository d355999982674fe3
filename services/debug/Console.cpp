#include "services/debug/Console.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace Varnolt::DebugModule {
namespace {

/// Below the dialogs of the debug tools (1000), above every game screen.
constexpr int kSortOrder = 900;
/// The strip of the panel covers the top 7.5 % of the screen; the console starts under it.
constexpr float kTopInset = 0.075f;
constexpr int kFontSize = 16;
constexpr engine::Color kBackground{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kInk{0.90f, 0.95f, 0.90f, 1.0f};

const std::string kEmpty;

void BuildConsole(engine::SceneObject& root) {
    // One canvas unit is one screen pixel, so the text's width is the screen width in pixels.
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 1.0f;
    canvas.SetSortOrder(kSortOrder);

    const float top = kTopInset * static_cast<float>(engine::RenderPipeline::ScreenHeight());
    engine::SceneObject& view = engine::CreateObject("ScrollView", &root.GetTransform());
    view.AddComponent<engine::RectTransform>().Stretch(0.0f, 0.0f, 0.0f, top);
    view.AddComponent<engine::Image>().color = kBackground;
    view.AddComponent<engine::RectMask>();

    engine::SceneObject& content = engine::CreateObject("Text", &view.GetTransform());
    engine::RectTransform& rt = content.AddComponent<engine::RectTransform>();
    rt.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::Text& text = content.AddComponent<engine::Text>("", kFontSize);
    text.color = kInk;
    text.alignment = engine::TextAnchor::UpperLeft;
    text.wrap = true;
    text.raycastTarget = false;

    engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &rt;
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollMovement::Clamped;

    root.AddComponent<Console>().text = &text;
}

}  // namespace

void RegisterConsoleTemplate(engine::Templates& templates) {
    templates.Register(Console::kTemplate, BuildConsole);
}

void Console::Start() {
    // Persistent from the first frame on; a console built under another object stays where it is.
    if (!GetTransform().Parent()) engine::DontDestroyOnLoad(Owner());
}

void Console::Toggle() {
    Owner().SetActive(!Owner().ActiveSelf());
}

void Console::AddText(const std::string& added) {
    if (engine::Text* t = text.Get()) t->SetText("\n" + t->GetText() + added);
    UpdateSize();
}

void Console::ClearText() {
    if (engine::Text* t = text.Get()) t->SetText("");
    UpdateSize();
}

void Console::UpdateSize() {
    engine::Text* t = text.Get();
    if (!t) return;
    engine::RectTransform* rt = t->GetRectTransform();
    if (!rt) return;
    const float width = static_cast<float>(fixedSizeX());
    rt->sizeDelta = {width, static_cast<float>(static_cast<int>(t->PreferredHeightAt(width)))};
}

std::int32_t Console::fixedSizeX() {
    if (_fixedSizeX == 0) _fixedSizeX = engine::RenderPipeline::ScreenWidth();
    return _fixedSizeX;
}

const std::string& Console::ShownText() const {
    const engine::Text* t = text.Get();
    return t ? t->GetText() : kEmpty;
}

}  // namespace Varnolt::DebugModule
