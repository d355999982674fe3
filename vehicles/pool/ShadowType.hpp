#pragma once
// How a ground shadow is sized under its owner. Obstacles carry one for the level streamer, which
// hands it to the shadow pool.

enum class ShadowType : int {
    /// The shadow keeps whatever scale it has.
    None = 0,
    /// A square scale set from the size once when shown.
    FixedSize = 1,
    /// The owner's width, the height from the size and the owner's height, every frame.
    SmartSize = 2,
};
