#pragma once
// Renders a recipe to mono samples: each voice on its own with its effects, then the mix with the
// clip's effects, gain and normalising. A looping clip gets what rings past its end folded back
// onto its start, so it repeats without a seam; any other clip is cut at its duration.

#include <cstddef>
#include <vector>

#include "Recipe.hpp"

namespace synth {

struct Rendered {
    std::vector<float> samples;  // -1 to 1, recipe.duration * recipe.rate of them
    std::size_t clipped = 0;     // samples that had to be limited to -1 to 1
};

Rendered Render(const Recipe& recipe);

}  // namespace synth
