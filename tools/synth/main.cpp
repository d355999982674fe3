// synth: turns sound recipes (data/sounds/*.xml) into WAV clips named after them.
//
//   synth --out DIR RECIPE.xml...
//
// Exits non-zero when a recipe is broken or a file cannot be written, so the build stops on it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Recipe.hpp"
#include "Synth.hpp"
#include "Wav.hpp"

namespace {

constexpr const char* kUsage = "usage: synth --out DIR RECIPE.xml...";

// Loads, renders and writes one recipe, reporting its own errors. Limited samples only cause a
// warning: the clip is still written and counts as made.
bool Make(const std::filesystem::path& recipeFile, const std::filesystem::path& outDir) {
    std::string error;
    const auto recipe = synth::LoadRecipe(recipeFile, error);
    if (!recipe) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return false;
    }
    const synth::Rendered sound = synth::Render(*recipe);
    if (sound.clipped > 0) {
        std::fprintf(stderr, "synth: %s: warning: %zu samples limited; lower its gain\n", recipeFile.c_str(),
                     sound.clipped);
    }
    // The clip takes the name held in the recipe, and its rate must be the one Render used.
    if (!synth::WriteWav(outDir / (recipe->name + ".wav"), sound.samples, recipe->rate, error)) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir;
    std::vector<std::filesystem::path> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A trailing --out without a directory falls through to the next branch and ends in the
        // usage message.
        if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (a.starts_with("-")) {
            std::fprintf(stderr, "%s\n", kUsage);
            return 2;
        } else {
            recipes.emplace_back(a);
        }
    }
    // Status 2 marks a wrong command line; 1 marks a failure while working.
    if (outDir.empty() || recipes.empty()) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    std::error_code ec;
    // A directory that already exists is no error here.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "synth: %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    // Make stands before ok so that it runs even after a failure: one run reports every broken
    // recipe.
    for (const auto& r : recipes) ok = Make(r, outDir) && ok;
    return ok ? 0 : 1;
}
