/*
 * Shows the result of a mission or an arena run. OnEnable picks the part to show; for an arena it
 * starts chek, which waits for DistanceBar to raise the score slider to the car's distance and
 * then shows the reward if the goal was reached in a pack not yet won. The win itself is recorded
 * only in OnClicTake, which reads the distance again. The shop's mission flag is read until
 * OnDisable clears it, so it decides the mode while the window is enabled.
 */
#include "race/hud/GUIArenaWindow.hpp"

#include <cmath>
#include <string>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "core/ShownLog.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "race/level/EndlessLevInfo.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace {

void Active(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

/// The running pack when it is one of the four, else 0.
int ArenaPack() {
    const int pack = Progress::levels().active_pack;
    return game_rules::IsPack(pack) ? pack : 0;
}

// pack must be 1 to 4; 3 picks flags[2]. The reference is to the field in levels, not to the local
// array, so callers can assign through it.
bool& ArenaWon(Progress::Levels& levels, int pack) {
    bool* flags[] = {&levels.winArena1, &levels.winArena2, &levels.winArena3, &levels.winArena4};
    return *flags[pack - 1];
}

float BestDistance(const Progress::Levels& levels, int pack) {
    const float scores[] = {levels.BestScoreArena1, levels.BestScoreArena2, levels.BestScoreArena3,
                            levels.BestScoreArena4};
    return scores[pack - 1];
}

bool IsArenaRun() {
    const Progress::Shop& shop = Progress::shop();
    return shop.endlessLevel && !shop.MissionLevel;
}

}  // namespace

std::string GUIArenaWindow::Distance(float d) {
    // Rounds to the nearest whole number, halves away from zero: 1499.5 becomes "1500 M.".
    return std::to_string(static_cast<long>(std::lround(d))) + " M.";
}

const char* GUIArenaWindow::MessageKey(int pack, bool firstThreeWon) {
    switch (pack) {
        case 1:
            return TextKey("CONGRATULATIONS! YOU'VE OPENED ANTIGRAVS");
        case 2:
            return TextKey("CONGRATULATIONS! YOU'VE OPENED MEGA TURBO");
        case 3:
            return TextKey("CONGRATULATIONS! YOU'VE OPENED SUPER GUN");
        default:
            // Pack 4 and any other value; firstThreeWon matters here alone.
            return firstThreeWon ? TextKey("CONGRATULATIONS! YOU WON VAZIVUVIZURR")
                                 : TextKey("CONGRATULATIONS! YOU'VE OPENED TANK");
    }
}

float GUIArenaWindow::CarDistance() {
    const RaceHudCalls* race = RaceHudCalls::Get();
    return race ? race->CarDistance() : 0.0f;
}

void GUIArenaWindow::OnEnable() {
    if (excellent_.empty()) excellent_ = HudTexts::Get("EXCELLENT!");
    Active(ForArenaObj, false);
    Active(ForMissionObj, false);
    const Progress::Shop& shop = Progress::shop();
    if (shop.MissionLevel) {
        Active(ForMissionObj, true);
        Say(MissionRevardText, std::to_string(shop.MissionReward));
        return;
    }
    const int pack = ArenaPack();
    if (!shop.endlessLevel || pack == 0) return;
    Active(ForArenaObj, true);
    const auto index = static_cast<std::size_t>(pack - 1);
    if (index < BP.size()) Active(BP[index], true);
    if (engine::Button* take = Take.Get()) {
        // A Ref instead of this: a click after the window is destroyed does nothing. OnDisable
        // removes the handler, so enabling again does not stack a second one.
        const engine::Ref<GUIArenaWindow> self(*this);
        take->onClick.Add([self] {
            if (self) self->OnClicTake();
        });
    }
    const bool won = ArenaWon(Progress::levels(), pack);
    Active(TakeReward, won);
    Active(NoTakeReward, !won);
    if (engine::Slider* s = Score.Get()) s->SetValueWithoutNotify(0.0f);
    StartCoroutine(chek(), "chek");
}

void GUIArenaWindow::Update() {
    if (engine::Text* h = Header.Get()) {
        if (Progress::shop().MissionLevel) {
            if (h->GetText() != excellent_) h->SetText(excellent_);
        } else if (h->GetText().find('*') != std::string::npos) {
            // Runs only while the header still holds a star, the place for the pack number.
            h->SetText(HudTexts::Replace(h->GetText(), std::to_string(Progress::levels().active_pack)));
        }
    }
    const int pack = ArenaPack();
    if (!IsArenaRun() || pack == 0) return;
    const float bestDistance = BestDistance(Progress::levels(), pack);
    if (engine::Slider* s = BestScoreSlider.Get()) s->SetValueWithoutNotify(bestDistance);
    // Written only when it changes: the texts are not rebuilt every frame.
    const std::string shown = Distance(bestDistance);
    if (engine::Text* b = BestScore.Get(); b && b->GetText() != shown) b->SetText(shown);
    if (engine::Text* b = best.Get(); b && b->GetText() != shown) b->SetText(shown);
}

engine::Routine GUIArenaWindow::DistanceBar() {
    while (engine::Slider* s = Score.Get()) {
        const float car = CarDistance();
        // The last step can overshoot, so the bar is set back to the exact distance. Were kStep
        // 20, a car at 50 would see 20, 40, 60 and then 50.
        if (s->Value() >= car) {
            s->SetValueWithoutNotify(car);
            co_return;
        }
        Say(dist, Distance(car));
        // An exact comparison: the steps, or the slider's own limit, must land on kGoal itself, or
        // the bar climbs past this check.
        if (s->Value() == kGoal) co_return;
        s->SetValueWithoutNotify(s->Value() + kStep);
        Say(Left, Distance(s->Value()));
        Say(Right, Distance(s->Value()));
        co_await engine::NextFrame{};
        // Fetched again, because the slider may have been destroyed during the frame.
        engine::Slider* now = Score.Get();
        if (!now) co_return;
        const bool left = now->Value() > kLabelSwitch;
        if (engine::Text* l = Left.Get()) l->Owner().SetActive(left);
        if (engine::Text* r = Right.Get()) r->Owner().SetActive(!left);
    }
}

engine::Routine GUIArenaWindow::chek() {
    co_await DistanceBar();
    const engine::Slider* s = Score.Get();
    if (!s || s->Value() < kGoal) co_return;
    // All pieces go off so that only this pack's is lit below.
    for (const auto& f : fill) Active(f, false);
    const int pack = ArenaPack();
    if (pack == 0) co_return;
    Progress::Levels& levels = Progress::levels();
    if (ArenaWon(levels, pack)) co_return;
    Active(arenaReward, true);
    const bool firstThree = levels.winArena1 && levels.winArena2 && levels.winArena3;
    Say(textWinBlueprint, HudTexts::Get(MessageKey(pack, firstThree)));
    Say(textzirocka, HudTexts::Fill("PART */4", std::to_string(pack)));
    Say(textArena, HudTexts::Fill("ARENA *", std::to_string(pack)));
    Audio::Play("blueprint");
    const auto index = static_cast<std::size_t>(pack - 1);
    if (index < fill.size()) Active(fill[index], true);
    if (engine::AnimationPlayer* a = anim.Get()) a->Play();
    IronSourceAdsWrapper::Instance().DestroyBaner();
}

void GUIArenaWindow::progresBar() {
    // The old run is stopped first, so that two do not drive the same slider; the slider is not
    // reset, so the climb goes on from where it stood.
    StopCoroutine("chek");
    StartCoroutine(chek(), "chek");
}

void GUIArenaWindow::OnClicTake() {
    const int pack = ArenaPack();
    if (Progress::shop().endlessLevel && pack != 0) {
        const auto config = endless::EndlessLevInfoData::Load();
        const int winDistance = config ? config->ArenaDistance(pack) : 0;
        // Strictly more is needed: at an arena distance of 1500, a car at exactly 1500 wins
        // nothing.
        if (CarDistance() > static_cast<float>(winDistance)) {
            // The prize part is the player's once taken: stored at once, not at the next scene.
            ArenaWon(Progress::levels(), pack) = true;
            Progress::Save(Progress::SaveType::Levels);
            LogShown("arena " + std::to_string(pack) + " won");
        }
    }
    Active(arenaReward, false);
}

void GUIArenaWindow::OnDisable() {
    // Clears every handler on the button, not just the one OnEnable added.
    if (engine::Button* take = Take.Get()) take->onClick.RemoveAll();
    Progress::Shop& shop = Progress::shop();
    // Unless MissionLevel is set again, the next opening of the window goes by endlessLevel.
    if (shop.MissionLevel) {
        shop.ActiveMissionType = Progress::MissionType::None;
        shop.MissionLevel = false;
    }
}
