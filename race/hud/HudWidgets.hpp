#pragma once
// The building blocks the race HUD's scene builders share: anchored boxes, pictures, texts with a
// shadow, clip players on real time, buttons bound to handlers. Used while a scene is being built.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class AnimationClip;
class AnimationPlayer;
class Button;
class Image;
class SceneObject;
class Slider;
class Transform;
}  // namespace engine

namespace hud_widgets {

inline constexpr engine::Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
inline constexpr engine::Color kCream{0.98f, 0.93f, 0.80f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr engine::Color kGreen{0.36f, 0.80f, 0.36f, 1.0f};
inline constexpr engine::Color kOrange{1.0f, 0.65f, 0.3f, 1.0f};
inline constexpr engine::Color kBlue{0.35f, 0.66f, 1.0f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

// Anchors.
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kLeftEdge{0.0f, 0.5f};
inline constexpr engine::Vec2 kRightEdge{1.0f, 0.5f};

/// A widget anchored at one point of its parent, placed by its pivot.
engine::SceneObject& Box(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 pos, engine::Vec2 pivot = kCentre);
/// A widget filling its parent.
engine::SceneObject& Stretched(const std::string& name, engine::Transform& parent);
/// A sprite that keeps its shape and takes no taps.
engine::Image& Picture(engine::SceneObject& o, const std::string& sprite, engine::Color color = kWhite);
/// A flat colour, taking taps (a blocker) or not.
engine::Image& Plain(engine::SceneObject& o, engine::Color color, bool blocksTaps);
engine::Text& Words(engine::SceneObject& o, const std::string& text, int size, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::FontStyle style = engine::FontStyle::Bold);
/// A bold text with a dark copy under it, so it reads over any sky or ground.
engine::Text& Shadowed(engine::SceneObject& o, const std::string& text, int size, engine::Color color,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
/// A clip player on `o` holding `clips`, on real time unless `unscaled` is false.
engine::AnimationPlayer& Player(engine::SceneObject& o,
                                std::initializer_list<std::shared_ptr<const engine::AnimationClip>> clips,
                                bool unscaled = true);
/// A button with the kit's press feedback and click sound, bound to `onClick`.
engine::Button& Tappable(engine::SceneObject& o, std::function<void()> onClick);
/// A captioned button placed like Box.
engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                              engine::Vec2 size, engine::Vec2 pos, const std::string& caption,
                              engine::Color tint, std::function<void()> onClick);
/// A slider showing a fraction: a trough and a fill that grows from the left; it takes no touches.
engine::Slider& Gauge(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                      engine::Vec2 size, engine::Vec2 pos, engine::Color fill, bool trough = true);

/// The caption of a captioned button (or of the button on `o`).
engine::Text& CaptionOf(engine::Button& button);
engine::Text& CaptionOf(engine::SceneObject& o);
/// Pairs a label with the label holder of its screen under a text key (writing the key's text):
/// it follows the language from then on.
engine::Text& Localize(std::string_view key, engine::Text& label);

/// A handler of a component of the scene, bound to a widget: runs while the component exists.
using engine::Call;

}  // namespace hud_widgets
