#pragma once
// A line under part of a text: from the character `underlineStart` to `underlineEnd`, in the
// text's colour, one tenth of a line high, following the text's layout every frame.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class Underline : public engine::Component {
public:
    /// Index of the first character under the line (set in the scene).
    int underlineStart = 0;
    /// Index of the character the line ends at (set in the scene).
    int underlineEnd = 0;

    /// Makes the line as a child "Underline" of its own object.
    void Start() override;
    /// Places the line under the characters when the indices fit the layout; else it stays.
    void Update() override;

private:
    engine::Ref<engine::Text> text_;
    /// The line's rectangle, made at start.
    engine::Ref<engine::RectTransform> lineRect_;
};
