#pragma once
// The rules of the level gallery's second view ("Levels" drawn as one pack at a time on a panel
// that jumps between packs) and of its first-visit tutorial, kept apart from the components so
// tests can read them as tables. The records, the fuel cost and the start are the live gallery's
// (GalleryRules.hpp, GalleryStart.hpp).

#include <optional>
#include <string_view>

namespace second_gallery {

/// The settings asset and its line that choose the gallery's view, and the preference that, when
/// set to one of the views, wins over it (`records --pref levelGalleryView 2`).
inline constexpr const char* kSettings = "LevelGallery";
inline constexpr const char* kViewPreference = "levelGalleryView";
/// The views: the live strip the menu has always opened, and the second one.
inline constexpr int kStripView = 1;
inline constexpr int kPackView = 2;
/// The view a setting's number and a stored preference choose: a preference of 1 or 2 wins; any
/// other value (or none) leaves the setting, and a setting that is not 1 or 2 gives the strip.
int ChooseView(int setting, std::optional<int> preference);
/// True when "Levels" is the second view: the settings asset's line and the preference read.
bool SecondViewChosen();

/// A press dragged further than this share of the screen width shows the neighbouring pack.
inline constexpr float kSwipeShare = 1.0f / 20.0f;
/// What a press at `pressX` now at `x` asks of a screen `width` wide with `activePack` shown:
/// +1 the next pack, -1 the previous one, 0 nothing (not far enough, or no pack beyond).
int SwipeStep(float pressX, float x, float width, int activePack);

/// The pack a level icon belongs to, from the name of its parent (the pack object is named by
/// its number): nothing for a name that is not a whole number from 1 to 4.
std::optional<int> PackFromName(std::string_view name);

/// The lamp's swing: degrees per physics step and the amplitude either side of upright.
inline constexpr float kLampStep = 0.1f;
inline constexpr float kLampAmplitude = 5.0f;
/// One physics step of a lamp at `angle` (degrees, any turn) swinging left while `rotLeft`:
/// returns the new angle and flips `rotLeft` at either end of the swing.
float SwingStep(float angle, bool& rotLeft, float amplitude = kLampAmplitude);

/// The chain overlay's fade per physics step, and the badge's per frame for a second.
inline constexpr float kChainFadeStep = 0.1f;
inline constexpr float kBadgeFadeStep = 0.07f;
inline constexpr float kBadgeFadeSeconds = 1.0f;
/// A hidden light and a nearly clear start of a fade: not 0, so a widget stays in the draw lists.
inline constexpr float kDimAlpha = 0.01f;
/// The car icon's move: its fade away per end of frame, the wait before it lands, the blinks of
/// the target's light and the fade in per end of frame.
inline constexpr float kCarLeaveStep = 0.08f;
inline constexpr float kCarLandWait = 0.5f;
inline constexpr float kCarBlink = 0.1f;
inline constexpr float kCarArriveStep = 0.04f;
/// The badge of a level's ticket boxes stands this far above the chain overlay's middle, and the
/// flash of the car's move this far above the icon.
inline constexpr float kBadgeY = 40.0f;
inline constexpr float kFlashY = 23.0f;

/// The tutorial's highlight pulse: the factor of a copy's scale grows by kPulseStep a frame to
/// kPulseTop, falls back to 1, once more, and ends. `Step` advances one frame: true while the
/// pulse goes on (then `factor` is the scale to show), false on the frame it ends (no change).
struct Pulse {
    static constexpr float kPulseStep = 0.015f;
    static constexpr float kPulseTop = 1.2f;
    float factor = 1.0f;
    bool rising = true;
    int bottoms = 0;
    bool Step();
};

/// The tutorial's copies are raised this far above what they copy; their fade-in lasts this long;
/// the first captions stand this long before the pulses.
inline constexpr int kTutorialDepth = 60;
inline constexpr float kCopyFade = 0.5f;
inline constexpr float kCaptionWait = 1.5f;
/// The second group's labels all but vanish while the rest of it is raised.
inline constexpr float kLabelAlpha = 0.01f;
/// The cell pinning of the tutorial's hand and caption lasts this long, in game time; the caption
/// stands this far from the cell.
inline constexpr float kPinSeconds = 5.0f;
inline constexpr float kPinCaptionX = 45.0f;
inline constexpr float kPinCaptionY = -80.0f;

}  // namespace second_gallery
