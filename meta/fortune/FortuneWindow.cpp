/*
 * Builds the wheel's window, and the button that leads to it, as trees of scene objects made in
 * code. BuildFortuneWindow loads the settings, creates the canvas and the FortuneModel, then lets
 * one helper after another add a part of the window and store references to it in the model or in
 * Fortune. Creation order matters twice: later objects are drawn over earlier ones, and the strip
 * pieces need the Fortune component that BuildWheel creates. Pieces that belong to a later stage,
 * such as covers, effects and the stop button, are built at once but left inactive. BuildSector
 * and BuildLamp make one piece each and take all their measurements as arguments.
 */
#include "meta/fortune/FortuneWindow.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiCollider.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneEffects.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "meta/fortune/FortuneSector.hpp"
#include "race/hud/HudWidgets.hpp"

namespace fortune_window {

namespace {

using namespace engine;
using namespace hud_widgets;
using Type = FortuneSector::SectorType;

// The window on its 1280 x 720 reference screen (wider screens widen the strips).
constexpr float kTopStrip = 96.0f;
// The strips leave the height from -244 to 264 free around the screen's centre. The frame, of
// radius 238 around y = 14, fills -224 to 252 of it, so a change to a strip, to kWheelAt or to
// kFrameRadius has to be checked against the others.
constexpr float kBottomStrip = 116.0f;
// The wheel assembly's centre, left of the screen's: the spin button stands to its right.
constexpr Vec2 kWheelAt{-90.0f, 14.0f};
constexpr float kFrameRadius = 238.0f;
// The spin, stop and close buttons, round, right and below the wheel's centre: their place round
// the wheel sets which way a press of the spin button turns it (clockwise from here).
constexpr Vec2 kSpinAt{360.0f, -110.0f};
// At this size the button's left edge lies 360 - 78 = 282 units right of the wheel's centre, clear
// of the frame's 238.
constexpr float kSpinSize = 156.0f;
// The gears: the one the wheel rolls in on stands on the lower strip.
constexpr float kRoadTop = -360.0f + kBottomStrip - kWheelAt.y;
constexpr Color kRed{0.89f, 0.23f, 0.23f, 1.0f};
constexpr Color kShade{0.05f, 0.03f, 0.09f, 0.78f};
constexpr Color kCover{0.17f, 0.13f, 0.20f, 0.6f};
constexpr int kConfetti = 28;

SceneObject& Centred(const std::string& name, Transform& parent, Vec2 size, Vec2 pos) {
    return Box(name, parent, kCentre, size, pos);
}

/// A cog of `radius` (to its teeth) at `pos`, drawn behind what follows it.
SceneObject& Gear(const std::string& name, Transform& parent, float radius, Vec2 pos) {
    // The cog art's teeth reach 54 of its 60 half-width.
    const float size = radius * 2.0f * 60.0f / 54.0f;
    // A radius of 40 gives a box 88.9 units wide, in which the teeth end 40 units from the middle.
    // Callers can therefore work with the radius of the teeth and ignore the empty margin of the
    // art.
    SceneObject& g = Centred(name, parent, {size, size}, pos);
    Picture(g, "hud/cog");
    return g;
}

/// A round button with a bold caption: the spin, stop and close buttons.
/// A round button captioned with the text of `key`.
Button& RoundButton(const std::string& name, Transform& parent, const char* key, Color tint,
                    std::function<void()> onClick) {
    // Every round button gets the same place and size, so the callers must leave just one of them
    // active.
    SceneObject& o = Centred(name, parent, {kSpinSize, kSpinSize}, kSpinAt);
    Image& face = Picture(o, "hud/round_button", tint);
    face.raycastTarget = true;
    Localize(key, Shadowed(Stretched("caption", o.GetTransform()), "", 28, kWhite));
    Button& b = Tappable(o, std::move(onClick));
    b.isDefault = true;  // Return presses whichever of the three is shown
    return b;
}

/// A cover over a button while it does not take taps.
Ref<SceneObject> Cover(Transform& button, const std::string& name) {
    // The cover is a child stretched over the whole button. It hides what was added to the button
    // before it, so call this after the button's captions and icons are made.
    SceneObject& c = Stretched(name, button);
    Picture(c, "ui/button", kCover).type = ImageType::Sliced;
    c.SetActive(false);
    return Ref<SceneObject>(c);
}

// What StripCounter hands back: the panel, to be kept in the group of strip pieces, and the text
// that shows the number.
struct Counter {
    Ref<SceneObject> panel;
    Ref<Text> count;
};

/// An icon and a count on the upper strip.
Counter StripCounter(Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 pivot,
                     const std::string& icon) {
    // `pivot` is the point of the panel that is put at `pos`: the tickets use their left edge and
    // the rubies their right one, so both keep 36 units from the side of the screen. Inside, the
    // count runs from 76 to 216 of the panel's 230 units.
    SceneObject& panel = Box(name, parent, anchor, {230.0f, 70.0f}, pos, pivot);
    Transform& p = panel.GetTransform();
    Picture(panel, "ui/panel", {1.0f, 1.0f, 1.0f, 0.9f}).type = ImageType::Sliced;
    Picture(Box("icon", p, kLeftEdge, {56.0f, 56.0f}, {38.0f, 0.0f}), icon);
    Text& count = Shadowed(Box("count", p, kLeftEdge, {140.0f, 56.0f}, {76.0f, 0.0f}, {0.0f, 0.5f}), "0", 38,
                           kWhite, TextAnchor::MiddleLeft);
    return {Ref<SceneObject>(panel), Ref<Text>(count)};
}

/// The road strips the window's counters and buttons ride on.
void BuildRoads(Transform& content, FortuneModel& m) {
    SceneObject& up = CreateObject("upRoad", &content);
    // The anchors span the parent from left to right and the width of 0 adds nothing to that, so
    // the strip follows the width of the screen while its height stays fixed. The pivot at the top
    // edge makes it hang down from there.
    up.AddComponent<RectTransform>().Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kTopStrip}, {});
    Image& upImage = up.AddComponent<Image>("fortune/road");
    upImage.type = ImageType::Sliced;
    upImage.raycastTarget = true;
    m.upRoad = Ref<Image>(upImage);
    SceneObject& down = CreateObject("downRoad", &content);
    down.AddComponent<RectTransform>().Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBottomStrip},
                                           {});
    Image& downImage = down.AddComponent<Image>("fortune/road");
    downImage.type = ImageType::Sliced;
    downImage.raycastTarget = true;
    m.downRoad = Ref<Image>(downImage);
}

void BuildStripPieces(Transform& content, FortuneModel& m) {
    // The upper strip's pieces: the tickets, the title, the rubies.
    const Counter tickets = StripCounter(content, "fortune_tickets", kTopLeft, {36.0f, -kTopStrip / 2.0f},
                                         {0.0f, 0.5f}, "hud/ticket");
    // Despite its name this holds the text of the ticket count, not a picture; rubinsSprite below
    // is the same for the rubies.
    m.ticketsSprite = tickets.count;
    SceneObject& title = Box("fortune_title", content, kTop, {560.0f, 70.0f}, {0.0f, -kTopStrip / 2.0f});
    Localize("FORTUNE WHEEL", Shadowed(title, "", 40, kGold));
    const Counter rubies = StripCounter(content, "fortune_rubies", kTopRight, {-36.0f, -kTopStrip / 2.0f},
                                        {1.0f, 0.5f}, "items/ruby");
    m.rubinsSprite = rubies.count;
    // The upper pieces are children of the content and not of the road image, so the road and this
    // group can be moved separately. interfaceBottom does the same for the lower strip.
    m.interfaceTop = {tickets.panel, Ref<SceneObject>(title), rubies.panel};

    // The lower strip's pieces: one more ticket for rubies, and the way out.
    SceneObject& buy = Box("fortune_buy", content, kBottom, {400.0f, 86.0f}, {-230.0f, kBottomStrip / 2.0f});
    Transform& b = buy.GetTransform();
    Button& buyButton = core_scenes::ButtonFace(buy, kGreen);
    m.FreeSpinClic = Ref<Button>(buyButton);
    m.buyButton = Ref<UiCollider>(buy.AddComponent<UiCollider>());
    // The normal caption, one more ticket, and its price.
    SceneObject& caption = Box("InButton2", b, kLeftEdge, {150.0f, 60.0f}, {22.0f, 4.0f}, {0.0f, 0.5f});
    m.InButton2 = Ref<Text>(Localize("+1 SPIN", Words(caption, "", 30, kInk, TextAnchor::MiddleLeft)));
    Picture(Box("ticket", b, kLeftEdge, {46.0f, 36.0f}, {176.0f, 4.0f}, {0.0f, 0.5f}), "hud/ticket");
    Picture(Box("ruby", b, kLeftEdge, {40.0f, 40.0f}, {244.0f, 4.0f}, {0.0f, 0.5f}), "items/ruby");
    m.InButtonPrice =
        Ref<Text>(Words(Box("InButtonPrice", b, kRightEdge, {110.0f, 60.0f}, {-20.0f, 4.0f}, {1.0f, 0.5f}),
                        "0", 32, kInk, TextAnchor::MiddleRight));
    // The price text belongs to the model and to Fortune alike. m.fortune is set in BuildWheel, so
    // this function has to run after it; in the other order the test would quietly skip the line
    // and Fortune would have no text for the price.
    if (Fortune* wheel = m.fortune.Get()) wheel->giftCostText = m.InButtonPrice;
    m.buyBlocker = Cover(b, "buyBlocker");
    SceneObject& wait = Stretched("tint", b);
    Picture(wait, "ui/button", kCover).type = ImageType::Sliced;
    m.InButton = Ref<Text>(Shadowed(Stretched("InButton", wait.GetTransform()), "", 36, kWhite));
    // The text and the tint around it are switched off separately, so both have to be activated
    // before the text is seen.
    m.InButton->Owner().SetActive(false);
    wait.SetActive(false);
    m.tint = Ref<SceneObject>(wait);

    SceneObject& leave =
        Box("fortune_continue", content, kBottom, {280.0f, 86.0f}, {250.0f, kBottomStrip / 2.0f});
    Button& continueButton = core_scenes::CaptionedButton(leave, "", 32, kBlue, kInk);
    Localize("CONTINUE", CaptionOf(continueButton));
    // Runs the same HideWheel as the round exit button, so there is one way of closing to
    // maintain.
    continueButton.onClick.Bind(Call(m, &FortuneModel::HideWheel));
    m.continueButton = Ref<UiCollider>(leave.AddComponent<UiCollider>());
    m.contimueBlocker = Cover(leave.GetTransform(), "contimueBlocker");
    m.interfaceBottom = {Ref<SceneObject>(buy), Ref<SceneObject>(leave)};
}

/// The gears round the wheel's stand: the one it rolls in on, two it drives, one at the top with
/// one of its own.
void BuildGears(Transform& wheel, FortuneModel& m, float gearRadius) {
    // The foot gear's centre lies one radius above the lower strip, so its teeth just touch the
    // strip. All heights here are measured from the wheel's centre, where the strip's edge is at
    // -360 + 116 - 14 = -258.
    const float footY = kRoadTop + gearRadius;
    constexpr float kSmall = 40.0f;
    const float sideY = kRoadTop + kSmall;
    // Pythagoras gives the sideways distance at which a small gear on the strip meshes with the
    // foot gear: the centres are both radii less 4 units of overlap apart. With gearRadius 100
    // that is 136 along the slope and 60 in height, so sideX is 122. The root's argument works out
    // as 152 * gearRadius - 304, which is negative below a radius of 2, the default 0 included;
    // the max keeps the root from giving NaN.
    const float sideX = std::sqrt(std::max(0.0f, (gearRadius + kSmall - 4.0f) * (gearRadius + kSmall - 4.0f) -
                                                     (footY - sideY) * (footY - sideY)));
    m.gears.push_back({Ref<SceneObject>(Gear("gearLeft", wheel, kSmall, {-sideX, sideY})), kSmall, true});
    m.gears.push_back({Ref<SceneObject>(Gear("gearRight", wheel, kSmall, {sideX, sideY})), kSmall, true});
    m.BotGear = Ref<SceneObject>(Gear("BotGear", wheel, gearRadius, {0.0f, footY}));
    constexpr float kTop = 62.0f;
    constexpr Vec2 kTopAt{-196.0f, 150.0f};
    constexpr float kTopSmall = 34.0f;
    // The stored radius is not the 34 the cog is drawn with. It is scaled so that gearRadius
    // divided by it gives 62 / 34, the ratio between TopGear and this cog; with gearRadius 100 it
    // is 54.8.
    m.gears.push_back(
        {Ref<SceneObject>(Gear("gearTop", wheel, kTopSmall, {kTopAt.x - 70.0f, kTopAt.y + 58.0f})),
         kTopSmall * gearRadius / kTop, false});
    m.TopGear = Ref<SceneObject>(Gear("TopGear", wheel, kTop, kTopAt));
}

// Builds the assembly from back to front: glow, gears, stand, frame, the turning disc with its
// sectors, lamps, hub, pointer, cover, hand hint and buttons. All are children of allWheel, so
// their positions count from the wheel's centre and they move with it when it moves.
void BuildWheel(Transform& content, FortuneModel& m, const FortuneSettings& data) {
    SceneObject& all = Centred("allWheel", content, {2.0f * kFrameRadius, 2.0f * kFrameRadius}, kWheelAt);
    Transform& a = all.GetTransform();
    m.allWheel = Ref<SceneObject>(all);
    m.gearRadius = data.gearRadius;
    m.step = data.step;

    // The start tint: a glow round the frame from the start of a spin until just after its end.
    SceneObject& glow =
        Centred("tintForStart", a, {2.0f * kFrameRadius + 90.0f, 2.0f * kFrameRadius + 90.0f}, {});
    Picture(glow, "fortune/halo");
    glow.SetActive(false);
    m.tintForStart = Ref<SceneObject>(glow);

    BuildGears(a, m, data.gearRadius);
    Picture(Centred("stand", a, {250.0f, 230.0f}, {0.0f, -120.0f}), "fortune/stand");
    Picture(Centred("frame", a, {2.0f * kFrameRadius, 2.0f * kFrameRadius}, {}), "fortune/frame");

    // The wheel: a dark disc under the sectors (it shows between them), the sectors, the rim.
    SceneObject& wheel = Centred("wheel", a, {2.0f * kWheelRadius, 2.0f * kWheelRadius}, {});
    Image& disc = wheel.AddComponent<Image>("fortune/wheel_disc");
    disc.color = kInk;
    // Fortune sits on the assembly and not on the disc. wheelTransform is the part that turns; the
    // lamps, the hub and the pointer are its siblings and stay still.
    Fortune& f = all.AddComponent<Fortune>();
    f.wheelTransform = Ref<SceneObject>(wheel);
    const int n = static_cast<int>(data.sectors.size());
    for (int i = 0; i < n; ++i) {
        // Example with 8 sectors and a zero angle of 0: sector 2 gets the rotation -90 and stands
        // at the right. A wheel angle of 90 cancels that and brings it to the top.
        FortuneSector& s =
            BuildSector(wheel.GetTransform(), kWheelRadius, n, data.sectors[static_cast<std::size_t>(i)]);
        // Sector i stands under the pointer (at the top) at the wheel angle ZeroSectorAngle + i sectors.
        s.GetTransform().SetLocalRotation(-data.zeroSectorAngle -
                                          360.0f * static_cast<float>(i) / static_cast<float>(n));
        // The names count from 1, while the lists and the settings' warnings count from 0.
        s.Owner().SetName("sector_" + std::to_string(i + 1));
        f.sectors.emplace_back(s);
        // `sectors`, `Prizes` and the weight lists share one index, so a sector added or left out
        // in one of them must be added or left out in all.
        f.Prizes.push_back(data.sectors[static_cast<std::size_t>(i)].prize);
    }
    Picture(Stretched("rim", wheel.GetTransform()), "fortune/wheel_rim");
    // The packs are spelled out from here on with the indices 0 to 3, so game_rules::kPacks must
    // be at least 4, and a fifth pack would need new members and lines here.
    f.weight1 = data.weights[0];
    f.weight2 = data.weights[1];
    f.weight3 = data.weights[2];
    f.weight4 = data.weights[3];
    f.MultiplerLoc1 = data.multipliers[0];
    f.MultiplerLoc2 = data.multipliers[1];
    f.MultiplerLoc3 = data.multipliers[2];
    f.MultiplerLoc4 = data.multipliers[3];
    f.SpinCurve = data.spinCurve;
    f.ZeroSectorAngle = data.zeroSectorAngle;
    f.omission = data.omission;
    f.ignoreMoveLessThan = data.ignoreMoveLessThan;
    f.minTouchRadius = data.minTouchRadius;
    f.maxTouchRadius = data.maxTouchRadius;

    // The lamps on the frame, from the right counter-clockwise.
    for (int i = 0; i < data.lampCount; ++i) {
        // With 24 lamps the step is 15 degrees. A lampCount of 0 never gets here, so the division
        // has no zero to fear.
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(data.lampCount);
        f.lamps.emplace_back(BuildLamp(a, kLampRing, angle));
    }
    Picture(Centred("hub", a, {112.0f, 112.0f}, {}), "fortune/hub");
    // The pivot lies at 0.8 of the height, so the pointer swings around a point near its upper
    // end. Of its 92 units 73.6 hang below that point, which takes the lower end 29.6 units inside
    // the wheel's edge.
    SceneObject& arrow = Box("arrow", a, kCentre, {70.0f, 92.0f}, {0.0f, kWheelRadius + 44.0f}, {0.5f, 0.8f});
    Picture(arrow, "fortune/pointer");
    arrow.GetTransform().SetLocalRotation(data.zeroSectorAngle);
    f.arrow = Ref<SceneObject>(arrow);
    m.fortune = Ref<Fortune>(f);

    // Without tickets the wheel is covered.
    SceneObject& none = Centred("blocker", a, {2.0f * kWheelRadius, 2.0f * kWheelRadius}, {});
    Picture(none, "fortune/wheel_disc", {0.1f, 0.08f, 0.14f, 0.55f}).raycastTarget = true;
    Localize("NO TICKETS",
             Shadowed(Centred("text", none.GetTransform(), {300.0f, 60.0f}, {0.0f, -92.0f}), "", 32, kCream));
    none.SetActive(false);
    m.blocker = Ref<SceneObject>(none);

    // The hand hint: a finger flicking the ring.
    SceneObject& hand = Centred("tutor_hand", a, {110.0f, 110.0f}, data.handStart);
    // The picture starts with alpha 0 as well as on an inactive object, so activating the hand
    // shows nothing until something raises its alpha.
    Picture(Centred("hand", hand.GetTransform(), {110.0f, 110.0f}, {}), "fortune/hand",
            {1.0f, 1.0f, 1.0f, 0.0f});
    FortuneHandTutorial& path = hand.AddComponent<FortuneHandTutorial>();
    // The points count from the wheel's centre. They can be used as they are because the hand is a
    // direct child of allWheel; under another parent they would have to be converted.
    path.Start_pos = data.handStart;
    path.Mid_pos = data.handMid;
    path.End_pos = data.handEnd;
    hand.SetActive(false);
    m.tutor_hand = Ref<SceneObject>(hand);

    // Spin, stop and close share one place: one of them is shown at a time.
    Button& start = RoundButton("fortune_start", a, TextKey("SPIN"), kRed, Call(m, &FortuneModel::DoSpin));
    UiCollider& push = start.Owner().AddComponent<UiCollider>();
    // The circle matches the round face, so the corners of the button's square box do not belong
    // to the collider.
    push.shape = UiCollider::Shape::Circle;
    m.pushButton = Ref<UiCollider>(push);
    m.Start = Ref<SceneObject>(start.Owner());
    Button& stop = RoundButton("fortune_stop", a, TextKey("STOP"), kOrange, Call(m, &FortuneModel::STOPSPIN));
    // Of the three buttons in this place only the spin button is left active; stop and exit wait
    // for their turn.
    stop.Owner().SetActive(false);
    m.Stop = Ref<SceneObject>(stop.Owner());
    Button& exit = RoundButton("fortune_exit", a, TextKey("EXIT"), kBlue, Call(m, &FortuneModel::HideWheel));
    exit.Owner().SetActive(false);
    m.Exit = Ref<SceneObject>(exit.Owner());
}

// Adds the confetti, the prize picture and the amount on a layer of their own. It is called last,
// so they are drawn over the rest of the window, the confirm shade included.
void BuildEffects(Transform& content, FortuneModel& m) {
    SceneObject& layer = Stretched("effects", content);
    m.effects = Ref<SceneObject>(layer);
    // The layer hangs under the content and not under allWheel, so the wheel's offset has to be
    // given here for the burst to start at its centre.
    SceneObject& confetti = Centred("particleWin", layer.GetTransform(), {10.0f, 10.0f}, kWheelAt);
    UiParticles& burst = confetti.AddComponent<UiParticles>();
    constexpr FortuneSector::SectorColor kColors[] = {
        FortuneSector::SectorColor::color_1, FortuneSector::SectorColor::color_2,
        FortuneSector::SectorColor::color_3, FortuneSector::SectorColor::color_4,
        FortuneSector::SectorColor::color_5, FortuneSector::SectorColor::color_6};
    for (int i = 0; i < kConfetti; ++i) {
        // Each fourth piece is a star: 7 of the 28, in gold. The other 21 are paper strips that
        // take the six palette colours in turn; color_0 is left out because it is plain white.
        const bool star = i % 4 == 0;
        SceneObject& piece =
            Centred("piece", confetti.GetTransform(), star ? Vec2{34.0f, 34.0f} : Vec2{18.0f, 26.0f}, {});
        Image& img = Picture(piece, star ? "fortune/star" : "fortune/confetti",
                             star ? kGold : FortuneSector::getColor(kColors[i % 6]));
        img.depth = FortuneModel::kEffectsDepth;
        burst.pieces.emplace_back(img);
    }
    confetti.AddComponent<FortuneParticleDeactivate>();
    confetti.SetActive(false);
    m.particleWin = Ref<SceneObject>(confetti);
    SceneObject& prize = Centred("winSprite", layer.GetTransform(), {64.0f, 64.0f}, {});
    m.winSprite = Ref<Image>(Picture(prize, "items/ruby"));
    prize.SetActive(false);
    SceneObject& amount = Centred("winLabel", layer.GetTransform(), {700.0f, 180.0f}, {});
    m.winLabel = Ref<Text>(Shadowed(amount, "", 30, kWhite));
    amount.SetActive(false);
}

}  // namespace

// Returns the picture for a prize kind. Rubies, and any value outside the enum, leave the switch
// and get the ruby picture, so the result is never null.
const char* PrizeSprite(FortuneSector::SectorType type) {
    switch (type) {
        case Type::health:
            return "hud/booster_health";
        case Type::turbo:
            return "hud/booster_turbo";
        case Type::resurrection:
            return "hud/booster_revive";
        case Type::rubins:
            break;
    }
    return "fortune/prize_rubies";
}

// Builds one sector with its middle pointing straight up; the caller turns the whole object to its
// place. With 8 sectors the span is 45 degrees, an eighth of the disc is filled clockwise from the
// top, and turning the face back by 22.5 centres it. A count of 0 or less is treated as 1, which
// avoids a division by zero.
FortuneSector& BuildSector(Transform& wheel, float radius, int count, const FortuneSettings::Sector& data) {
    SceneObject& s = Stretched("sector", wheel);
    Transform& t = s.GetTransform();
    const float span = 360.0f / static_cast<float>(count > 0 ? count : 1);
    // One sector of a disc, filled from the top clockwise and turned so that its middle is up.
    SceneObject& wedge = Stretched("face", t);
    Image& face = wedge.AddComponent<Image>("fortune/sector_disc");
    face.type = ImageType::Filled;
    face.fillMethod = FillMethod::Radial360;
    face.fillOrigin = kOrigin360Top;
    face.fillClockwise = true;
    face.fillAmount = 1.0f / static_cast<float>(count > 0 ? count : 1);
    wedge.GetTransform().SetLocalRotation(span / 2.0f);
    // The line is pivoted at its lower end, the wheel's centre, and turned to the sector's
    // counter-clockwise edge. The other edge gets its line from the neighbouring sector, so each
    // border is drawn once.
    SceneObject& border = Box("border", t, kCentre, {6.0f, radius - 4.0f}, {}, {0.5f, 0.0f});
    Plain(border, kInk, false);
    border.GetTransform().SetLocalRotation(span / 2.0f);
    // The amount reads near the rim, the prize picture inside it; both shrink on a crowded wheel.
    const float fit = std::min(1.0f, 8.0f / static_cast<float>(count > 0 ? count : 1));
    const bool rubies = data.type == Type::rubins;
    // `fit` is 1 for up to 8 sectors and 0.5 for 16, where a ruby picture shrinks from 62 to 31
    // units. Ruby pictures are smaller and stand nearer the centre than boosters, since a ruby
    // sector also shows its amount at 0.80 of the radius.
    const float icon = (rubies ? 62.0f : 78.0f) * fit;
    Image& picture = Picture(Centred("prize", t, {icon, icon}, {0.0f, radius * (rubies ? 0.54f : 0.64f)}),
                             PrizeSprite(data.type));
    SceneObject& label = Centred("amount", t, {120.0f * fit, 40.0f}, {0.0f, radius * 0.80f});
    Text& amount = Shadowed(label, "", static_cast<int>(std::lround(30.0f * fit)), kWhite);
    FortuneSector& sector = s.AddComponent<FortuneSector>();
    sector.sprite = Ref<Image>(face);
    sector.prizeSprite = Ref<Image>(picture);
    sector.prizeLabel = Ref<Text>(amount);
    sector.sectorType = data.type;
    sector.amount = data.prize;
    sector.SetColor(data.color);
    return sector;
}

// Returns the flash clip, built on the first call and shared by all lamps; it is const because a
// change would show in every one of them. The alpha falls from 1 to 0.01 in 0.45 seconds. That end
// value equals the alpha of FortuneLamp::kOff, so a lamp that has flashed looks as faint as one
// that is off.
std::shared_ptr<const AnimationClip> LampFlash() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto c = std::make_shared<AnimationClip>("flash");
        c->AddCurve("", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 1.0f, 0.45f, 0.01f));
        return c;
    }();
    return clip;
}

// Places a socket on a circle of radius `ring`, with angle 0 at the right and 90 at the top, and
// puts a glow over it that starts in the off colour. The FortuneLamp component goes on `host` if
// one is given, otherwise on the glow; in both cases it controls this glow.
FortuneLamp& BuildLamp(Transform& parent, float ring, float angle, SceneObject* host) {
    const float r = angle * kDeg2Rad;
    SceneObject& socket = Centred("lamp", parent, {28.0f, 28.0f}, {std::cos(r) * ring, std::sin(r) * ring});
    Picture(socket, "fortune/bulb");
    SceneObject& glow = Centred("glow", socket.GetTransform(), {52.0f, 52.0f}, {});
    Image& light = Picture(glow, "fortune/lamp_glow", FortuneLamp::kOff);
    AnimationPlayer& flash = Player(glow, {LampFlash()});
    FortuneLamp& lamp = (host ? *host : glow).AddComponent<FortuneLamp>();
    lamp.sprite = Ref<Image>(light);
    lamp.lightAnimation = Ref<AnimationPlayer>(flash);
    return lamp;
}

// Fills `root` with the whole window. The settings are loaded anew for each window, and the model
// is added before the helpers run because they all write their references into it.
void BuildFortuneWindow(SceneObject& root) {
    const FortuneSettings data = FortuneSettings::Load();
    core_scenes::MakeScreenCanvas(root, kSortOrder);
    Canvas& canvas = *root.GetComponent<Canvas>();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    root.AddComponent<LocalizationObjectReferences>();  // the window's fixed labels
    FortuneModel& m = root.AddComponent<FortuneModel>();
    m.qwe = Ref<Canvas>(canvas);
    m.rootTransform = Ref<SceneObject>(root);

    SceneObject& content = Stretched("ObjCont", root.GetTransform());
    m.ObjCont = Ref<SceneObject>(content);
    Transform& c = content.GetTransform();
    // Created first, so this shade lies behind the roads and the wheel. transperentTopLevel is the
    // same kind of shade created after them, so it darkens them too.
    SceneObject& shade = Stretched("transperent", c);
    Plain(shade, kShade, true);
    shade.SetActive(false);
    m.transperent = Ref<SceneObject>(shade);
    BuildRoads(c, m);
    BuildWheel(c, m, data);
    BuildStripPieces(c, m);
    SceneObject& confirm = Stretched("transperentTopLevel", c);
    Plain(confirm, kShade, true);
    confirm.SetActive(false);
    m.transperentTopLevel = Ref<SceneObject>(confirm);
    BuildEffects(c, m);
}

// Only the builder is stored here. The settings are read when a window is built, so registering
// needs no economy asset.
void RegisterTemplates(Templates& templates) {
    templates.Register(Fortune::kTemplate, BuildFortuneWindow);
}

// Makes the race's button to the wheel: a round face with a halo, a turning wheel picture and two
// captions. The parts are handed to controler_For_Fortunes, and no click action is bound in this
// function.
SceneObject& BuildFortuneButton(Transform& parent, Vec2 anchor, Vec2 pos) {
    SceneObject& o = Box("btnClickFortune", parent, anchor, {130.0f, 130.0f}, pos);
    Transform& t = o.GetTransform();
    SceneObject& glow = Stretched("GlowForSpin", t);
    // Negative insets push the halo 22 units past each side, so it is 174 units wide around a
    // button of 130.
    glow.GetComponent<RectTransform>()->Stretch(-22.0f, -22.0f, -22.0f, -22.0f);
    Picture(glow, "fortune/halo");
    Picture(o, "hud/round_button", kCream).raycastTarget = true;
    SceneObject& icon = Centred("wheel", t, {96.0f, 96.0f}, {0.0f, 6.0f});
    Picture(icon, "hud/wheel");
    auto turn = std::make_shared<AnimationClip>(controler_For_Fortunes::kWheelClip, WrapMode::Loop);
    // The curve finds its target by the child name "wheel" given above, so the two must be renamed
    // together. One clockwise turn takes 3 seconds, and since -360 looks the same as 0 the loop
    // has no visible jump.
    turn->AddCurve("wheel", AnimProperty::Rotation, AnimationCurve::Linear(0.0f, 0.0f, 3.0f, -360.0f));
    AnimationPlayer& wheels = Player(o, {turn}, false);
    // Both captions share one spot and are created active; the controller gets a reference to
    // each, and only one should show at a time.
    SceneObject& yes = Centred("yesCoin", t, {200.0f, 36.0f}, {0.0f, -84.0f});
    Localize("SPIN!", Shadowed(yes, "", 28, kGold));
    SceneObject& no = Centred("noCoin", t, {220.0f, 36.0f}, {0.0f, -84.0f});
    Localize("NO TICKETS", Shadowed(no, "", 24, kCream));
    o.AddComponent<ButtonPressTween>();
    Button& b = o.AddComponent<Button>();
    controler_For_Fortunes& c = o.AddComponent<controler_For_Fortunes>();
    c.yesCoin = Ref<SceneObject>(yes);
    c.noCoin = Ref<SceneObject>(no);
    c.wheels = Ref<AnimationPlayer>(wheels);
    c.GlowForSpin = Ref<SceneObject>(glow);
    c.btnClickFortune = Ref<Button>(b);
    return o;
}

}  // namespace fortune_window
