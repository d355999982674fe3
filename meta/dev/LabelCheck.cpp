/*
 * Measures text labels against their widgets and logs those that do not fit. Start launches
 * Measure, which lets one frame pass, runs CheckAll and then unloads the check's own scene.
 * CheckAll walks the labels and asks Problem about each; an empty answer means a fit, other text
 * becomes the end of the error line. Both are static and keep no state, so CheckAll can also be
 * called without the scene.
 */
#include "meta/dev/LabelCheck.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Localization.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Rounding of the font's advances: a text this much wider than its box still fits.
constexpr float kSlack = 1.0f;

// Walks up the parents and puts each name in front, giving for example "Canvas/Window/Title", so
// that a logged label can be found in the scene.
std::string PathOf(const engine::SceneObject& obj) {
    std::string path = obj.Name();
    for (const engine::Transform* t = obj.GetTransform().Parent(); t; t = t->Parent()) {
        path = t->Object().Name() + "/" + path;
    }
    return path;
}

// Rounds up to whole units: 100.2 is logged as 101.
std::string Units(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::ceil(v));
    return text;
}

}  // namespace

void LabelCheck::Start() {
    StartCoroutine(Measure(), "Measure");
}

engine::Routine LabelCheck::Measure() {
    // Captions that widgets fill in a frame after they start are written by then.
    co_await engine::NextFrame{};
    CheckAll();
    engine::Engine::Get().Scenes().Unload(kSceneName);
}

std::string LabelCheck::Problem(engine::Text& label) {
    const engine::RectTransform* rt = label.GetRectTransform();
    if (!rt || label.GetText().empty()) return {};
    const engine::Rect rect = rt->LocalRect();
    if (!label.wrap) {
        const float width = label.PreferredWidth();
        // With the slack of 1, a widget 200 wide accepts a text of 201 and reports one of 201.5.
        if (width <= rect.w + kSlack) return {};
        return "is " + Units(width) + " wide in a widget " + Units(rect.w) + " wide";
    }
    // A wrapping label breaks inside a word only when the word is wider than the widget.
    const std::string& text = label.GetText();
    const std::vector<engine::TextLineInfo>& lines = label.Lines();
    const std::u32string chars = engine::DecodeUtf8(text);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const auto start = static_cast<std::size_t>(lines[l].startChar);
        if (start == 0 || start > chars.size()) continue;
        const char32_t before = chars[start - 1];
        if (before != U' ' && before != U'\n')
            return "breaks inside a word in a widget " + Units(rect.w) + " wide";
    }
    const float height = label.PreferredHeight();
    // Height counts only from two lines on; a single line taller than its widget is not reported.
    if (lines.size() > 1 && height > rect.h + kSlack) {
        return "takes " + std::to_string(lines.size()) + " lines, " + Units(height) + " high in a widget " +
               Units(rect.h) + " high";
    }
    return {};
}

int LabelCheck::CheckAll(bool includeInactive) {
    int measured = 0;
    int wrong = 0;
    for (engine::Text* label : engine::Engine::Get().FindObjectsOfType<engine::Text>(includeInactive)) {
        if (!label->Enabled() || label->GetText().empty()) continue;
        ++measured;
        const std::string problem = Problem(*label);
        if (problem.empty()) continue;
        ++wrong;
        engine::Debug::LogError("LabelCheck: " + PathOf(label->Owner()) + " \"" + label->GetText() + "\" " +
                                problem);
    }
    engine::Debug::Log("LabelCheck: " + std::to_string(measured) + " labels measured in " +
                       engine::LanguageManager::Instance().CurrentlyLoadedCulture() + ", " +
                       std::to_string(wrong) + " do not fit");
    return wrong;
}
