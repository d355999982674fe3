/*
 * Keeps one persistent canvas that shows delivered reminders one at a time. Ensure finds it or
 * builds it, Awake subscribes it to deliveries, and Show puts each reminder in a queue. The active
 * state of the panel tells whether a reminder is on screen: Show starts the next one just when the
 * panel is hidden, and Update hides it when its time is up and pulls the next from the queue.
 */
#include "services/notifications/NotificationToast.hpp"

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

constexpr engine::Color kPanel{0.12f, 0.12f, 0.16f, 0.92f};
constexpr engine::Color kTitle{1.0f, 0.86f, 0.35f, 1.0f};
constexpr engine::Color kBody{0.96f, 0.96f, 0.98f, 1.0f};

engine::Text& Line(const char* name, engine::Transform& parent, float top, float height, int fontSize,
                   engine::FontStyle style, engine::Color color) {
    engine::SceneObject& o = engine::CreateObject(name, &parent);
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    // Across the panel with 24 units each side, `top` below its upper edge.
    rt.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-48.0f, height}, {0.0f, -top});
    engine::Text& t = o.AddComponent<engine::Text>("", fontSize);
    t.alignment = engine::TextAnchor::MiddleLeft;
    t.fontStyle = style;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

}  // namespace

NotificationToast& NotificationToast::Ensure() {
    engine::Engine& eng = engine::Engine::Get();
    // An object of this name counts just when it carries the toast component; otherwise a new one
    // is built below.
    if (engine::SceneObject* existing = eng.Find(kObjectName, true)) {
        if (auto* toast = existing->GetComponent<NotificationToast>()) return *toast;
    }
    engine::SceneObject& root = eng.CreateObject(kObjectName);
    eng.DontDestroyOnLoad(root);
    core_scenes::MakeScreenCanvas(root, kSortOrder);
    // Nothing under the toast is a hit area, so taps reach whatever it covers.
    root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;

    engine::SceneObject& box = engine::CreateObject("NotificationToastPanel", &root.GetTransform());
    // Hangs from the middle of the top edge, 16 units below it. The lines inside fill 12 to 52 and
    // 52 to 110 of its 118 units of height.
    box.AddComponent<engine::RectTransform>().Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {760.0f, 118.0f},
                                                  {0.0f, -16.0f});
    engine::Image& back = box.AddComponent<engine::Image>("ui/white");
    back.color = kPanel;
    back.raycastTarget = false;
    engine::Transform& t = box.GetTransform();
    engine::Text& titleLine =
        Line("NotificationToastTitle", t, 12.0f, 40.0f, 28, engine::FontStyle::Bold, kTitle);
    engine::Text& bodyLine =
        Line("NotificationToastText", t, 52.0f, 58.0f, 24, engine::FontStyle::Normal, kBody);
    // Must start hidden: Show takes an active panel to mean that a reminder is running and would
    // merely queue the first one.
    box.SetActive(false);

    NotificationToast& toast = root.AddComponent<NotificationToast>();
    toast.panel = box;
    toast.title = titleLine;
    toast.text = bodyLine;
    return toast;
}

void NotificationToast::Awake() {
    engine::platform::OnNotificationDelivered().Add(
        *this, [this](const engine::platform::LocalNotification& n) { Show(n.title, n.text); });
}

void NotificationToast::Show(const std::string& titleText, const std::string& bodyText) {
    waiting_.push_back({titleText, bodyText});
    const engine::SceneObject* box = panel.Get();
    if (box == nullptr || !box->ActiveSelf()) ShowNext();
}

void NotificationToast::Update() {
    engine::SceneObject* box = panel.Get();
    if (box == nullptr || !box->ActiveSelf()) return;
    // Real time: a paused game still lets the toast go.
    left_ -= engine::Time::UnscaledDeltaTime();
    if (left_ > 0.0f) return;
    box->SetActive(false);
    ShowNext();
}

void NotificationToast::ShowNext() {
    if (waiting_.empty()) return;
    engine::SceneObject* box = panel.Get();
    if (box == nullptr) {
        // With no panel nothing can be shown, so the queue is emptied instead of growing with each
        // reminder.
        waiting_.clear();
        return;
    }
    // Taken out before pop_front, which destroys the front entry.
    const Entry next = std::move(waiting_.front());
    waiting_.pop_front();
    if (engine::Text* t = title.Get()) t->SetText(next.title);
    if (engine::Text* t = text.Get()) t->SetText(next.text);
    // Each reminder gets the full time from here; what the last one overran is not deducted.
    left_ = kShowSeconds;
    box->SetActive(true);
}
