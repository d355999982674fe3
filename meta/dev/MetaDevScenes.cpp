/*
 * Builds two developer scenes and registers each under its name. One holds nothing but the label
 * check; the other puts the reward-video buttons on a canvas with a line showing the player's
 * rubies and fuel. That line polls the shop record and the fuel count, so a claimed reward shows
 * without any link to the buttons.
 */
#include <string>

#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/VideoButtonsRubyAndFuelInLevels.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "meta/scenes/MetaScenes.hpp"

namespace {

using namespace engine;

constexpr Color kSky{0.42f, 0.70f, 0.93f, 1.0f};
constexpr Color kInk{0.17f, 0.13f, 0.20f, 1.0f};

/// Keeps the player's rubies and fuel on screen beside the reward buttons.
class VideoButtonsShowcase : public Component {
public:
    Ref<Text> wallet;

    void Start() override {
        Debug::Log("VideoButtonsTest: " + std::to_string(Progress::shop().currency) + " rubies, " +
                   std::to_string(GameEnergyLogic::GetEnergy()) + " fuel");
    }

    void Update() override {
        const int rubies = Progress::shop().currency;
        const int fuel = GameEnergyLogic::GetEnergy();
        // The text is rebuilt only when a number has changed, not every frame.
        if (rubies == rubies_ && fuel == fuel_) return;
        rubies_ = rubies;
        fuel_ = fuel;
        if (Text* t = wallet.Get()) t->SetText(std::to_string(rubies) + "   /   " + std::to_string(fuel));
    }

private:
    // Starting at -1 makes even a count of 0 differ, so an empty wallet is written on the first
    // Update too.
    int rubies_ = -1;
    int fuel_ = -1;
};

void BuildLabelCheck() {
    CreateObject("_labelCheck").AddComponent<LabelCheck>();
}

void BuildVideoButtonsTest() {
    SceneObject& canvas = core_scenes::ScreenCanvas("VideoButtonsCanvas", 0);
    core_scenes::Backdrop(canvas.GetTransform(), kSky, false);
    LocalizationObjectReferences& texts = canvas.AddComponent<LocalizationObjectReferences>();
    VideoButtonsShowcase& showcase = canvas.AddComponent<VideoButtonsShowcase>();
    BuildVideoButtons(canvas.GetTransform(), texts);
    // The reference must be set before the first Update, which remembers the numbers even without
    // a label and would then write nothing until one of them changed.
    showcase.wallet = Ref<Text>(core_scenes::TextOn(
        core_scenes::Placed("Wallet", canvas.GetTransform(), {600.0f, 60.0f}, {0.0f, 220.0f}), "", 40, kInk,
        FontStyle::Bold));
}

}  // namespace

void RegisterMetaDevScenes(SceneManager& scenes) {
    // The name is the same constant that LabelCheck::Measure unloads; under another name the scene
    // would not be removed after the check.
    scenes.Register(LabelCheck::kSceneName, BuildLabelCheck);
    scenes.Register("VideoButtonsTest", BuildVideoButtonsTest);
}
