#include "services/debug/HUDFPS.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace Varnolt::DebugModule {

engine::Color HUDFPS::ColorOf(float rate) {
    if (rate >= 50.0f) return kGreen;
    if (rate > 30.0f) return kYellow;
    return kRed;
}

std::string HUDFPS::FormatRate(float rate, std::int32_t decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), static_cast<double>(rate));
    return buffer;
}

void HUDFPS::Start() {
    StartCoroutine(FPS(), "FPS");
}

void HUDFPS::Update() {
    // A paused frame (no game time) has no rate, and the first frame's time is how long loading took.
    const float delta = engine::Time::DeltaTime();
    const float scale = engine::Time::TimeScale();
    if (firstUpdate_) {
        firstUpdate_ = false;
        return;
    }
    if (delta <= 0.0f || scale <= 0.0f) return;
    accum += scale / delta;
    ++frames;
}

engine::Routine HUDFPS::FPS() {
    std::int32_t updates = 0;
    for (;;) {
        Measure(updates);
        co_await engine::WaitSeconds{frequency};
    }
}

void HUDFPS::Measure(std::int32_t& updates) {
    // No frame counted since the last update (the first step, or a pause): keep the text as it is.
    if (frames <= 0) return;
    // Kept to a thousandth of a frame: frame times like 1/50 s have no exact float, and a steady 50
    // must not read as 49.99999 (yellow, and 49 in the average).
    const float rate = std::round(accum / static_cast<float>(frames) * 1000.0f) / 1000.0f;
    if (!std::isfinite(rate)) {
        accum = 0.0f;
        frames = 0;
        return;
    }
    iFPStotal += static_cast<std::int32_t>(rate);
    ++updates;
    sFPS = FormatRate(rate, nbDecimal);
    sFPSavr = std::to_string(iFPStotal / updates);
    color = ColorOf(rate);
    accum = 0.0f;
    frames = 0;
}

void HUDFPS::OnGUI() {
    const float screenHeight = static_cast<float>(engine::RenderPipeline::ScreenHeight());
    const engine::Color tint = updateColor ? color : kWhite;
    const ImVec4 ink{tint.r, tint.g, tint.b, tint.a};

    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    if (!allowDrag) flags |= ImGuiWindowFlags_NoMove;
    // The window keeps the place it was dragged to; the rectangle follows it.
    ImGui::SetNextWindowPos({startRect.x, startRect.y}, allowDrag ? ImGuiCond_Appearing : ImGuiCond_Always);
    ImGui::SetNextWindowSize({screenHeight / 5.0f, screenHeight / 10.0f}, ImGuiCond_Always);
    ImGui::PushStyleColor(ImGuiCol_Text, ink);
    ImGui::PushStyleColor(ImGuiCol_Border, ink);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    if (ImGui::Begin("##HUDFPS", nullptr, flags)) {
        const ImVec2 pos = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        startRect = {pos.x, pos.y, size.x, size.y};

        const float fontSize = std::floor(screenHeight / 30.0f);
        ImFont* font = engine::ImGuiLayer::Get().FontNear(fontSize);
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(font && font->FontSize > 0.0f ? fontSize / font->FontSize : 1.0f);
        const std::string label = Label();
        const ImVec2 textSize = ImGui::CalcTextSize(label.c_str());
        ImGui::SetCursorPos(
            {std::max(0.0f, (size.x - textSize.x) * 0.5f), std::max(0.0f, (size.y - textSize.y) * 0.5f)});
        ImGui::BeginGroup();
        // Centre each line on its own.
        std::size_t begin = 0;
        while (begin <= label.size()) {
            const std::size_t end = std::min(label.find('\n', begin), label.size());
            const std::string line = label.substr(begin, end - begin);
            const float w = ImGui::CalcTextSize(line.c_str()).x;
            ImGui::SetCursorPosX(std::max(0.0f, (size.x - w) * 0.5f));
            ImGui::TextUnformatted(line.c_str());
            begin = end + 1;
        }
        ImGui::EndGroup();
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
}

}  // namespace Varnolt::DebugModule
