#pragma once
// Group settings for a widget subtree: a shared alpha, whether it takes input, whether it is hit.

#include "engine/Component.hpp"

namespace engine {

/// Multiplies the alpha of every widget below it and can switch their input off.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    /// Selectables below it react to input.
    bool interactable = true;
    /// Hit areas below it can be hit.
    bool blocksRaycasts = true;
    /// Ignores the groups above it.
    bool ignoreParentGroups = false;
};

/// Clips the widgets below it to its rectangle (its screen bounds), for drawing and for hits.
class RectMask : public Component {};

}  // namespace engine
