#pragma once
// The desktop stand-in for the phone's notification banner: while the game runs, each delivered
// reminder shows its title and text in a small panel at the top of the screen for a few seconds,
// drawn over every other canvas and never taking a tap. Reminders due together show one after
// another.

#include <deque>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class NotificationToast : public engine::Component {
public:
    /// Name of the persistent object that carries the toast.
    static constexpr const char* kObjectName = "_notificationToast";
    /// Seconds of real time each reminder stays on screen.
    static constexpr float kShowSeconds = 4.0f;
    /// Above every canvas of the game.
    static constexpr int kSortOrder = 1000;

    /// The panel and its two lines.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> title, text;

    /// Makes the persistent toast unless it exists; returns it.
    static NotificationToast& Ensure();
    /// Shows a reminder now, or after those already waiting.
    void Show(const std::string& titleText, const std::string& bodyText);

    void Awake() override;
    void Update() override;

private:
    struct Entry {
        std::string title;
        std::string text;
    };
    void ShowNext();

    std::deque<Entry> waiting_;
    float left_ = 0.0f;
};
