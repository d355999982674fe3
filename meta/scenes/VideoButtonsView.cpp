#include <string>

#include "core/Progress.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/MetaRules.hpp"
#include "meta/VideoButtonsRubyAndFuelInLevels.hpp"
#include "meta/scenes/MetaScenes.hpp"

namespace {

using namespace engine;
using core_scenes::Placed;

constexpr Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
constexpr Color kCream{0.98f, 0.93f, 0.80f, 1.0f};
constexpr Color kRubyTint{1.0f, 0.55f, 0.68f, 1.0f};
constexpr Color kFuelTint{1.0f, 0.68f, 0.32f, 1.0f};
constexpr float kFace = 120.0f;

Image& Picture(SceneObject& o, const std::string& sprite) {
    Image& image = o.AddComponent<Image>(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// A round face with the reward's icon and the video sign (the button), and its caption on a tab
/// under it. The caption is not part of the button: while a cooldown hides the button, the tab
/// stays and counts the wait down.
Button& RewardButton(const std::string& name, Transform& parent, Vec2 offset, Color tint,
                     const std::string& icon, Ref<Text>& caption, LocalizationObjectReferences& texts) {
    SceneObject& holder = Placed("reward_" + name, parent, {kFace + 20.0f, kFace + 50.0f}, offset);
    Transform& t = holder.GetTransform();
    // The face is the button (hidden and shown as one); a clear image takes its taps.
    SceneObject& o = Placed(name, t, {kFace + 20.0f, kFace + 10.0f}, {0.0f, 20.0f});
    o.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    o.AddComponent<ButtonPressTween>();
    Button& button = o.AddComponent<Button>();
    SceneObject& face = Placed("face", o.GetTransform(), {kFace, kFace}, {0.0f, 5.0f});
    Image& round = face.AddComponent<Image>("hud/round_button");
    round.color = tint;
    round.preserveAspect = true;
    round.raycastTarget = false;
    button.targetGraphic = Ref<Graphic>(round);
    Picture(Placed("icon", face.GetTransform(), {64.0f, 64.0f}, {0.0f, 4.0f}), icon);
    Picture(Placed("video", face.GetTransform(), {46.0f, 34.0f}, {38.0f, -38.0f}), "hud/video");
    // The caption sits on a cream tab under the face: "FREE", or the cooldown's h:mm:ss.
    SceneObject& tab = Placed("tab", t, {kFace + 20.0f, 44.0f}, {0.0f, -48.0f});
    Image& back = tab.AddComponent<Image>("ui/button");
    back.type = ImageType::Sliced;
    back.color = kCream;
    back.raycastTarget = false;
    SceneObject& label = Placed("caption", tab.GetTransform(), {kFace + 8.0f, 40.0f}, {0.0f, 2.0f});
    caption = Ref<Text>(texts.AddLabel("FREE", core_scenes::TextOn(label, "", 26, kInk, FontStyle::Bold)));
    return button;
}

/// The screen's side of the pair: the reward component hides both buttons when it wakes and a
/// button while its cooldown runs; this shows every button whose kind is free (it runs after that
/// component, which sits earlier on the same object).
class ShowVideoButtons : public Component {
public:
    Ref<VideoButtonsRubyAndFuelInLevels> buttons;

    void OnEnable() override { ShowFree(); }
    void Update() override { ShowFree(); }

private:
    void ShowFree() {
        VideoButtonsRubyAndFuelInLevels* b = buttons.Get();
        if (!b) return;
        const Progress::Shop& shop = Progress::shop();
        ShowIfFree(b->_btnRuby.Get(), shop.ClicTimerForRuby);
        ShowIfFree(b->_btnFuel.Get(), shop.ClicTimerForFuel);
    }
    static void ShowIfFree(Button* button, int claims) {
        if (button && claims != meta_rules::kClaimsBeforeCooldown && !button->Owner().ActiveSelf())
            button->Owner().SetActive(true);
    }
};

}  // namespace

VideoButtonsRubyAndFuelInLevels& BuildVideoButtons(Transform& parent, LocalizationObjectReferences& texts) {
    SceneObject& root = CreateObject("VideoButtons", &parent);
    root.AddComponent<RectTransform>().Stretch();
    VideoButtonsRubyAndFuelInLevels& buttons = root.AddComponent<VideoButtonsRubyAndFuelInLevels>();
    buttons._btnRuby = Ref<Button>(RewardButton("btnRuby", root.GetTransform(), {-90.0f, 0.0f}, kRubyTint,
                                                "items/ruby", buttons.RubyTimer, texts));
    buttons._btnFuel = Ref<Button>(RewardButton("btnFuel", root.GetTransform(), {90.0f, 0.0f}, kFuelTint,
                                                "hud/fuel", buttons.FuelTimer, texts));
    root.AddComponent<ShowVideoButtons>().buttons = Ref<VideoButtonsRubyAndFuelInLevels>(buttons);
    return buttons;
}
