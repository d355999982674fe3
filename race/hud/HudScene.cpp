/*
 * Builds the race HUD in code, along with the templates for the floating label, the enemy marker
 * and the loading screen. BuildRaceHud calls one function per part; each makes its objects under
 * the HUD's root, stores references to them in the part's component and returns that component for
 * GuiContainer to hold. The order of the calls matters twice: siblings built later draw over
 * earlier ones, and some parts read references that others must have filled before. Positions are
 * offsets from the given anchor in units of the 1280 x 720 layout, y up, so a change to one box
 * can make it touch its neighbours.
 */
#include "race/hud/HudScene.hpp"

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiCollider.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIColorTint.hpp"
#include "race/hud/GUIControllsButton.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIInterfaceMessage.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudClips.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/HudWidgets.hpp"
#include "race/hud/PreloaderCanvas.hpp"
#include "race/hud/ResultScene.hpp"
#include "race/hud/SecondCarWindows.hpp"
#include "race/hud/ShadowText.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/weapons/BombRecharger.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

constexpr Color kTiltTint{0.55f, 0.78f, 1.0f, 1.0f};
constexpr Color kTurboTint{1.0f, 0.62f, 0.25f, 1.0f};
constexpr Color kBombTint{0.96f, 0.42f, 0.38f, 1.0f};
constexpr Color kHealthFill{0.36f, 0.85f, 0.38f, 1.0f};
constexpr Color kTurboFill{0.25f, 0.72f, 1.0f, 1.0f};
// The alpha of 0.85 lets the plain gauge underneath shine through a little, since the boost gauges
// lie right on top of it.
constexpr Color kPoolFill{1.0f, 0.86f, 0.3f, 0.85f};

// The HUD draws over the race's world and under the windows other subsystems open over it.
constexpr int kSortOrder = 10;
// The loading screen covers everything while the race is built.
constexpr int kPreloaderSortOrder = 90;

// The car panel's rows under the top edge: health, turbo, bombs; and the gauges' icons.
constexpr float kHealthRow = -30.0f;
constexpr float kTurboRow = -80.0f;
// The rows are as tight as their icons allow: the turbo's 48 high icon ends at -104, and the 56
// high bomb box round -134 begins at -106.
constexpr float kBombRow = -134.0f;
constexpr float kGaugeIcon = 48.0f;

// The pause window's buttons above its lower edge, the restart's fuel cost under it inside.
constexpr float kPauseButtonsY = 105.0f;

// The bar's length in marker units, and where it sits below the top edge.
constexpr float kBarLength = 400.0f;
// The bar hangs by its top edge, so this is the gap above it. Its box and its slide clip both take
// the value from here and stay in step when it changes.
constexpr float kBarY = -14.0f;

// --- touch controls ------------------------------------------------------------------------------

GUIControllsButton& ControlButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos,
                                  float size, Color tint, const std::string& icon, bool isTurbo) {
    // The touch area is larger than the face, so a thumb that lands near the edge still counts.
    SceneObject& o = Box(name, parent, anchor, {size + 30.0f, size + 30.0f}, pos);
    Plain(o, kClear, false);
    // The tap target the tutorials switch off while they pulse the button.
    o.AddComponent<UiCollider>();
    SceneObject& container = Stretched("container", o.GetTransform());
    // Takes the touch margin off again: a size of 150 makes a box of 180, and 15 off each side
    // leaves a face of 150.
    container.GetComponent<RectTransform>()->Stretch(15.0f, 15.0f, 15.0f, 15.0f);
    // The pictures let touches through to the box behind them, which is the object that carries
    // the button.
    container.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Picture(Stretched("face", container.GetTransform()), "hud/round_button", tint);
    SceneObject& iconObj = Stretched("icon", container.GetTransform());
    // A fifth off each side leaves the icon three fifths of the face: for a size of 150 that is 30
    // off each side and an icon of 90.
    iconObj.GetComponent<RectTransform>()->Stretch(size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    Image& iconImage = Picture(iconObj, icon);
    // The component goes on the touch box, not on the face; it reaches the pictures through the
    // two references set next.
    GUIControllsButton& b = o.AddComponent<GUIControllsButton>();
    b.buttonContainer = Ref<SceneObject>(container);
    b.buttonIcon = Ref<Image>(iconImage);
    b.isTurbo = isTurbo;
    return b;
}

GUIControllsMessenger& BuildControls(Transform& root) {
    SceneObject& panel = Stretched("Controlls", root);
    Transform& p = panel.GetTransform();
    GUIControllsMessenger& m = panel.AddComponent<GUIControllsMessenger>();
    // Left thumb: the two tilts side by side; right thumb: turbo in the corner, bombs beside it.
    m.buttonTiltLeft = ControlButton("btn_tilt_left", p, kBottomLeft, {112.0f, 112.0f}, 150.0f, kTiltTint,
                                     "hud/icon_tilt_left", false);
    // The two touch boxes are 180 wide, so they meet at x = 202 (112 + 90 and 292 - 90) without
    // overlapping. Enlarging one means moving the other.
    m.buttonTiltRight = ControlButton("btn_tilt_right", p, kBottomLeft, {292.0f, 112.0f}, 150.0f, kTiltTint,
                                      "hud/icon_tilt_right", false);
    m.buttonPower = ControlButton("btn_turbo", p, kBottomRight, {-124.0f, 124.0f}, 170.0f, kTurboTint,
                                  "hud/icon_turbo", true);
    // The bomb's touch box is 170 wide and reaches from -403 to -233; the turbo's, 200 wide,
    // starts at -224. That leaves 9 between them.
    m.buttonWeapon =
        ControlButton("btn_bomb", p, kBottomRight, {-318.0f, 100.0f}, 140.0f, kBombTint, "items/bomb", false);
    // Covers x from 14 to 102, so it ends 12 short of the gauge icons, which begin at 114.
    SceneObject& pause = Box("btn_pause", p, kTopLeft, {88.0f, 88.0f}, {58.0f, -56.0f});
    Image& face = pause.AddComponent<Image>("hud/icon_pause");
    face.preserveAspect = true;
    Tappable(pause, Call(m, &GUIControllsMessenger::onTopRightButtonPressed));
    m.topLeftBtn = Ref<SceneObject>(pause);
    // The keyboard component gets the same messenger that holds the touch buttons, so both kinds
    // of input meet in one object.
    panel.AddComponent<GUIKeyboardControlls>().controls = Ref<GUIControllsMessenger>(m);
    return m;
}

// --- car panel -----------------------------------------------------------------------------------

GUICarInfoFields& BuildCarInfo(Transform& root) {
    SceneObject& panel = Stretched("CarInfoBars", root);
    Transform& p = panel.GetTransform();
    GUICarInfoFields& info = panel.AddComponent<GUICarInfoFields>();

    // Two rows, each gauge with its icon at its start, the icons one above the other.
    info.healthBar = Gauge("healthBar", p, kTopLeft, {250.0f, 36.0f}, {136.0f, kHealthRow}, kHealthFill);
    // Lies on the same rectangle as the health gauge and is built after it, so it covers that
    // gauge while it is on. It starts switched off; the turbo pair below is laid out the same way.
    info.boosthealthBar =
        Gauge("boosthealthBar", p, kTopLeft, {250.0f, 36.0f}, {136.0f, kHealthRow}, kPoolFill, false);
    info.boosthealthBar->Owner().SetActive(false);
    // The icon spans 114 to 162 while the gauges start at 136, so it covers their first 26 units.
    // It has to be built after both of them to lie on top.
    SceneObject& heart = Box("healthIcon", p, kTopLeft, {kGaugeIcon, kGaugeIcon}, {138.0f, kHealthRow});
    Picture(heart, "hud/heart");
    info.healthIcon = Ref<AnimationPlayer>(Player(heart, {hud_clips::IconPop()}));

    info.turboBar = Gauge("turboBar", p, kTopLeft, {250.0f, 36.0f}, {136.0f, kTurboRow}, kTurboFill);
    info.boosturboBar =
        Gauge("boosturboBar", p, kTopLeft, {250.0f, 36.0f}, {136.0f, kTurboRow}, kPoolFill, false);
    info.boosturboBar->Owner().SetActive(false);
    SceneObject& flame = Box("turboIcon", p, kTopLeft, {kGaugeIcon, kGaugeIcon}, {138.0f, kTurboRow});
    Picture(flame, "hud/icon_turbo");
    info.turboIcon = Ref<AnimationPlayer>(Player(flame, {hud_clips::IconPop()}));

    // Bombs: the icon of the kind the car carries, then the count.
    SceneObject& bombs = Box("bombs", p, kTopLeft, {56.0f, 56.0f}, {140.0f, kBombRow});
    info.bombsAnim = Ref<AnimationPlayer>(Player(bombs, {hud_clips::BombPickUp()}));
    // The index in bombIcon is the bomb's kind, so the pictures have to be added in this order.
    // The six fill the same box and kind 0 starts on; a change of kind means switching one off and
    // another on.
    for (int kind = 0; kind < 6; ++kind) {
        SceneObject& icon = Stretched("bomb_" + std::to_string(kind), bombs.GetTransform());
        info.bombIcon.emplace_back(Picture(icon, "hud/bomb_" + std::to_string(kind)));
        icon.SetActive(kind == 0);
    }
    info.rocketsLabel =
        Ref<Text>(Shadowed(Box("rocketsLabel", p, kTopLeft, {70.0f, 50.0f}, {174.0f, kBombRow}, {0.0f, 0.5f}),
                           "0", 38, kWhite, TextAnchor::MiddleLeft));
    // Past the count's box, so a count of two digits keeps clear of it.
    SceneObject& recharger = Box("recharger", p, kTopLeft, {50.0f, 50.0f}, {292.0f, kBombRow});
    // The count's box ends at 244 (174 + 70) and this 50 wide picture starts at 267, so 23 stay
    // free between them.
    Picture(recharger, "hud/recharger");
    recharger.AddComponent<TweenRotation>().style = TweenStyle::Loop;
    // One full turn, so a loop ends at the angle where the next one begins and no jump shows.
    recharger.GetComponent<TweenRotation>()->to = -360.0f;
    // Taken from the recharger itself, so one round of the picture lasts one interval even when
    // that value changes.
    recharger.GetComponent<TweenRotation>()->duration = BombRecharger::kInterval;
    recharger.AddComponent<BombRecharger>();
    recharger.SetActive(false);
    info.recharger = Ref<SceneObject>(recharger);

    // Rubies and the level's ticket boxes, top right.
    SceneObject& ruby = Box("rubyIcon", p, kTopRight, {50.0f, 50.0f}, {-206.0f, -40.0f});
    Picture(ruby, "items/ruby");
    info.rubyIcon = Ref<AnimationPlayer>(Player(ruby, {hud_clips::RubyPulse()}));
    // Hung by its left edge, so a longer number grows to the right, away from the icon. The icon
    // ends at -181; the text begins at -172 and has room up to -22.
    info.rubiesLabel =
        Ref<Text>(Shadowed(Box("rubiesLabel", p, kTopRight, {150.0f, 50.0f}, {-172.0f, -40.0f}, {0.0f, 0.5f}),
                           "0", 40, kWhite, TextAnchor::MiddleLeft));
    SceneObject& boxes = Box("boxes", p, kTopRight, {190.0f, 48.0f}, {-122.0f, -96.0f});
    info.boxes = Ref<SceneObject>(boxes);
    // Places three slots 62 apart, at -62, 0 and 62. With 54 wide pictures that leaves 8 between
    // them, and the outer ends at 89 stay inside the box's half width of 95.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-62.0f + 62.0f * static_cast<float>(i), 0.0f};
        Picture(Box("slot" + std::to_string(i), boxes.GetTransform(), kCentre, {54.0f, 42.0f}, at),
                "hud/ticket_slot");
        SceneObject& ticket =
            Box("ticket" + std::to_string(i), boxes.GetTransform(), kCentre, {54.0f, 42.0f}, at);
        // The place in the array is the slot counted from the left, 0 to 2. The empty slot lies
        // behind on the same spot and stays in view while the ticket is off.
        info.tickets[static_cast<std::size_t>(i)] = Ref<Image>(Picture(ticket, "hud/ticket"));
        ticket.SetActive(false);
    }
    return info;
}

// --- position bar --------------------------------------------------------------------------------

GUIPositionBar& BuildPositionBar(Transform& root) {
    // Right of centre, clear of the gauges on the left.
    SceneObject& bar =
        Box("PositionBar", root, kTop, {kBarLength + 120.0f, 110.0f}, {60.0f, kBarY}, {0.5f, 1.0f});
    // The box is 520 wide and centred 60 right of the middle. On a 1280 wide layout it spans 440
    // to 960, between the gauges, which end at 386, and the ruby icon, which starts at 1049.
    Transform& b = bar.GetTransform();
    GUIPositionBar& pos = bar.AddComponent<GUIPositionBar>();
    pos.pAnimation = Ref<AnimationPlayer>(Player(bar, {hud_clips::BarSlide(kBarY)}));

    // The level bar: a road from the start flag to the finish flag with the cars on it.
    SceneObject& level = Stretched("ForLvlSlider", b);
    pos.ForLvlSlider = Ref<SceneObject>(level);
    // Placed by its left end, half of 400 left of the centre line, so the gauge covers the same
    // stretch as the road box that follows.
    Slider& progress = Gauge("progressSlider", level.GetTransform(), kTop, {kBarLength, 30.0f},
                             {-kBarLength / 2.0f, -30.0f}, {1.0f, 0.84f, 0.3f, 0.55f});
    pos.progressSlider = Ref<Slider>(progress);
    // Sets the start value without raising the slider's change event.
    progress.SetValueWithoutNotify(0.0f);
    // This box is the ruler for the markers. They are anchored to its left edge, so x = 0 is its
    // start, x = 400 its end and x = 200 halfway.
    SceneObject& road = Box("background", level.GetTransform(), kTop, {kBarLength, 30.0f}, {0.0f, -30.0f});
    Image& track = road.AddComponent<Image>("hud/track");
    track.type = ImageType::Sliced;
    track.raycastTarget = false;
    track.color = {1.0f, 1.0f, 1.0f, 0.0f};  // the slider's trough draws the road; this is the markers' frame
    pos.background = Ref<Image>(track);
    Picture(Box("start", road.GetTransform(), kLeftEdge, {30.0f, 42.0f}, {-4.0f, 22.0f}), "hud/flag_start");
    Picture(Box("finish", road.GetTransform(), {1.0f, 0.5f}, {30.0f, 42.0f}, {8.0f, 22.0f}),
            "hud/flag_finish");
    SceneObject& thumb = Box("Thumb", road.GetTransform(), kLeftEdge, {50.0f, 50.0f}, {0.0f, 0.0f});
    Picture(thumb, "hud/thumb_player");
    pos.Thumb = Ref<SceneObject>(thumb);
    // The distance under the player's marker, reaching right of it early on and left further
    // along; either way it stays under the bar, clear of the gauges on its left.
    pos.textR =
        Ref<Text>(Shadowed(Box("textR", thumb.GetTransform(), kCentre, {120.0f, 30.0f}, {40.0f, -38.0f}),
                           "0 M.", 24, kWhite, TextAnchor::MiddleLeft));
    // The mirror image of textR: its box reaches from 100 left of the marker's centre to 20 right
    // of it, and the text ends at that right side. The two boxes overlap, so only one of them can
    // be read at a time.
    pos.textL =
        Ref<Text>(Shadowed(Box("textL", thumb.GetTransform(), kCentre, {120.0f, 30.0f}, {-40.0f, -38.0f}),
                           "0 M.", 24, kWhite, TextAnchor::MiddleRight));
    // Shown by the bar once it follows a car.
    pos.textR->Owner().SetActive(false);
    pos.textL->Owner().SetActive(false);

    // The arena bar: the distance against the arena's length, the best distance and the prize.
    SceneObject& arena = Stretched("ForArenaSlider", b);
    pos.ForArenaSlider = Ref<SceneObject>(arena);
    Slider& arenaBar = Gauge("arenaSlider", arena.GetTransform(), kTop, {kBarLength, 30.0f},
                             {-kBarLength / 2.0f, -30.0f}, kGold);
    arenaBar.SetValueWithoutNotify(0.0f);
    pos.arenaSlider = Ref<Slider>(arenaBar);
    pos.Metraj = Ref<Text>(Shadowed(
        Box("Metraj", arena.GetTransform(), kTop, {300.0f, 44.0f}, {0.0f, -78.0f}), "0 M.", 36, kWhite));
    // This box and NoTakeReward overlap (155 to 325 and 202 to 258 right of the centre line), so
    // one or the other may show, not both.
    SceneObject& won =
        Box("TakeReward", arena.GetTransform(), kTop, {170.0f, 60.0f}, {kBarLength / 2.0f + 40.0f, -30.0f});
    Picture(Box("cup", won.GetTransform(), kLeftEdge, {56.0f, 56.0f}, {28.0f, 0.0f}), "hud/trophy");
    pos.BestScore = Ref<Text>(Shadowed(
        Box("BestScore", won.GetTransform(), kLeftEdge, {110.0f, 40.0f}, {60.0f, 0.0f}, {0.0f, 0.5f}), "0",
        28, kGold, TextAnchor::MiddleLeft));
    pos.TakeReward = Ref<SceneObject>(won);
    SceneObject& toWin =
        Box("NoTakeReward", arena.GetTransform(), kTop, {56.0f, 56.0f}, {kBarLength / 2.0f + 30.0f, -30.0f});
    Picture(toWin, "hud/trophy_off");
    pos.NoTakeReward = Ref<SceneObject>(toWin);

    // The mission counter: the mission's icon, the count and the goal.
    SceneObject& mission = Box("MissionContainer", b, kTop, {300.0f, 64.0f}, {0.0f, -84.0f});
    pos.MissionContainer = Ref<SceneObject>(mission);
    Transform& m = mission.GetTransform();
    // Makes one mission icon. The five stand on the same spot at the counter's left end, so no
    // more than one may be on at a time.
    const auto icon = [&](const char* name, const char* sprite) {
        SceneObject& o = Box(name, m, kLeftEdge, {56.0f, 56.0f}, {40.0f, 0.0f});
        Picture(o, sprite);
        return Ref<SceneObject>(o);
    };
    pos.MissionIcoKill = icon("MissionIcoKill", "hud/mis_kill");
    pos.MissionIcoFrontFlip = icon("MissionIcoFrontFlip", "hud/mis_flipfront");
    pos.MissionIcoBackFlip = icon("MissionIcoBackFlip", "hud/mis_flipback");
    pos.MissionIcoRubis = icon("MissionIcoRubis", "items/ruby");
    pos.MissionIcoDistance = icon("MissionIcoDistance", "hud/mis_distance");
    // The count ends at 70, the goal begins at 100 and the slash stands between them at 84.
    // Aligned right and left, the digits grow away from the slash, so "9 / 10" and "123 / 500"
    // look equally tight.
    pos.CountInMoment = Ref<Text>(Shadowed(Box("CountInMoment", m, kCentre, {100.0f, 50.0f}, {20.0f, 0.0f}),
                                           "0", 40, kWhite, TextAnchor::MiddleRight));
    Shadowed(Box("Slash", m, kCentre, {30.0f, 50.0f}, {84.0f, 0.0f}), "/", 40, kWhite);
    pos.CountMax = Ref<Text>(Shadowed(Box("CountMax", m, kCentre, {100.0f, 50.0f}, {150.0f, 0.0f}), "0", 40,
                                      kGold, TextAnchor::MiddleLeft));
    SceneObject& done = Box("Done", m, kLeftEdge, {48.0f, 48.0f}, {40.0f, 24.0f});
    Picture(done, "ui/check");
    done.SetActive(false);
    Animator& win = mission.AddComponent<Animator>();
    win.AddState({"idle", hud_clips::MissionIdle()});
    win.AddState({"completed", hud_clips::MissionCompleted()});
    // The trigger's name comes from GUIPositionBar, and the transition below has to name the same
    // constant, or the completed state is not reached by it.
    win.AddTrigger(GUIPositionBar::kCompletedTrigger);
    win.AddTransition({"", "completed", {{GUIPositionBar::kCompletedTrigger, true}}});
    // Runs on real time, so the completed clip plays on even while game time is slowed or stopped.
    win.unscaledTime = true;
    pos.WinMissionAnim = Ref<Animator>(win);

    // Of the three layouts only the level bar starts on. The other two are switched off at the
    // end, with their references already set, so switching them on later needs no further
    // building.
    arena.SetActive(false);
    mission.SetActive(false);
    return pos;
}

// --- messages, countdown, super-bonus timer ------------------------------------------------------

GUIInterfaceMessage& BuildMessage(Transform& root) {
    SceneObject& o = Box("Message", root, kCentre, {900.0f, 110.0f}, {0.0f, 150.0f});
    GUIMessagesWords& words = o.AddComponent<GUIMessagesWords>();
    words.thunder = TextKey("thunder");
    words.meteor = TextKey("meteor");
    words.ice = TextKey("ice");
    words.engima = TextKey("engima");
    words.bosskiller = TextKey("bosskiller");
    words.yourock = TextKey("yourock");
    words.yumyum = TextKey("yumyum");
    words.wow = TextKey("wow");
    words.awesome = TextKey("awesome");
    GUIInterfaceMessage& message = o.AddComponent<GUIInterfaceMessage>();
    message.tr = Ref<GUIMessagesWords>(words);
    // The text sits on the same object as the tween below, so scaling that object scales the
    // words.
    message.label = Ref<Text>(Shadowed(o, "", 76, kGold));
    TweenScale& pop = o.AddComponent<TweenScale>();
    pop.from = {0.0f, 0.0f, 1.0f};
    pop.to = {1.0f, 1.0f, 1.0f};
    // The curve's times are shares of this duration: the label overshoots to 1.2 at 0.19 s, is
    // back at 1.0 by 0.32 s, holds until 1.28 s and is gone at 1.6 s. A longer duration stretches
    // the pop and the hold alike.
    pop.duration = 1.6f;
    // Grows in past its size, settles, holds, and shrinks away.
    pop.curve = AnimationCurve({{0.0f, 0.0f}, {0.12f, 1.2f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
    // Disabled for now, or the tween would play as soon as the HUD is up, with no words to show.
    pop.SetEnabled(false);
    // A scale of zero keeps the label out of sight while the object itself stays active.
    o.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    message.tween = Ref<TweenScale>(pop);
    return message;
}

GUIStartCouner& BuildCountdown(Transform& root, GUIControllsMessenger& controls) {
    SceneObject& o = Box("StartCounter", root, kCentre, {900.0f, 200.0f}, {0.0f, 40.0f});
    GUIStartCouner& counter = o.AddComponent<GUIStartCouner>();
    counter.Label = Ref<Text>(Shadowed(o, "", 150, kWhite));
    // The countdown runs on game time, and so does its pop: a pause holds both.
    counter.anim = Ref<AnimationPlayer>(Player(o, {hud_clips::Timer321()}, false));
    // The countdown holds on to the controls' messenger, which is why BuildControls has to run
    // first.
    counter.controlls = Ref<GUIControllsMessenger>(controls);
    o.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    return counter;
}

BoostTimer& BuildBoostTimer(Transform& root) {
    // The upper edge lies at -128, just under the ticket boxes, which end at -120.
    SceneObject& o = Box("BoostTimer", root, kTopRight, {100.0f, 100.0f}, {-76.0f, -178.0f});
    BoostTimer& timer = o.AddComponent<BoostTimer>();
    Player(o, {hud_clips::TimerPop()});
    struct Kind {
        const char* name;
        const char* sprite;
        Color tint;
    };
    // The world's tint while each bonus runs: a storm darkens, meteors glow, the freeze turns it icy.
    const Kind kinds[] = {{BoostTimer::kCloud, "hud/bonus_cloud", {0.12f, 0.14f, 0.30f, 0.35f}},
                          {BoostTimer::kMeteors, "hud/bonus_meteors", {0.95f, 0.38f, 0.08f, 0.28f}},
                          {BoostTimer::kFrozen, "hud/bonus_frozen", {0.55f, 0.86f, 1.0f, 0.38f}}};
    // Each bonus gets a dim full picture and, over it, a bright one that can be wiped away in a
    // circle. The three icons fill the same box and start off.
    for (const Kind& k : kinds) {
        SceneObject& icon = Stretched(k.name, o.GetTransform());
        SceneObject& back = Stretched("back", icon.GetTransform());
        Image& backImage = Picture(back, k.sprite, {0.15f, 0.12f, 0.2f, 0.6f});
        backImage.depth = -1;  // under the emptying fill
        Image& fill = Picture(icon, k.sprite);
        fill.type = ImageType::Filled;
        fill.fillMethod = FillMethod::Radial360;
        fill.fillOrigin = kOrigin360Top;
        // The fill runs from the top against the clock, so as it shrinks the gap opens clockwise,
        // like a clock's hand: at 0.75 the quarter from twelve to three o'clock is empty.
        fill.fillClockwise = false;
        timer.Icons.push_back({k.name, Ref<Image>(fill), k.tint});
        icon.SetActive(false);
    }
    return timer;
}

// --- boosters -----------------------------------------------------------------------------------

struct SlotParts {
    Ref<Text> label;
    Ref<SceneObject> panel;
    // The ready, video and active boxes lie on the same 190 by 50 strip at the slot's foot, so
    // only one of the three may show at a time.
    Ref<SceneObject> ready;
    Ref<SceneObject> video;
    Ref<SceneObject> active;
    Ref<SceneObject> badge;
    Ref<Text> count;
    // The text lies inside the video box and so shows and hides with it.
    Ref<Text> price;
};

/// One booster slot: its panel carries the button; the caption sits three levels below it.
SlotParts BoosterSlot(const std::string& name, Transform& parent, Vec2 pos, const std::string& picture,
                      const std::string& caption, std::function<void()> onClick) {
    SlotParts s;
    SceneObject& panel = Box(name, parent, kCentre, {210.0f, 250.0f}, pos);
    Image& face = panel.AddComponent<Image>("ui/panel");
    face.type = ImageType::Sliced;
    Button& button = Tappable(panel, std::move(onClick));
    button.colors.disabled = {1.0f, 1.0f, 1.0f, 1.0f};  // a taken slot keeps its colour; its look says so
    s.panel = Ref<SceneObject>(panel);
    Transform& p = panel.GetTransform();
    Picture(Box("picture", p, kCentre, {120.0f, 120.0f}, {0.0f, 34.0f}), picture);
    SceneObject& content = Stretched("content", p);
    SceneObject& box = Box("captionBox", content.GetTransform(), kTop, {190.0f, 40.0f}, {0.0f, -22.0f});
    SceneObject& label = Stretched(name + "_label", box.GetTransform());
    s.label = Ref<Text>(Localize(caption, Words(label, "", 26, kInk)));
    // In stock: a free take; out of stock: the ruby price; taken: a tick.
    SceneObject& ready = Box("use", p, {0.5f, 0.0f}, {190.0f, 50.0f}, {0.0f, 40.0f});
    Localize("FREE", Words(ready, "", 30, {0.2f, 0.6f, 0.2f, 1.0f}));
    s.ready = Ref<SceneObject>(ready);
    SceneObject& video = Box("video", p, {0.5f, 0.0f}, {190.0f, 50.0f}, {0.0f, 40.0f});
    Picture(Box("ruby", video.GetTransform(), kLeftEdge, {40.0f, 40.0f}, {44.0f, 0.0f}), "items/ruby");
    s.price = Ref<Text>(
        Words(Box("price", video.GetTransform(), kLeftEdge, {110.0f, 40.0f}, {70.0f, 0.0f}, {0.0f, 0.5f}),
              "500", 30, kInk, TextAnchor::MiddleLeft));
    s.video = Ref<SceneObject>(video);
    SceneObject& active = Box("active", p, {0.5f, 0.0f}, {190.0f, 50.0f}, {0.0f, 40.0f});
    Picture(Box("tick", active.GetTransform(), kLeftEdge, {40.0f, 40.0f}, {30.0f, 0.0f}), "ui/check");
    Localize("ACTIVE", Words(Box("text", active.GetTransform(), kLeftEdge, {130.0f, 40.0f}, {56.0f, 0.0f},
                                 {0.0f, 0.5f}),
                             "", 28, {0.2f, 0.6f, 0.2f, 1.0f}, TextAnchor::MiddleLeft));
    s.active = Ref<SceneObject>(active);
    // The badge sticks out of the slot's corner: its centre is 8 inside and its half width is 26,
    // which leaves 18 outside.
    SceneObject& badge = Box("count", p, kTopRight, {52.0f, 52.0f}, {-8.0f, -8.0f});
    Picture(badge, "ui/knob", kGold);
    s.count = Ref<Text>(Words(Stretched("n", badge.GetTransform()), "0", 26, kInk));
    s.badge = Ref<SceneObject>(badge);
    return s;
}

/// A screen-covering colour inside the booster panel: it fades and goes with the panel.
SceneObject& PanelTint(const std::string& name, Transform& panel, Color color) {
    // A stretched child would be no larger than the 760 by 420 panel. A fixed 4000 square reaches
    // 2000 each way from the panel's centre, far past the 640 by 360 half size of the layout, with
    // room left for wider screens.
    SceneObject& o = Box(name, panel, kCentre, {4000.0f, 4000.0f}, {});
    Plain(o, color, false);
    o.SetActive(false);
    return o;
}

GUIBoosters& BuildBoosters(Transform& root, TutorialGUI& tutorial) {
    SceneObject& panel = Box("Boosters", root, kCentre, {760.0f, 420.0f}, {0.0f, -10.0f});
    // One group over the whole panel, so a single alpha fades the slots, the tints and the button
    // together.
    panel.AddComponent<CanvasGroup>();
    GUIBoosters& boosters = panel.AddComponent<GUIBoosters>();
    Transform& p = panel.GetTransform();
    // The tints lie under the slots; the pre-race one carries the offer's title.
    SceneObject& tintAll = PanelTint("TintForHealAndTurbo", p, {0.0f, 0.0f, 0.0f, 0.45f});
    SceneObject& red = PanelTint("tintRed", p, {0.9f, 0.1f, 0.1f, 0.2f});
    SceneObject& green = PanelTint("tintGreen", p, {0.2f, 0.9f, 0.3f, 0.2f});
    // Narrow enough to leave the rubies beside it their room.
    Localize("BOOSTERS",
             Shadowed(Box("title", tintAll.GetTransform(), kCentre, {360.0f, 60.0f}, {0.0f, 182.0f}), "", 48,
                      kWhite));
    boosters.ShowAnim = Ref<AnimationPlayer>(Player(panel, {hud_clips::PanelShow()}));
    boosters.TintForHealAndTurbo = Ref<SceneObject>(tintAll);
    boosters.tintRed = Ref<SceneObject>(red);
    boosters.tintGreen = Ref<SceneObject>(green);
    boosters.redAnim = Ref<AnimationPlayer>(Player(red, {hud_clips::Flash()}));
    // The panel and the tutorial point at each other. The tutorial is built first and passed in;
    // its reference back to the panel is set by BuildRaceHud afterwards.
    boosters.tutorial = Ref<TutorialGUI>(tutorial);
    GUIBoostersWords& words = panel.AddComponent<GUIBoostersWords>();
    words.free = TextKey("FREE");
    words.norubies = TextKey("NO RUBIES");
    words.active = TextKey("ACTIVE");
    boosters.tr = Ref<GUIBoostersWords>(words);

    // The player's rubies, the icon going with the count.
    SceneObject& rubies = Box("RubiesLabel", p, kTopRight, {150.0f, 44.0f}, {-150.0f, -34.0f}, {0.0f, 0.5f});
    boosters.RubiesLabel = Ref<Text>(Shadowed(rubies, "0", 34, kWhite, TextAnchor::MiddleLeft));
    // Measured from the panel's centre, this icon begins at 182 (380 - 150 - 26 - 22), and the
    // title, 360 wide, ends at 180. A wider title or a shift to the left would make them touch.
    Picture(Box("ruby", rubies.GetTransform(), kLeftEdge, {44.0f, 44.0f}, {-26.0f, 0.0f}), "items/ruby");
    SlotParts turbo = BoosterSlot("booster_turbo", p, {-120.0f, -10.0f}, "hud/booster_turbo",
                                  TextKey("TURBO"), Call(boosters, &GUIBoosters::onTurboClick));
    // The turbo and health slots are 210 wide and centred at -120 and 120, so the gap between them
    // is 30.
    SlotParts health = BoosterSlot("booster_health", p, {120.0f, -10.0f}, "hud/booster_health",
                                   TextKey("HEALTH"), Call(boosters, &GUIBoosters::onHealthClick));
    // The revive slot stands in the middle, from -105 to 105, and so overlaps the other two. It
    // may show only while they are hidden, and it starts off.
    SlotParts revive = BoosterSlot("booster_revive", p, {0.0f, -10.0f}, "hud/booster_revive",
                                   TextKey("REVIVE"), Call(boosters, &GUIBoosters::onHealthRestoreClick));
    boosters.TurboLable = turbo.label;
    boosters.HealthLabel = health.label;
    boosters.HealthRestoreLabel = revive.label;
    boosters.notActiveTurbo = turbo.ready;
    boosters.videoTurbo = turbo.video;
    boosters.ActiveTurbo = turbo.active;
    boosters.countTurbos = turbo.badge;
    boosters.countTurbo = turbo.count;
    boosters.notActiveHeal = health.ready;
    boosters.videoHeal = health.video;
    boosters.ActiveHeal = health.active;
    boosters.countHeal = health.badge;
    boosters.countHeals = health.count;
    boosters.countReviwe = revive.count;
    // Index 0 is the turbo's price and index 1 the health's. The revive slot's price is left out,
    // since it is hidden below in favour of a video picture.
    boosters.textsPriceBoosters = {turbo.price, health.price};
    boosters.reviveSlot = revive.panel;
    // Both offer slots get a component that holds their ready and video boxes. The active box is
    // switched off here; it belongs to a booster already taken.
    for (const SlotParts* s : {&turbo, &health}) {
        NewGUIBoosters& look = s->panel->AddComponent<NewGUIBoosters>();
        look.use = s->ready;
        look.video = s->video;
        s->active->SetActive(false);
    }
    // The revive slot: its countdown ring round the picture; a booster to use, or a video to watch.
    Transform& r = revive.panel->GetTransform();
    // Shares its centre with the slot's picture, which is 120 wide, so a ring 15 wide shows round
    // it.
    SceneObject& ring = Box("Spot", r, kCentre, {150.0f, 150.0f}, {0.0f, 34.0f});
    Image& spot = ring.AddComponent<Image>("ui/knob");
    spot.type = ImageType::Filled;
    spot.fillMethod = FillMethod::Radial360;
    spot.fillOrigin = kOrigin360Top;
    spot.color = {1.0f, 0.3f, 0.3f, 0.55f};
    spot.raycastTarget = false;
    ring.GetTransform().SetAsFirstSibling();  // over the slot's face, under its picture
    boosters.Spot = Ref<Image>(spot);
    // Without a restore booster the revive is a video to watch, not a price.
    for (Transform* child : revive.video->GetTransform().Children()) child->Object().SetActive(false);
    // Added after the loop that hides the ruby and the price; added before it, this picture would
    // be hidden as well.
    SceneObject& watch = Box("watch", revive.video->GetTransform(), kCentre, {60.0f, 44.0f}, {0.0f, 0.0f});
    Picture(watch, "hud/video");
    ForRewive& reviveLook = revive.panel->AddComponent<ForRewive>();
    reviveLook.use = revive.ready;
    reviveLook.video = revive.video;
    revive.active->SetActive(false);
    revive.panel->SetActive(false);

    // Hangs over the panel's lower edge, from 14 above it to 74 below. The slots end 75 above that
    // edge, which leaves 61 between them and the button.
    Button& play = CaptionButton("btn_Play", p, {0.5f, 0.0f}, {240.0f, 88.0f}, {0.0f, -30.0f},
                                 HudTexts::Get("GO!"), kGreen, Call(boosters, &GUIBoosters::forGoButton));
    play.isDefault = true;  // Return
    Localize("GO!", CaptionOf(play));
    boosters.btn_Play = Ref<SceneObject>(play.Owner());
    panel.SetActive(false);
    return boosters;
}

// --- tutorial layer -------------------------------------------------------------------------------

/// A hint caption of the tutorial layer, hidden until its hint shows.
Text& HintCaption(const std::string& name, Transform& layer, Vec2 anchor, Vec2 pos, const std::string& key) {
    SceneObject& o = Box(name, layer, anchor, {760.0f, 60.0f}, pos);
    Text& text = Localize(key, Shadowed(o, "", 40, kGold));
    o.SetActive(false);
    return text;
}

// Copies references straight out of the controls and the car panel, so both must be built and
// filled before this runs.
TutorialGUI& BuildTutorial(Transform& root, const GUIControllsMessenger& controls,
                           const GUICarInfoFields& info) {
    SceneObject& layer = Stretched("Tutorial", root);
    Transform& l = layer.GetTransform();
    TutorialGUI& tutorial = layer.AddComponent<TutorialGUI>();
    // The layer's first child: it dims the parts built before the layer, while the captions and
    // the arrow that follow stay bright.
    SceneObject& tint = Stretched("tint", l);
    Plain(tint, {0.0f, 0.0f, 0.0f, 0.5f}, true);
    tint.SetActive(false);
    tutorial.tint = Ref<SceneObject>(tint);
    // This caption and labelRevive are made in the layer, but BuildRaceHud moves them to the HUD's
    // root once the booster panel stands.
    SceneObject& boosters = Box("labelBoosters", l, kCentre, {1000.0f, 60.0f}, {0.0f, 290.0f});
    Localize("Tap both boosters to try them!", Shadowed(boosters, "", 40, kGold));
    boosters.SetActive(false);
    tutorial.labelBoosters = Ref<SceneObject>(boosters);
    SceneObject& revive = Box("labelRevive", l, kCentre, {1000.0f, 60.0f}, {0.0f, 290.0f});
    tutorial.labelRevive =
        Ref<Text>(Localize("Tap to bring your car back!", Shadowed(revive, "", 40, kGold)));
    revive.SetActive(false);

    // The first-race steps: each caption above the buttons it points at.
    tutorial.tiltButton1 = Ref<SceneObject>(controls.buttonTiltLeft->Owner());
    tutorial.tiltButton2 = Ref<SceneObject>(controls.buttonTiltRight->Owner());
    tutorial.nitroButton = Ref<SceneObject>(controls.buttonPower->Owner());
    tutorial.bombButton = Ref<SceneObject>(controls.buttonWeapon->Owner());
    // The caption's lower edge is at 260, above the touch boxes, which reach up to 202 for the
    // tilts and 224 for the turbo.
    tutorial.labelTilt = Ref<Text>(HintCaption("labelTilt", l, kBottomLeft, {400.0f, 290.0f},
                                               TextKey("Hold a tilt button to turn the car!")));
    tutorial.labelNitro = Ref<Text>(HintCaption("labelNitro", l, kBottomRight, {-420.0f, 290.0f},
                                                TextKey("Hold the turbo to speed up!")));
    // Stands on the same spot as the turbo's caption. On a 1280 wide layout both also cross the
    // tilt caption (480 to 1240 against 20 to 780), so the steps have to show one after another.
    tutorial.labelBomb = Ref<Text>(
        HintCaption("labelBomb", l, kBottomRight, {-420.0f, 290.0f}, TextKey("Tap the bomb to drop one!")));

    // The ticket hint: an arrow at the ticket counter, its caption, and a full-screen tap to end it.
    tutorial.ticketsInterface = info.boxes;
    // Stands under the middle of the ticket boxes, both at x = -122, with its upper edge at -140,
    // 20 below them. Moving the boxes means moving the arrow; its caption begins at -220, where
    // the arrow ends.
    SceneObject& arrow = Box("ticketArrow", l, kTopRight, {80.0f, 80.0f}, {-122.0f, -180.0f});
    Picture(arrow, "hud/hint_arrow");
    arrow.GetTransform().SetLocalRotation(180.0f);  // the arrow points down as drawn: turned to point up
    arrow.SetActive(false);
    tutorial.hideForTicket = {Ref<SceneObject>(arrow)};
    tutorial.labelTickets = Ref<Text>(HintCaption("labelTickets", l, kTopRight, {-420.0f, -250.0f},
                                                  TextKey("Collect tickets to spin the wheel!")));
    SceneObject& tap = Stretched("tapToContinueButton", l);
    // Clear, yet it still catches taps: while it is on, a tap anywhere on the screen ends the hint
    // and does not reach the buttons built before it.
    Plain(tap, kClear, true);
    Tappable(tap, Call(tutorial, &TutorialGUI::HideTapToContinue));
    tap.SetActive(false);
    tutorial.tapToContinueButton = Ref<SceneObject>(tap);
    tutorial.labelTapToContinue = Ref<Text>(
        HintCaption("labelTapToContinue", l, {0.5f, 0.0f}, {0.0f, 80.0f}, TextKey("Tap to continue")));
    return tutorial;
}

// --- pause window --------------------------------------------------------------------------------

/// A round switch: its picture, with a red slash (the toggle's graphic) while switched off.
Toggle& Switch(const std::string& name, Transform& parent, Vec2 pos, const std::string& icon,
               std::function<void()> onFlip) {
    SceneObject& o = Box(name, parent, kCentre, {96.0f, 96.0f}, pos);
    // The tap has to land on something, so the knob's face is made a target by hand.
    Picture(o, "ui/knob").raycastTarget = true;
    Picture(Box("icon", o.GetTransform(), kCentre, {60.0f, 60.0f}, {}), icon);
    Image& slash = Picture(Box("off", o.GetTransform(), kCentre, {70.0f, 70.0f}, {}), "hud/off");
    o.AddComponent<ButtonPressTween>();
    Toggle& t = o.AddComponent<Toggle>();
    // The toggle shows its graphic while it is on, and the graphic is the slash. On therefore
    // means that the sound or the music is off.
    t.graphic = Ref<Graphic>(slash);
    // The new value is dropped, so the handler has to find the state out for itself. A change made
    // from code that raises this event runs the handler just as a tap does.
    t.onValueChanged.Bind([onFlip = std::move(onFlip)](bool) { onFlip(); });
    return t;
}

/// A short shake of the Resume button about its centre: a few swings that die away.
std::shared_ptr<const AnimationClip> ResumeNudge() {
    auto clip = std::make_shared<AnimationClip>("resume_nudge");
    // The swings go 6, -5 and 3 degrees and are over after 0.44 s. The curve starts and ends at 0,
    // so the button is left upright and the clip can be played again without a jump.
    clip->AddCurve(
        "", AnimProperty::Rotation,
        AnimationCurve({{0.0f, 0.0f}, {0.08f, 6.0f}, {0.2f, -5.0f}, {0.32f, 3.0f}, {0.44f, 0.0f}}));
    return clip;
}

GUIPause& BuildPause(Transform& root) {
    // Dims the HUD and takes its taps while the window is open. It is built before the window so
    // as to lie under it, and is a sibling, not a child: hiding the window leaves it on, so the
    // two have to be switched together.
    SceneObject& blocker = Stretched("GUITransparent", root);
    Plain(blocker, kDim, true);
    blocker.SetActive(false);
    SceneObject& window = Box("PauseWindow", root, kCentre, {660.0f, 500.0f}, {});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    GUIPause& pause = window.AddComponent<GUIPause>();
    Transform& w = window.GetTransform();
    pause.window = Ref<SceneObject>(window);
    pause.GUITransparent = Ref<SceneObject>(blocker);
    pause.levelNumberLable =
        Ref<Text>(Words(Box("levelNumberLable", w, kTop, {600.0f, 70.0f}, {0.0f, -48.0f}),
                        HudTexts::Get("LEVEL *"), 54, kInk));
    Localize("PAUSED", Words(Box("paused", w, kTop, {600.0f, 40.0f}, {0.0f, -104.0f}), "", 28,
                             {0.45f, 0.4f, 0.5f, 1.0f}));
    // What the player holds: rubies and fuel (or the endless-fuel sign).
    Picture(Box("ruby", w, kCentre, {48.0f, 48.0f}, {-200.0f, 100.0f}), "items/ruby");
    pause.coin = Ref<Text>(Words(Box("coin", w, kCentre, {150.0f, 48.0f}, {-168.0f, 100.0f}, {0.0f, 0.5f}),
                                 "0", 36, kInk, TextAnchor::MiddleLeft));
    Picture(Box("fuelIcon", w, kCentre, {48.0f, 48.0f}, {50.0f, 100.0f}), "hud/fuel");
    pause.fuel = Ref<Text>(Words(Box("fuel", w, kCentre, {150.0f, 48.0f}, {82.0f, 100.0f}, {0.0f, 0.5f}), "0",
                                 36, kInk, TextAnchor::MiddleLeft));
    // Covers x from 82 to 154, starting where the fuel number starts, so either the number or this
    // sign may show.
    SceneObject& inf = Box("inf", w, kCentre, {72.0f, 40.0f}, {118.0f, 100.0f});
    Picture(inf, "hud/infinity");
    pause.inf = Ref<SceneObject>(inf);
    pause.SoundBtn = Ref<Toggle>(
        Switch("SoundBtn", w, {-70.0f, 14.0f}, "hud/speaker", Call(pause, &GUIPause::OnSoundClick)));
    pause.MusicBtn =
        Ref<Toggle>(Switch("MusicBtn", w, {70.0f, 14.0f}, "hud/note", Call(pause, &GUIPause::OnMusicClick)));

    // The three buttons are 190 wide and stand at -205, 0 and 205. That leaves 15 between them and
    // 30 to the window's sides, so a wider button needs a wider window.
    Button& resume = CaptionButton("btn_resume", w, {0.5f, 0.0f}, {190.0f, 90.0f}, {-205.0f, kPauseButtonsY},
                                   HudTexts::Get("RESUME"), kGreen, Call(pause, &GUIPause::onResumeClick));
    resume.isDefault = true;  // Return
    pause.objResume = Ref<SceneObject>(resume.Owner());
    // While the race waits paused, Resume gives a little shake every now and then.
    Player(resume.Owner(), {ResumeNudge()}, true);
    resume.Owner().AddComponent<UnTimedAnimation>();
    Localize("RESUME", CaptionOf(resume));
    Button& restart =
        CaptionButton("btn_restart", w, {0.5f, 0.0f}, {190.0f, 90.0f}, {0.0f, kPauseButtonsY},
                      HudTexts::Get("RESTART"), kOrange, Call(pause, &GUIPause::onRestartClick));
    pause.objRestart = Ref<SceneObject>(restart.Owner());
    Localize("RESTART", CaptionOf(restart));
    Transform& rt = restart.GetTransform();
    // The restart's fuel cost, under its caption.
    const auto cost = [&](const char* name, const char* text) {
        // The button's lower edge is 60 above the window's (105 - 45). Centred 20 below it and 34
        // high, this box spans 23 to 57 and so stays inside the window.
        SceneObject& o = Box(name, rt, {0.5f, 0.0f}, {120.0f, 34.0f}, {0.0f, -20.0f});
        Picture(Box("can", o.GetTransform(), kLeftEdge, {28.0f, 28.0f}, {20.0f, 0.0f}), "hud/fuel");
        Words(Box("n", o.GetTransform(), kLeftEdge, {80.0f, 30.0f}, {40.0f, 0.0f}, {0.0f, 0.5f}), text, 24,
              kInk, TextAnchor::MiddleLeft);
        return Ref<SceneObject>(o);
    };
    // Both costs stand on the same spot under the button, so one of them has to be hidden whenever
    // the other shows.
    pause.text5 = cost("text5", "-5");
    pause.text10 = cost("text10", "-10");
    SceneObject& fly = Box("fuelFly", rt, kCentre, {120.0f, 44.0f}, {0.0f, 0.0f});
    Shadowed(fly, "-5", 40, {1.0f, 0.45f, 0.35f, 1.0f});
    // The number lies across the middle of the restart button; letting taps through keeps the
    // button usable under it.
    fly.AddComponent<CanvasGroup>().blocksRaycasts = false;
    fly.SetActive(false);
    pause.fuelFly = Ref<SceneObject>(fly);
    // This button needs no reference in the pause component: its click is bound here and only its
    // caption is handed on for translation.
    Localize("LEVELS",
             CaptionOf(CaptionButton("btn_levels", w, {0.5f, 0.0f}, {190.0f, 90.0f}, {205.0f, kPauseButtonsY},
                                     HudTexts::Get("LEVELS"), kBlue, Call(pause, &GUIPause::onLevelsClick))));
    window.SetActive(false);
    return pause;
}

// --- templates -----------------------------------------------------------------------------------

void BuildBonusMessage(SceneObject& root) {
    // This object is not made by Box, so its rectangle is added by hand before the parts that lay
    // themselves out in it.
    root.AddComponent<RectTransform>().SetFixed(kCentre, {240.0f, 50.0f});
    Shadowed(root, "", 36, kGold);
    // LabelObject looks for a text and an animation in the copy, so a template without either
    // would leave that reference empty.
    Player(root, {hud_clips::LabelRise()});
}

void BuildThumb(SceneObject& root) {
    // Anchored to the left edge with no offset, like the player's marker, so x means the same
    // distance along the bar for both. At 40 it is a little smaller than the player's 50.
    root.AddComponent<RectTransform>().Set(kLeftEdge, kLeftEdge, kCentre, {40.0f, 40.0f}, {});
    Picture(root, "hud/thumb_enemy");
}

void BuildRacePreloader(SceneObject& root) {
    core_scenes::MakeScreenCanvas(root, kPreloaderSortOrder);
    // Scaled by the screen's height alone: a squarer screen keeps the heights and loses width, so
    // the widest boxes, 900 here, set how narrow it may get.
    root.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
    root.AddComponent<LocalizationObjectReferences>();
    // Its backdrop hides the race being built: that is not drawn meanwhile, only got ready.
    root.GetComponent<Canvas>()->coversWorld = true;
    Transform& t = root.GetTransform();
    // Built first, so the texts, pictures and track that follow draw over it.
    core_scenes::Backdrop(t, {0.10f, 0.09f, 0.16f, 1.0f}, true);
    PreloaderCanvas& screen = root.AddComponent<PreloaderCanvas>();
    screen.levelText = Ref<Text>(Words(Box("levelText", t, kCentre, {900.0f, 90.0f}, {0.0f, 230.0f}),
                                       HudTexts::Get("LEVEL *"), 72, kCream));
    // Makes one picture, hides it and adds it to allImages. The four share one spot, so no more
    // than one may be switched on.
    const auto picture = [&](const char* name, const char* sprite) {
        SceneObject& o = Box(name, t, kCentre, {360.0f, 255.0f}, {0.0f, 40.0f});
        Picture(o, sprite);
        o.SetActive(false);  // the screen shows one of those the player does not own
        screen.allImages.emplace_back(o);
        return Ref<SceneObject>(o);
    };
    screen.mouse = picture("mouse", "hud/premium_tank");
    screen.gun = picture("gun", "hud/premium_gun");
    screen.antigravs = picture("antigravs", "hud/premium_antigravs");
    screen.nitro = picture("nitro", "hud/premium_nitro");
    Localize("Loading...", Words(Box("loading", t, kCentre, {900.0f, 40.0f}, {0.0f, -128.0f}), "", 30,
                                 {0.75f, 0.7f, 0.85f, 1.0f}, TextAnchor::MiddleCenter, FontStyle::Normal));
    SceneObject& track = Box("track", t, {0.5f, 0.0f}, {820.0f, 36.0f}, {0.0f, 120.0f});
    Image& trackImage = track.AddComponent<Image>("hud/loader_track");
    trackImage.type = ImageType::Sliced;
    trackImage.raycastTarget = false;
    Transform& tr = track.GetTransform();
    // Makes a mark without size that only holds a position on the track, measured from the track's
    // left edge.
    const auto point = [&](const char* name, float x) {
        SceneObject& o = Box(name, tr, kLeftEdge, {0.0f, 0.0f}, {x, 0.0f});
        return Ref<RectTransform>(*o.GetComponent<RectTransform>());
    };
    screen.lPoint = point("lPoint", 30.0f);
    // The two marks lie 30 inside the ends of the 820 wide track, 760 apart. The marker has the
    // same anchor, so its x can be set straight between theirs: half loaded is 30 + 380 = 410, the
    // middle of the track.
    screen.rPoint = point("rPoint", 790.0f);
    // Starts on the left mark. The pivot is a fifth of its height up, 11 of 55, so with y = 30 its
    // lower edge is 19 above the track's middle, just clear of the track's half height of 18.
    SceneObject& marker = Box("target", tr, kLeftEdge, {110.0f, 55.0f}, {30.0f, 30.0f}, {0.5f, 0.2f});
    Picture(marker, "hud/loader_marker");
    screen.target = Ref<RectTransform>(*marker.GetComponent<RectTransform>());
}

}  // namespace

void BuildRaceHud() {
    Engine& eng = Engine::Get();
    // Opens the build that EndBuild closes at the bottom; a return added in between would leave it
    // open.
    eng.BeginBuild();
    SceneObject& root = core_scenes::ScreenCanvas("GUI", kSortOrder);
    // The whole 1280 x 720 layout stays on every screen: a wider phone gets more room between the
    // thumbs, a squarer tablet (4:3) more sky between the top strip and the controls.
    root.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
    // Collects the references to the parts as they are built. It also serves the building itself,
    // since later steps read the position bar and the car panel back out of it.
    GuiContainer& gui = root.AddComponent<GuiContainer>();
    root.AddComponent<LocalizationObjectReferences>();  // the fixed labels of the HUD and its windows
    Transform& r = root.GetTransform();

    // Built first, so it colours the race's world but lies under the gauges and buttons. It starts
    // clear.
    SceneObject& tint = Stretched("GameWorldColor", r);
    Image& world = Plain(tint, kClear, false);
    GUIColorTint& colorTint = tint.AddComponent<GUIColorTint>();
    colorTint.GameWorldColor = Ref<Image>(world);
    gui.interface_ColorTint = Ref<GUIColorTint>(colorTint);

    GUIControllsMessenger& controls = BuildControls(r);
    gui.interface_Controlls = Ref<GUIControllsMessenger>(controls);
    // Has to come before BuildTutorial, which takes the ticket boxes from the car panel for its
    // ticket hint.
    gui.interface_CarInfoBars = Ref<GUICarInfoFields>(BuildCarInfo(r));
    gui.interface_PositionBar = Ref<GUIPositionBar>(BuildPositionBar(r));
    gui.interface_BoostTimer = Ref<BoostTimer>(BuildBoostTimer(r));
    gui.interface_messanger = Ref<GUIInterfaceMessage>(BuildMessage(r));
    gui.interface_StartCouner = Ref<GUIStartCouner>(BuildCountdown(r, controls));
    // The tutorial's tint lies under the booster panel its hints point at, so the panel takes taps.
    TutorialGUI& tutorial = BuildTutorial(r, controls, *gui.interface_CarInfoBars);
    GUIBoosters& boosters = BuildBoosters(r, tutorial);
    // Closes the circle between the two: the panel got the tutorial when it was built, and the
    // tutorial can get the panel only now.
    tutorial.boosters = Ref<GUIBoosters>(boosters);
    // The revive hint's caption stands where the top strip is: the strip steps aside meanwhile.
    tutorial.hideOnTutorial = {Ref<SceneObject>(gui.interface_PositionBar->Owner()),
                               Ref<SceneObject>(gui.interface_CarInfoBars->Owner())};
    // The hints' captions read over the panel's tint.
    tutorial.labelBoosters->GetTransform().SetParent(&r, false);
    // Both parents fill the screen, so keeping the local position leaves the caption where it was.
    // As a later child of the root it now draws over the booster panel. Hiding the tutorial layer
    // no longer hides it; it has to be switched off itself.
    tutorial.labelRevive->GetTransform().SetParent(&r, false);
    gui.interface_Boosters = Ref<GUIBoosters>(boosters);
    gui.interface_tutorial = Ref<TutorialGUI>(tutorial);
    // Built after the booster panel and the hints, so its blocker and window cover them.
    gui.windows_pause = Ref<GUIPause>(BuildPause(r));

    // A clear sheet that takes taps while it is on. It lies over the HUD and the pause window but
    // under the result windows, which are built after it.
    SceneObject& blocker = Stretched("interfaceTransperent", r);
    Plain(blocker, kClear, true);
    blocker.SetActive(false);
    gui.interfaceTransperent = Ref<SceneObject>(blocker);
    BuildResultWindows(r, gui);
    // Hidden while the pre-race offer is open; all but the first come back when it closes.
    boosters.GO = {gui.interfaceTransperent, Ref<SceneObject>(gui.interface_PositionBar->Owner())};
    eng.EndBuild();
}

// Only hands over the build functions; nothing is built here. It has to run before the scene is
// opened and before the pools are filled, because both find their builders by these names.
void RegisterRaceHud(SceneManager& scenes) {
    scenes.Register("GUI", BuildRaceHud);
    Templates& templates = Engine::Get().GetTemplates();
    // The pools ask for their copies by the same constants, so a renamed template stays matched on
    // both sides.
    templates.Register(LabelPool::kTemplate, BuildBonusMessage);
    templates.Register(ThumbsPool::kTemplate, BuildThumb);
    templates.Register("Race/Preloader", BuildRacePreloader);
    RegisterSecondCarWindows(templates);
}
