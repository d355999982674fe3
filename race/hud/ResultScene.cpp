#include "race/hud/ResultScene.hpp"

#include <string>

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUIArenaWindow.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudClips.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/HudWidgets.hpp"
#include "services/cross/CrossPromoViews.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

constexpr Vec2 kWindowSize{780.0f, 580.0f};
// The window's centre below the screen's, leaving room above it for the rubies and fuel strip.
constexpr float kWindowY = -10.0f;
// The buttons' row above the window's lower edge, with the fuel cost under a button inside it.
constexpr float kButtonsY = 105.0f;
// The one-time hints over the finish window: the text under the tallies, the arrow under it
// pointing down at its button (window units from the top edge).
constexpr float kHintTextY = -342.0f;
constexpr float kHintArrowY = -392.0f;
// The finish window's wheel and garage buttons, which the hints point at.
constexpr float kWheelX = -110.0f;
constexpr float kShopX = 10.0f;
constexpr float kPromotionScale = 0.55f;
constexpr Color kRowText{0.30f, 0.25f, 0.35f, 1.0f};
constexpr Color kTeal{0.30f, 0.78f, 0.72f, 1.0f};
constexpr Color kGlow{1.0f, 0.9f, 0.3f, 0.7f};
// The prize parts of the four arenas, by pack.
constexpr const char* kParts[] = {"hud/premium_antigravs", "hud/premium_nitro", "hud/premium_gun",
                                  "hud/premium_tank"};

/// One tally row: an icon, its caption and the counted number on the right.
Ref<Text> Row(Transform& parent, const std::string& name, float y, const std::string& icon,
              const std::string& caption) {
    SceneObject& row = Box(name + "Row", parent, kTop, {560.0f, 52.0f}, {0.0f, y});
    Transform& r = row.GetTransform();
    Picture(Box("icon", r, kLeftEdge, {46.0f, 46.0f}, {26.0f, 0.0f}), icon);
    Localize(caption, Words(Box("caption", r, kLeftEdge, {300.0f, 46.0f}, {60.0f, 0.0f}, {0.0f, 0.5f}), "",
                            32, kRowText, TextAnchor::MiddleLeft));
    return Ref<Text>(Words(Box(name, r, kRightEdge, {200.0f, 46.0f}, {-10.0f, 0.0f}, {1.0f, 0.5f}), "", 36, kInk,
                           TextAnchor::MiddleRight));
}

/// A round picture button with a glow behind it (the garage's and the wheel's); returns the glow.
Ref<SceneObject> IconButton(Transform& parent, const std::string& name, Vec2 pos, const std::string& icon,
                            std::function<void()> onClick) {
    SceneObject& o = Box(name, parent, kBottom, {110.0f, 110.0f}, pos);
    SceneObject& glow = Stretched("glow", o.GetTransform());
    glow.GetComponent<RectTransform>()->Stretch(-14.0f, -14.0f, -14.0f, -14.0f);
    Picture(glow, "ui/knob", kGlow);
    glow.SetActive(false);
    Picture(o, "hud/round_button", kCream).raycastTarget = true;
    Picture(Box("icon", o.GetTransform(), kCentre, {80.0f, 80.0f}, {}), icon);
    Tappable(o, std::move(onClick));
    return Ref<SceneObject>(glow);
}

/// A fuel can with a cost under a button, inside the window.
Ref<Text> FuelCost(Transform& button) {
    SceneObject& o = Box("cost", button, kBottom, {120.0f, 34.0f}, {0.0f, -20.0f});
    Picture(Box("can", o.GetTransform(), kLeftEdge, {28.0f, 28.0f}, {20.0f, 0.0f}), "hud/fuel");
    return Ref<Text>(Words(Box("n", o.GetTransform(), kLeftEdge, {80.0f, 30.0f}, {40.0f, 0.0f}, {0.0f, 0.5f}), "-5", 24,
                           kInk, TextAnchor::MiddleLeft));
}

/// The player's rubies and fuel, above the window.
Ref<SceneObject> Holdings(Transform& window, result_count::Holdings& h) {
    SceneObject& panel = Box("FuelAndCoinsPanel", window, kTop, {420.0f, 56.0f}, {0.0f, 40.0f});
    Transform& p = panel.GetTransform();
    Picture(Box("ruby", p, kLeftEdge, {46.0f, 46.0f}, {30.0f, 0.0f}), "items/ruby");
    h.CurrencyLabel = Ref<Text>(Shadowed(Box("CurrencyLabel", p, kLeftEdge, {150.0f, 46.0f}, {60.0f, 0.0f}, {0.0f, 0.5f}),
                                         "0", 36, kWhite, TextAnchor::MiddleLeft));
    Picture(Box("fuelIcon", p, kLeftEdge, {46.0f, 46.0f}, {240.0f, 0.0f}), "hud/fuel");
    h.FuelLabel = Ref<Text>(Shadowed(Box("FuelLabel", p, kLeftEdge, {150.0f, 46.0f}, {270.0f, 0.0f}, {0.0f, 0.5f}), "0",
                                     36, kWhite, TextAnchor::MiddleLeft));
    SceneObject& inf = Box("FuelInfinityIcon", p, kLeftEdge, {72.0f, 40.0f}, {310.0f, 0.0f});
    Picture(inf, "hud/infinity");
    inf.SetActive(false);
    h.FuelInfinityIcon = Ref<SceneObject>(inf);
    panel.SetActive(false);
    return Ref<SceneObject>(panel);
}

/// The promotion panel beside the window, shown after a while.
Ref<SceneObject> Promotion(Transform& root, float x) {
    SceneObject& holder = Box("CrossPromo", root, kCentre, {300.0f, 380.0f}, {x, 0.0f});
    // The panel is made for a screen of its own: at about half its size it fits beside the window.
    holder.GetTransform().SetLocalScale({kPromotionScale, kPromotionScale, 1.0f});
    Engine::Get().GetTemplates().Instantiate(cross_views::kPanel, &holder.GetTransform(), true);
    holder.SetActive(false);
    return Ref<SceneObject>(holder);
}

struct Frame {
    SceneObject* window;
    Ref<SceneObject> blocker;
    Ref<AnimationPlayer> anim;
    Ref<Text> caption;
};

Frame WindowFrame(Transform& root, const std::string& name, const std::string& caption) {
    SceneObject& blocker = Stretched(name + "_GUITransparent", root);
    Plain(blocker, kDim, true);
    blocker.SetActive(false);
    SceneObject& window = Box(name, root, kCentre, kWindowSize, {0.0f, kWindowY});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    AnimationPlayer& anim = Player(window, {hud_clips::PanelShow()});
    Text& title = Words(Box("level", window.GetTransform(), kTop, {700.0f, 70.0f}, {0.0f, -50.0f}),
                        HudTexts::Get(caption), 56, kInk);
    return {&window, Ref<SceneObject>(blocker), Ref<AnimationPlayer>(anim), Ref<Text>(title)};
}

/// Two cogs turning in the window's top corners while the window counts.
Ref<SceneObject> Cogs(Transform& window) {
    SceneObject& cogs = Stretched("cogs", window);
    const auto cog = [&](const char* name, Vec2 anchor, Vec2 pos, float size, float turn) {
        SceneObject& c = Box(name, cogs.GetTransform(), anchor, {size, size}, pos);
        Picture(c, "hud/cog");
        TweenRotation& spin = c.AddComponent<TweenRotation>();
        spin.style = TweenStyle::Loop;
        spin.to = turn;
        spin.duration = 4.0f;
        spin.SetEnabled(false);
    };
    cog("cogLeft", kTopLeft, {20.0f, -20.0f}, 110.0f, -360.0f);
    cog("cogRight", kTopRight, {-20.0f, -20.0f}, 90.0f, 360.0f);
    return Ref<SceneObject>(cogs);
}

void ArenaPanel(Transform& window, SceneObject& owner) {
    GUIArenaWindow& a = owner.AddComponent<GUIArenaWindow>();
    // The mission panel: the reward, between the tallies and the buttons, high enough that the
    // wheel button's ticket badge stays clear of its ruby.
    SceneObject& mission = Box("ForMissionObj", window, kTop, {600.0f, 100.0f}, {0.0f, -335.0f});
    Localize("MISSION REWARD",
             Words(Box("caption", mission.GetTransform(), kTop, {600.0f, 40.0f}, {0.0f, -20.0f}), "", 30,
                   kRowText));
    Picture(Box("ruby", mission.GetTransform(), kCentre, {50.0f, 50.0f}, {-60.0f, -20.0f}), "items/ruby");
    a.MissionRevardText = Ref<Text>(Words(Box("MissionRevardText", mission.GetTransform(), kCentre, {200.0f, 50.0f},
                                              {-26.0f, -20.0f}, {0.0f, 0.5f}),
                                          "0", 44, kInk, TextAnchor::MiddleLeft));
    mission.SetActive(false);
    a.ForMissionObj = Ref<SceneObject>(mission);

    // The arena panel: the run's distance on a bar to 3000, the best distance, the prize.
    SceneObject& arena = Box("ForArenaObj", window, kTop, {700.0f, 150.0f}, {0.0f, -345.0f});
    Transform& ar = arena.GetTransform();
    a.Header = Ref<Text>(Localize(
        "ARENA *", Words(Box("Header", ar, kTop, {700.0f, 40.0f}, {0.0f, -20.0f}), "", 30, kRowText)));
    Slider& bestBar =
        Gauge("BestScoreSlider", ar, kTop, {560.0f, 30.0f}, {-280.0f, -60.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    bestBar.maxValue = GUIArenaWindow::kGoal;
    bestBar.SetValueWithoutNotify(0.0f);
    a.BestScoreSlider = Ref<Slider>(bestBar);
    Slider& score = Gauge("Score", ar, kTop, {560.0f, 30.0f}, {-280.0f, -60.0f}, kGold, false);
    score.maxValue = GUIArenaWindow::kGoal;
    score.SetValueWithoutNotify(0.0f);
    a.Score = Ref<Slider>(score);
    // The counted distance, on the bar's right early on, then on its left.
    a.Left =
        Ref<Text>(Shadowed(Box("Left", ar, kTop, {200.0f, 34.0f}, {-120.0f, -92.0f}), "0 M.", 26, kWhite));
    a.Right =
        Ref<Text>(Shadowed(Box("Right", ar, kTop, {200.0f, 34.0f}, {120.0f, -92.0f}), "0 M.", 26, kWhite));
    a.dist = Ref<Text>(Words(Box("dist", ar, kTopLeft, {260.0f, 40.0f}, {70.0f, -130.0f}, {0.0f, 0.5f}),
                             "0 M.", 30, kInk, TextAnchor::MiddleLeft));
    SceneObject& won = Box("TakeReward", ar, kTopRight, {60.0f, 60.0f}, {-40.0f, -60.0f});
    Picture(won, "hud/trophy");
    a.TakeReward = Ref<SceneObject>(won);
    SceneObject& toWin = Box("NoTakeReward", ar, kTopRight, {60.0f, 60.0f}, {-40.0f, -60.0f});
    Picture(toWin, "hud/trophy_off");
    a.NoTakeReward = Ref<SceneObject>(toWin);
    Picture(Box("bestCup", ar, kTopRight, {40.0f, 40.0f}, {-250.0f, -130.0f}), "hud/trophy");
    a.BestScore =
        Ref<Text>(Words(Box("BestScore", ar, kTopRight, {200.0f, 40.0f}, {-30.0f, -130.0f}, {1.0f, 0.5f}),
                        "0 M.", 30, kInk, TextAnchor::MiddleRight));
    // The prize of the pack's arena as a blueprint, beside the distance.
    for (int i = 0; i < 4; ++i) {
        SceneObject& bp = Box("BP" + std::to_string(i + 1), ar, kTopLeft, {84.0f, 60.0f}, {40.0f, -60.0f});
        Picture(bp, "hud/blueprint");
        Picture(Box("part", bp.GetTransform(), kCentre, {60.0f, 42.0f}, {}), kParts[i], {1.0f, 1.0f, 1.0f, 0.6f});
        bp.SetActive(false);
        a.BP.emplace_back(bp);
    }
    arena.SetActive(false);
    a.ForArenaObj = Ref<SceneObject>(arena);

    // The prize panel over the window: the part won, the blueprint it completes, Take.
    SceneObject& reward = Box("arenaReward", window, kCentre, {700.0f, 480.0f}, {});
    reward.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Transform& rw = reward.GetTransform();
    a.anim = Ref<AnimationPlayer>(Player(reward, {hud_clips::PanelShow()}));
    a.textArena = Ref<Text>(Words(Box("textArena", rw, kTop, {640.0f, 50.0f}, {0.0f, -40.0f}), "", 40, kInk));
    a.textWinBlueprint = Ref<Text>(Words(Box("textWinBlueprint", rw, kTop, {640.0f, 80.0f}, {0.0f, -100.0f}), "",
                                         28, kRowText));
    a.textWinBlueprint->wrap = true;
    for (int i = 0; i < 4; ++i) {
        SceneObject& part = Box("fill" + std::to_string(i + 1), rw, kCentre, {240.0f, 170.0f}, {0.0f, -20.0f});
        Picture(part, kParts[i]);
        part.SetActive(false);
        a.fill.emplace_back(part);
    }
    a.textzirocka = Ref<Text>(Words(Box("textzirocka", rw, kBottom, {400.0f, 40.0f}, {0.0f, 140.0f}), "", 32, kInk));
    SceneObject& take = Box("arena_take", rw, kBottom, {240.0f, 88.0f}, {0.0f, 70.0f});
    a.Take = Ref<Button>(core_scenes::CaptionedButton(take, HudTexts::Get("TAKE"), 34, kGreen, kInk));
    a.Take->isDefault = true;  // Return
    Localize("TAKE", CaptionOf(*a.Take));
    reward.SetActive(false);
    a.arenaReward = Ref<SceneObject>(reward);
}

/// The rubies of the run: picked up, paid for kills, the first-win bonus and the sum.
struct Tallies {
    Ref<Text> collected;
    Ref<Text> killed;
    Ref<SceneObject> bonusC;
    Ref<Text> bonus;
    Ref<Text> total;
};

/// `top` is the first row's height under the window's top edge.
Tallies TallyRows(Transform& w, bool withBonus, float top = -120.0f) {
    Tallies t;
    t.collected = Row(w, "collected", top, "items/ruby", TextKey("COLLECTED"));
    t.killed = Row(w, "killed", top - 56.0f, "hud/mis_kill", TextKey("KILLS"));
    float y = top - 112.0f;
    if (withBonus) {
        t.bonus = Row(w, "bonus", y, "hud/trophy", TextKey("BONUS"));
        t.bonusC = Ref<SceneObject>(t.bonus->GetTransform().Parent()->Object());
        y -= 56.0f;
    }
    SceneObject& line = Box("line", w, kTop, {560.0f, 4.0f}, {0.0f, y + 24.0f});
    Plain(line, kRowText, false);
    t.total = Row(w, "total", y - 6.0f, "items/ruby", TextKey("TOTAL"));
    return t;
}

/// Buttons are named after their window ("finish_next", "gameover_restart"): the pause window
/// has a Restart and a Levels of its own, and scripts tap buttons by name.
GUIFinishWindow& FinishWindow(Transform& root, const std::string& name, const std::string& prefix, bool arena) {
    Frame f = WindowFrame(root, name, "LEVEL *");
    Transform& w = f.window->GetTransform();
    GUIFinishWindow& win = f.window->AddComponent<GUIFinishWindow>();
    win.anim = f.anim;
    win.level = f.caption;
    win.GUITransparent = f.blocker;
    win.cogs = Cogs(w);
    // The arena window has no bonus row: its panel sits there.
    const Tallies t = TallyRows(w, !arena);
    win.collected = t.collected;
    win.killed = t.killed;
    win.bonusC = t.bonusC;
    win.bonus = t.bonus;
    win.total = t.total;
    if (arena) ArenaPanel(w, *f.window);
    win.FuelAndCoinsPanel = Holdings(w, win.holdings);

    Button& levels = CaptionButton(prefix + "_levels", w, kBottom, {200.0f, 90.0f}, {-270.0f, kButtonsY},
                                   HudTexts::Get("LEVELS"), kBlue, Call(win, &GUIFinishWindow::OnLevels));
    Localize("LEVELS", CaptionOf(levels));
    win.btn_levels = Ref<SceneObject>(levels.Owner());
    win.ftbtn = IconButton(w, prefix + "_wheel", {kWheelX, kButtonsY}, "hud/wheel",
                           Call(win, &GUIFinishWindow::OnAchivements));
    win.shbtn = IconButton(w, prefix + "_shop", {kShopX, kButtonsY}, "hud/garage",
                           Call(win, &GUIFinishWindow::OnShop));
    Button& restart = CaptionButton(prefix + "_restart", w, kBottom, {110.0f, 90.0f}, {140.0f, kButtonsY}, "",
                                    kOrange, Call(win, &GUIFinishWindow::OnRestart));
    Picture(Box("icon", restart.GetTransform(), kCentre, {60.0f, 60.0f}, {0.0f, 6.0f}), "hud/icon_tilt_left");
    win.FuelLabelEachStartRestartBtn = FuelCost(restart.GetTransform());
    Button& next = CaptionButton(prefix + "_next", w, kBottom, {180.0f, 90.0f}, {290.0f, kButtonsY},
                                 HudTexts::Get("NEXT"), kGreen, Call(win, &GUIFinishWindow::OnNextLevel));
    next.isDefault = true;  // Return
    Localize("NEXT", CaptionOf(next));
    win.FuelLabelEachStartNextLevelBtn = FuelCost(next.GetTransform());
    win.btn_next = Ref<SceneObject>(next.Owner());
    win.CrossPromo = Promotion(root, -kWindowSize.x / 2.0f - 122.0f);
    f.window->SetActive(false);
    return win;
}

GUIGameOverWindow& GameOverWindow(Transform& root) {
    Frame f = WindowFrame(root, "windows_gameover", "LEVEL *");
    Transform& w = f.window->GetTransform();
    GUIGameOverWindow& win = f.window->AddComponent<GUIGameOverWindow>();
    win.anim = f.anim;
    win.level = f.caption;
    win.GUITransparent = f.blocker;
    Localize("YOU LOST", Words(Box("failed", w, kTop, {700.0f, 40.0f}, {0.0f, -106.0f}), "", 30,
                               {0.85f, 0.25f, 0.25f, 1.0f}));
    // One row lower than the finish window's: the loss line stands under the title.
    const Tallies t = TallyRows(w, false, -154.0f);
    win.collected = t.collected;
    win.killed = t.killed;
    win.total = t.total;
    win.FuelAndCoinsPanel = Holdings(w, win.holdings);

    Button& levels = CaptionButton("gameover_levels", w, kBottom, {200.0f, 90.0f}, {-250.0f, kButtonsY},
                                   HudTexts::Get("LEVELS"), kBlue, Call(win, &GUIGameOverWindow::OnLevels));
    Localize("LEVELS", CaptionOf(levels));
    win.btnLevels = Ref<SceneObject>(levels.Owner());
    win.ftbtn = IconButton(w, "gameover_wheel", {-80.0f, kButtonsY}, "hud/wheel",
                           Call(win, &GUIGameOverWindow::OnAchivements));
    win.shbtn = IconButton(w, "gameover_shop", {50.0f, kButtonsY}, "hud/garage",
                           Call(win, &GUIGameOverWindow::OnShop));
    Button& restart =
        CaptionButton("gameover_restart", w, kBottom, {200.0f, 90.0f}, {250.0f, kButtonsY},
                      HudTexts::Get("RESTART"), kOrange, Call(win, &GUIGameOverWindow::OnRestart));
    restart.isDefault = true;  // Return plays again
    Localize("RESTART", CaptionOf(restart));
    win.FuelLabelEachStartRestartBtn = FuelCost(restart.GetTransform());
    win.btnResrart = Ref<SceneObject>(restart.Owner());
    win.CrossPromo = Promotion(root, -kWindowSize.x / 2.0f - 122.0f);
    f.window->SetActive(false);
    return win;
}

/// A one-time hint over the finish window: a line of text across the window under its tallies,
/// and an arrow under it pointing down at the button at `x`.
Ref<SceneObject> Hint(Transform& root, const std::string& name, float x, const std::string& text) {
    SceneObject& hint = Stretched(name, root);
    const float top = kWindowY + kWindowSize.y / 2.0f;
    SceneObject& arrow = Box("arrow", hint.GetTransform(), kCentre, {50.0f, 50.0f}, {x, top + kHintArrowY});
    Picture(arrow, "hud/hint_arrow");
    Localize(text, Shadowed(Box("text", hint.GetTransform(), kCentre, {kWindowSize.x - 60.0f, 40.0f},
                                {0.0f, top + kHintTextY}),
                            "", 30, kGold));
    hint.SetActive(false);
    return Ref<SceneObject>(hint);
}

}  // namespace

void BuildResultWindows(Transform& root, GuiContainer& gui) {
    gui.windows_finish = Ref<GUIFinishWindow>(FinishWindow(root, "windows_finish", "finish", false));
    gui.windows_finish_arena = Ref<GUIFinishWindow>(FinishWindow(root, "windows_finish_arena", "arena", true));
    gui.windows_gameover = Ref<GUIGameOverWindow>(GameOverWindow(root));
    gui.interface_tutorial_result_fortune = Hint(root, "interface_tutorial_result_fortune", kWheelX,
                                                 TextKey("Spin the wheel with your tickets!"));
    gui.interface_tutorial_result_shop =
        Hint(root, "interface_tutorial_result_shop", kShopX, TextKey("Upgrade your car in the garage!"));
}
