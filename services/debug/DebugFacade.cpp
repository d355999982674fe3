/*
 * Draws a strip of three debug buttons at the top of the screen and collects log records for an
 * on-screen console. A swipe handler, added on the first enable, calls Show and Hide; the first
 * Show also adds the log handler, whose records are appended to one text. That text belongs to the
 * panel and not to the console, so a console can be destroyed and a new one filled with the same
 * log.
 */
#include "services/debug/DebugFacade.hpp"

#include <imgui.h>

#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "services/debug/Console.hpp"
#include "services/debug/DebugSettings.hpp"
#include "services/debug/HUDFPS.hpp"
#include "services/debug/SwipeHandler.hpp"

namespace Varnolt::DebugModule {
namespace {

// Parts of the screen the strip takes (see the header).
constexpr float kBoxX = 0.25f;
constexpr float kBoxWidth = 0.5f;
constexpr float kBoxHeight = 0.075f;
constexpr float kButtonWidth = 0.325f;  // of the box's width
constexpr float kButtonHeight = 0.8f;   // of the box's height
constexpr float kFontSize = 0.05f;      // of the box's width
constexpr const char* kCaptions[] = {"FPS", "CONSOLE", "CUSTOM"};

/// Characters (code points) of a UTF-8 text: every byte that does not continue a sequence.
std::int32_t CharacterCount(const std::string& text) {
    std::int32_t n = 0;
    // Continuation bytes have the top bits 10. The letter é is 0xC3 0xA9: the first byte masks to
    // 0xC0 and counts, the second to 0x80 and does not, giving 1.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

}  // namespace

bool DebugFacade::Init() {
    instance();
    return true;
}

bool DebugFacade::isDebug() {
    const DebugFacade* panel = Find();
    return panel && panel->pIsDebug;
}

const std::function<void()>& DebugFacade::CustomAction() {
    return instance().customAction;
}

void DebugFacade::SetCustomAction(std::function<void()> action) {
    instance().customAction = std::move(action);
}

StripRect DebugFacade::StripBox(float screenWidth, float screenHeight) {
    return {screenWidth * kBoxX, 0.0f, screenWidth * kBoxWidth, screenHeight * kBoxHeight};
}

StripRect DebugFacade::ButtonRect(StripButton button, float screenWidth, float screenHeight) {
    const StripRect box = StripBox(screenWidth, screenHeight);
    const float width = box.width * kButtonWidth;
    const float height = box.height * kButtonHeight;
    // Three buttons of 0.325 leave 0.025 of the width for four equal gaps. On 1280 x 720 the box
    // is 640 wide and starts at 320, a button is 208 and a gap 4, so the buttons start at 324, 536
    // and 748 and the last ends 4 short of the box's end at 960.
    const float gap = (box.width - 3.0f * width) / 4.0f;
    const float index = static_cast<float>(static_cast<int>(button));
    return {box.x + gap + index * (width + gap), (box.height - height) * 0.5f, width, height};
}

int DebugFacade::ButtonFontSize(float screenWidth) {
    return static_cast<int>(screenWidth * kBoxWidth * kFontSize);
}

void DebugFacade::OnEnable() {
    GuiBehaviour::OnEnable();
    if (swipe) return;
    SwipeHandler& handler = Owner().AddComponent<SwipeHandler>();
    handler.SetTouchCount(DebugSettings::Instance().touchesToSwipe);
    handler.onShow.Add(*this, [this] { Show(); });
    handler.onHide.Add(*this, [this] { Hide(); });
    swipe = &handler;
}

void DebugFacade::OnDisable() {
    GuiBehaviour::OnDisable();
}

void DebugFacade::Show() {
    pIsDebug = true;
    // isFirstOpen turns true on the first Show and stays so, which keeps later ones from adding a
    // second handler and doubling each record.
    if (isFirstOpen) return;
    isFirstOpen = true;
    LogHandler& handler = Owner().AddComponent<LogHandler>();
    for (LogHandler::OnLogReceive* event :
         {&handler.OnAssert, &handler.OnError, &handler.OnException, &handler.OnLog, &handler.OnWarning}) {
        event->Add(*this, [this](const LogHandler::Log& record) { OnLogRecord(record); });
    }
    logHandler = &handler;
}

void DebugFacade::Hide() {
    pIsDebug = false;
    // Only a console switched off earlier is destroyed; a visible one stays on screen after the
    // strip is gone. The handle is emptied so that the next CONSOLE press builds a new one.
    if (Console* c = console.Get(); c && !c->Owner().ActiveSelf()) {
        engine::Destroy(c->Owner());
        console.Reset();
    }
}

void DebugFacade::OnLogRecord(const LogHandler::Log& record) {
    // Whatever the console logs while it is refreshed must not come back here.
    if (receiving_) return;
    receiving_ = true;
    counletter += CharacterCount(record.message);
    // Past the limit the whole text is dropped, not just its oldest part, and the present record
    // starts the new one. The count covers messages alone, without level names and separators.
    if (counletter > kMaxLogCharacters) {
        counletter = 0;
        s.clear();
    }
    s += "\n";
    s += LogHandler::LevelName(record.type);
    s += ": ";
    s += record.message;
    RefreshConsole();
    receiving_ = false;
}

void DebugFacade::RefreshConsole() {
    Console* c = console.Get();
    if (!c) return;
    // AddText keeps what is shown, so without the clear the log would appear again in full on each
    // refresh.
    c->ClearText();
    c->AddText(s);
}

Console* DebugFacade::GetConsole() const {
    return console.Get();
}
LogHandler* DebugFacade::GetLogHandler() const {
    return logHandler.Get();
}
SwipeHandler* DebugFacade::GetSwipe() const {
    return swipe.Get();
}

void DebugFacade::PressFps() {
    showFPS = !showFPS;
    if (showFPS) {
        if (!GetComponent<HUDFPS>()) Owner().AddComponent<HUDFPS>();
    } else if (HUDFPS* hud = GetComponent<HUDFPS>()) {
        engine::Destroy(*hud);
    }
}

void DebugFacade::PressConsole() {
    if (!console) {
        engine::Templates& templates = engine::Engine::Get().GetTemplates();
        if (!templates.Exists(kConsoleTemplate)) RegisterConsoleTemplate(templates);
        if (engine::SceneObject* obj = templates.Instantiate(kConsoleTemplate))
            console = obj->GetComponent<Console>();
    } else {
        console->Toggle();
    }
    RefreshConsole();
}

void DebugFacade::PressCustom() {
    if (customAction) customAction();
}

void DebugFacade::OnGUI() {
    if (!pIsDebug) return;
    const float w = static_cast<float>(engine::RenderPipeline::ScreenWidth());
    const float h = static_cast<float>(engine::RenderPipeline::ScreenHeight());
    const StripRect box = StripBox(w, h);
    ImGui::SetNextWindowPos({box.x, box.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({box.width, box.height}, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    // ImGui's default minimum window size of 32 would win over the strip on a low screen: at 400
    // pixels the strip is 30 high.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##debug panel", nullptr, kFlags)) {
        const float fontSize = static_cast<float>(ButtonFontSize(w));
        ImFont* font = engine::ImGuiLayer::Get().FontNear(fontSize);
        ImGui::PushFont(font);
        // The font found may have another size, so scaling makes up the rest: 32 wanted from a
        // font of 16 gives 2.
        ImGui::SetWindowFontScale(font && font->FontSize > 0.0f ? fontSize / font->FontSize : 1.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0.0f, 0.0f});
        for (const StripButton b : {kFpsButton, kConsoleButton, kCustomButton}) {
            const StripRect r = ButtonRect(b, w, h);
            // ButtonRect gives screen positions, while the cursor counts from the window's corner.
            ImGui::SetCursorPos({r.x - box.x, r.y - box.y});
            if (ImGui::Button(kCaptions[b], {r.width, r.height})) {
                switch (b) {
                    case kFpsButton:
                        PressFps();
                        break;
                    case kConsoleButton:
                        PressConsole();
                        break;
                    case kCustomButton:
                        PressCustom();
                        break;
                }
            }
        }
        ImGui::PopStyleVar();
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
    }
    // ImGui wants End after each Begin, even one that returned false, and the pop has to match the
    // two style pushes made before Begin.
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace Varnolt::DebugModule
