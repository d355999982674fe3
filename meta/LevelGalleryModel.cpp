/*
 * Shows the packs of levels as icons on one sliding panel, moves the car between the icons and
 * starts the race of the tapped level. A tap goes from the icon to the model, which checks that
 * the level is open and the fuel suffices, has the view play the car's move, and starts the race
 * from the callback at the move's end. The progress records say which levels are open, the model
 * keeps the focused pack and the car's place, and the view handles the widgets and the car's
 * animation. The view's pack lists must be built before a pack is focused or the car moves,
 * because both look packs up there. Packs and levels count from 1. While the car moves, arrows,
 * swipes and further moves are refused.
 */
#include "meta/LevelGalleryModel.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "meta/SecondGalleryRules.hpp"
#include "meta/TutorialLevels.hpp"
#include "meta/menu/MenuLogic.hpp"
#include "race/hud/RaceShopHooks.hpp"

using namespace second_gallery;

namespace {

constexpr int kPacks = game_rules::kPacks;
constexpr int kLevels = game_rules::kLevelsPerPack;
/// The lamps swing on the first two packs only.
constexpr int kSwingPacks = 2;

bool SwingsIn(int pack) {
    return pack >= 1 && pack <= kSwingPacks;
}

void SetAlpha(engine::Graphic* g, float alpha) {
    if (g) g->color.a = alpha;
}

}  // namespace

// --- LevelIconCheck ------------------------------------------------------------------------------

void LevelIconCheck::Awake() {
    // An icon learns its pack from the name of the object it hangs under, so renaming a pack
    // object in the scene takes its icons out of play.
    const engine::Transform* parent = Owner().GetTransform().Parent();
    const std::string name = parent ? parent->Object().Name() : std::string();
    if (const std::optional<int> pack = PackFromName(name)) {
        _pack = *pack;
    } else {
        // A pack object named otherwise leaves the icon out of every pack: it shows, takes no part.
        _pack = 0;
        engine::Debug::LogError("LevelIcon " + Owner().Name() + ": its parent '" + name +
                                "' is not named by a pack number");
    }
}

void LevelIconCheck::SetLight(float alpha) {
    SetAlpha(spriteLight.Get(), alpha);
}

void LevelIconCheck::SetState(bool open, bool animate, int boxes) {
    // A closed level only has its light dimmed: its chain stays, and neither the animation flag
    // nor the boxes count.
    if (!open) {
        SetLight(kDimAlpha);
        return;
    }
    OpenRoad(animate, boxes);
}

// Builds the badge for the collected boxes and takes the chain away. With animate the chain fades
// in FixedUpdate and the badge follows it; without, both reach their final look at once.
void LevelIconCheck::OpenRoad(bool animate, int boxes) {
    if (boxes > 0) {
        engine::SceneObject* chain = chainObject.Get();
        engine::Transform* under = chain ? chain->GetTransform().Parent() : nullptr;
        LevelGalleryView* view = GalleryView();
        // There are three badge pictures, and a higher count uses the last: 1 box gives index 0, 3
        // give 2, and 5 also give 2. The check for more than 0 boxes above keeps the index from
        // going negative.
        engine::SceneObject* source =
            view ? view->tickets[static_cast<std::size_t>(std::min(boxes, 3) - 1)].Get() : nullptr;
        if (source && under) {
            // A second call replaces the badge, so an icon never carries two.
            if (engine::SceneObject* old = ticketsObject.Get()) engine::Destroy(*old);
            engine::SceneObject& badge = engine::Engine::Get().Clone(*source, under, true);
            badge.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (auto* rt = badge.GetComponent<engine::RectTransform>())
                rt->anchoredPosition = {0.0f, kBadgeY};
            ticketsObject = badge;
            std::vector<engine::Graphic*> widgets;
            badge.GetComponentsInChildren(widgets, true);
            // The list must follow the new badge; the old entries belong to the one just
            // destroyed.
            badgeWidgets_.clear();
            for (engine::Graphic* g : widgets) badgeWidgets_.emplace_back(*g);
            // Set before the badge is switched on, so it never shows with the template's own
            // alpha. An animated badge starts dim and is faded in once the chain is gone.
            SetBadgeAlpha(animate ? kDimAlpha : 1.0f);
            badge.SetActive(true);
        }
    }
    if (animate) {
        chainFading_ = true;
    } else if (engine::CanvasGroup* chain = chainSprite.Get()) {
        chain->alpha = 0.0f;
    }
}

void LevelIconCheck::SetBadgeAlpha(float alpha) {
    for (const auto& g : badgeWidgets_) SetAlpha(g.Get(), alpha);
}

// Starts a fade from whatever alpha the badge has now. A call during a running fade replaces it,
// so a badge half shown turns round from there. An icon without a badge ignores the call.
void LevelIconCheck::Tickets(bool hide) {
    if (!ticketsObject) return;
    badgeFade_ = BadgeFade{hide, 0.0f};
}

void LevelIconCheck::StartSwing() {
    swinging_ = true;
}

void LevelIconCheck::StopSwing() {
    swinging_ = false;
    // Sets the lamp straight again; otherwise it would stay at the angle where the swing was cut
    // off.
    if (engine::SceneObject* lamp = spriteLamp.Get()) lamp->GetTransform().SetLocalRotation(0.0f);
}

void LevelIconCheck::FixedUpdate() {
    if (chainFading_) {
        engine::CanvasGroup* chain = chainSprite.Get();
        if (chain && chain->alpha > 0.0f) {
            // The last step may take alpha below 0. The next tick then sets it to exactly 0, ends
            // the fade and only then lets the badge appear. An icon without a chain group goes
            // straight to that end.
            chain->alpha -= kChainFadeStep;
        } else {
            chainFading_ = false;
            if (chain) chain->alpha = 0.0f;
            if (ticketsObject) Tickets(false);
        }
    }
    if (swinging_) {
        if (engine::SceneObject* lamp = spriteLamp.Get()) {
            engine::Transform& t = lamp->GetTransform();
            t.SetLocalRotation(SwingStep(t.LocalRotation(), rotLeft, rotAngle));
        }
    }
}

// The alpha step and the elapsed time both advance once per frame by fixed amounts, so the fade
// takes a set number of frames rather than a set real time.
void LevelIconCheck::Update() {
    if (!badgeFade_) return;
    const float step = badgeFade_->hide ? -kBadgeFadeStep : kBadgeFadeStep;
    for (const auto& ref : badgeWidgets_) {
        if (engine::Graphic* g = ref.Get()) g->color.a = std::clamp(g->color.a + step, 0.0f, 1.0f);
    }
    badgeFade_->elapsed += engine::Time::FixedDeltaTime();
    if (badgeFade_->elapsed >= kBadgeFadeSeconds) badgeFade_.reset();
}

LevelGalleryView* LevelIconCheck::GalleryView() {
    // Found on first use and kept. The Ref reads as empty once the view is destroyed, and the next
    // call then searches again; the result may still be null.
    if (!_galleryView) {
        if (LevelGalleryView* view = engine::FindObjectOfType<LevelGalleryView>()) _galleryView = *view;
    }
    return _galleryView.Get();
}

// The icon decides nothing itself: it hands itself to the model, which checks the pack, the level
// and the fuel.
void LevelIconCheck::OnClick() {
    if (!_galleryModel) {
        if (LevelGalleryModel* model = engine::FindObjectOfType<LevelGalleryModel>()) _galleryModel = *model;
    }
    if (LevelGalleryModel* model = _galleryModel.Get()) model->OnIconClick(*this);
}

// --- LevelPackCheck ------------------------------------------------------------------------------

LevelIconCheck* LevelPackCheck::IconCheck(int level) {
    // The children are read once, on the first call, so icons added to the pack later are not
    // seen. Each goes into the slot of its own number, whatever its order in the scene; if two
    // share a number, the later child wins.
    if (!filled_) {
        filled_ = true;
        for (const engine::Transform* child : Owner().GetTransform().Children()) {
            LevelIconCheck* icon = child->Object().GetComponent<LevelIconCheck>();
            if (icon && icon->_number >= 1 && icon->_number <= kLevels)
                _iconCheck[static_cast<std::size_t>(icon->_number)] = *icon;
        }
    }
    // Slot 0 is never filled, because levels count from 1.
    if (level < 1 || level > kLevels) return nullptr;
    return _iconCheck[static_cast<std::size_t>(level)].Get();
}

// --- LevelGalleryModel ---------------------------------------------------------------------------

void LevelGalleryModel::Awake() {
    Game::OnStateChange(Game::gameState::Levels);
    Progress::Levels& levels = Progress::levels();
    // Opens the first level whatever the save holds, so there is always one to start. This happens
    // in Awake so that SetIcons, called from Start, already finds it open.
    levels.Pack(1).isOpen = true;
    levels.Pack(1).Level(1).isOpen = true;
}

LevelGalleryView* LevelGalleryModel::View() {
    return engine::FindObjectOfType<LevelGalleryView>();
}

void LevelGalleryModel::Start() {
    LevelGalleryView* view = View();
    // Must precede Focus and the car's move below: until the lists are built, FocusOn does nothing
    // and Icon finds no icon.
    if (view) view->BuildPackLists();
    const Progress::Levels& levels = Progress::levels();
    // The arena (level 10) has no icon here: the car stands on the pack's last level.
    activePack = std::clamp<int>(levels.active_pack, 1, kPacks);
    // Two packs are tracked. activePack is the one on screen and changes with every swipe;
    // previousActivePack is the one the car stands on, and activeLevel belongs to it. They are
    // equal here and after each move of the car.
    previousActivePack = activePack;
    activeLevel = std::clamp<int>(levels.active_level, 1, kLevels);
    SetIcons();
    Focus(activePack);
    // The car is not placed here while the tutorial is still needed.
    if (view && !TutorialLevels::needTutorial()) {
        const int pack = activePack;
        const int level = activeLevel;
        const engine::Ref<LevelGalleryView> v(*view);
        // A start of 0, 0 means the car comes from nowhere: Leave returns at once and only the
        // arrival plays. The lamp begins to swing when the car has landed, if the view and the
        // icon still exist by then.
        view->TeleportCarFromTo(0, 0, pack, level, {[v, pack, level] {
                                    LevelGalleryView* view = v.Get();
                                    LevelIconCheck* icon = view ? view->Icon(pack, level) : nullptr;
                                    if (icon && SwingsIn(pack)) icon->StartSwing();
                                }});
    }
}

void LevelGalleryModel::SetIcons() {
    Progress::Levels& levels = Progress::levels();
    for (int p = 1; p <= kPacks; ++p) {
        LevelPackCheck* pack = levelPackCheck[static_cast<std::size_t>(p)].Get();
        for (int l = 1; l <= kLevels; ++l) {
            Progress::PackInfo::LevelInfo& info = levels.Pack(p).Level(l);
            // The old flag is read before it is overwritten, so each chain drops once. A newly
            // opened level has isOpen true and the flag false: the drop plays and the flag becomes
            // true. On the next visit both are true and the chain is simply absent. A closed level
            // gets the flag false.
            const bool dropped = info.lgChainDropped;
            info.lgChainDropped = info.isOpen;
            const int boxes = gallery_rules::CollectedBoxes(info.tickets.value_or(""));
            if (info.isOpen && !dropped)
                engine::Debug::Log("Gallery chain " + std::to_string(p) + "-" + std::to_string(l) + " drops");
            if (LevelIconCheck* icon = pack ? pack->IconCheck(l) : nullptr)
                icon->SetState(info.isOpen, !dropped, boxes);
        }
    }
    // Without this save the same chains would drop again after a restart.
    Progress::Save(Progress::SaveType::Levels);
}

void LevelGalleryModel::Focus(int pack) {
    LevelGalleryView* view = View();
    if (!view) return;
    view->FocusOn(pack);
    view->UpdateArrows(pack);
}

void LevelGalleryModel::ToRight() {
    // A move of the car sets activePack to its target, so scrolling is held back until the car has
    // landed.
    if (pTeleporting) return;
    // On the last pack this stays put: min(5, 4) is 4. Only the view scrolls; the car's own place
    // does not change.
    activePack = std::min(activePack + 1, kPacks);
    Focus(activePack);
    engine::Debug::Log("Gallery pack " + std::to_string(activePack));
}

void LevelGalleryModel::ToLeft() {
    if (pTeleporting) return;
    activePack = std::max(activePack - 1, 1);
    Focus(activePack);
    engine::Debug::Log("Gallery pack " + std::to_string(activePack));
}

bool LevelGalleryModel::DeveloperKeys() {
    return MenuDebugTools::Enabled();
}

// With the menu's debug tools on, releasing a digit key from 1 to 4 brings up that pack directly.
void LevelGalleryModel::Update() {
    if (!DeveloperKeys()) return;
    static constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                              engine::Key::Num4};
    for (int p = 1; p <= kPacks; ++p) {
        if (!engine::Input::GetKeyUp(kDigits[p - 1])) continue;
        activePack = p;
        Focus(p);
        engine::Debug::Log("Gallery pack " + std::to_string(activePack));
    }
}

void LevelGalleryModel::TeleportCar(int toPack, int toLevel, std::function<void()> callback) {
    if (pTeleporting) return;
    // The car already stands there, so nothing is played and the callback runs at once. This is
    // how a tap on the car's own level starts the race without delay.
    if (toPack == previousActivePack && toLevel == activeLevel) {
        if (callback) callback();
        return;
    }
    LevelGalleryView* view = View();
    if (!view) return;
    if (LevelIconCheck* icon = view->Icon(previousActivePack, activeLevel)) icon->StopSwing();
    // Set before the animation starts and cleared by the first callback when it ends. Until then
    // TeleportCar, the arrows and the swipes turn back at this flag.
    pTeleporting = true;
    const engine::Ref<LevelGalleryModel> self(*this);
    const engine::Ref<LevelGalleryView> v(*view);
    std::vector<std::function<void()>> callbacks;
    callbacks.emplace_back([self, v, toPack, toLevel] {
        if (LevelGalleryModel* m = self.Get()) m->pTeleporting = false;
        LevelGalleryView* view = v.Get();
        LevelIconCheck* icon = view ? view->Icon(toPack, toLevel) : nullptr;
        if (icon && SwingsIn(toPack)) icon->StartSwing();
    });
    // Goes second, so the caller's callback runs when the flag is already cleared and the lamp is
    // swinging. It may be empty; the view skips empty ones.
    callbacks.push_back(std::move(callback));
    view->TeleportCarFromTo(previousActivePack, activeLevel, toPack, toLevel, std::move(callbacks));
    // The new place is recorded while the animation has only begun. It has to come after the call
    // above, which still needs the old place as its starting point.
    previousActivePack = toPack;
    activePack = toPack;
    activeLevel = toLevel;
}

void LevelGalleryModel::OnIconClick(LevelIconCheck& icon) {
    const int pack = icon._pack;
    const int level = icon._number;
    // Drops icons whose parent gave no pack (_pack is 0) and numbers outside the pack, before they
    // are used to look up a level.
    if (pack < 1 || pack > kPacks || level < 1 || level > kLevels) return;
    if (!Progress::levels().Pack(pack).Level(level).isOpen) {
        engine::Debug::Log("Gallery closed level " + std::to_string(pack) + "-" + std::to_string(level));
        Audio::PlayAsync("gui_denied");
        return;
    }
    // Checked before the car moves, so it does not travel to a race that cannot start. The fuel
    // itself is taken only in StartRace, after the move.
    if (!GameEnergyLogic::isEnoughForRace()) {
        ShowBuyCanvasWindow(false);
        return;
    }
    const engine::Ref<LevelGalleryModel> self(*this);
    TeleportCar(pack, level, [self, pack, level] {
        if (LevelGalleryModel* m = self.Get()) m->StartRace(pack, level);
    });
}

void LevelGalleryModel::StartRace(int pack, int level) {
    Progress::Levels& levels = Progress::levels();
    // OnIconClick has already limited both numbers to the gallery's range, so they fit a byte.
    // They are saved before the race's scene is asked for.
    levels.active_pack = static_cast<Progress::byte>(pack);
    levels.active_level = static_cast<Progress::byte>(level);
    Progress::Save(Progress::SaveType::Levels);
    GameEnergyLogic::GetFuelForRace();
    Audio::Play(gallery_start::kFuelSound);
    engine::Debug::Log("Gallery start " + std::to_string(pack) + "-" + std::to_string(level));
    if (LevelGalleryView* view = View()) {
        // The race loads when the fuel animation has finished. If the animation cannot play,
        // PlayFuelAnim calls back at once, so the start never waits on it.
        view->PlayFuelAnim([] { Game::LoadLevel(gallery_start::kRaceScene); });
    } else {
        Game::LoadLevel(gallery_start::kRaceScene);
    }
}

void LevelGalleryModel::ShowBuyCanvasWindow(bool /*coins*/) {
    LevelGalleryView* view = View();
    // The overlay goes up before the window is asked for.
    if (view) view->SetTransperent(true);
    engine::Debug::Log("Gallery coins-and-fuel window asked for");
    const engine::Ref<LevelGalleryView> v =
        view ? engine::Ref<LevelGalleryView>(*view) : engine::Ref<LevelGalleryView>();
    // The window's close: the overlay goes and the window's object with it. The view also clears
    // the overlay itself once no window stands, so a window that never calls back cannot leave the
    // gallery covered and its swipes off.
    auto onClose = [v] {
        // The Ref allows for a close that comes after the gallery is gone. The window's object is
        // destroyed as well, because swipes stay off for as long as an object of that name is
        // found.
        if (LevelGalleryView* view = v.Get()) view->SetTransperent(false);
        if (engine::SceneObject* w =
                engine::Engine::Get().Find(LevelGalleryCustomScroll::kWindowObject, false))
            engine::Destroy(*w);
    };
    if (RaceShopHooks::HasGarage()) {
        RaceShopHooks::ShowBuyCanvasWindow(false, std::move(onClose));
    } else {
        // Nothing calls onClose on this path; the overlay goes when WatchWindow sees that the
        // panel is no longer active.
        gallery_start::ShowNoVideoPanel();
    }
}

void LevelGalleryModel::OnShopBtnClick() {
    gallery_start::ShowShop();
    StartCoroutine(AfterShop(), "AfterShop");
}

engine::Routine LevelGalleryModel::AfterShop() {
    // One frame is given for the game's state to turn to Shop; without it the loop below could end
    // before the shop had opened.
    co_await engine::NextFrame{};
    while (Game::currentState() == Game::gameState::Shop) co_await engine::NextFrame{};
    // The player may have changed cars in the shop, so the picture is chosen again.
    if (LevelGalleryView* view = View()) view->ShowCarPicture();
}

void LevelGalleryModel::OnBackButtonClick() {
    Progress::Save(Progress::SaveType::Levels);
    Game::LoadLevel("Menu");
}

// --- LevelGalleryView ----------------------------------------------------------------------------

void LevelGalleryView::Start() {
    if (engine::Text* cost = FuelLabelEachRace.Get())
        cost->SetText("-" + std::to_string(PriceConfig::instance().energy.eachStart));
    ShowCarPicture();
    // Sets both fuel widgets once from the record; after this Update only acts when infinite fuel
    // newly appears.
    isInfEnergy = Progress::gameEnergy().isInfinite;
    if (engine::SceneObject* inf = infiniteSprite.Get()) inf->SetActive(isInfEnergy);
    if (engine::Text* fuel = labelEnegry.Get()) fuel->Owner().SetActive(!isInfEnergy);
    // Fills the counters now instead of leaving the scene's placeholder texts until the next
    // update.
    Update();
}

void LevelGalleryView::ShowCarPicture() {
    // Car number 1 has a picture of its own; every other number shows the common one.
    const bool tank = Progress::shop().activeCar == 1;
    if (engine::SceneObject* car = carAlfa.Get()) car->SetActive(!tank);
    if (engine::SceneObject* t = tankAlfa.Get()) t->SetActive(tank);
}

void LevelGalleryView::Update() {
    const int coins = Progress::shop().currency;
    // The record is read each frame, but the text is written only when the number differs from the
    // one shown, the first time included.
    if (shownCoins_ != coins) {
        shownCoins_ = coins;
        if (engine::Text* t = labelCoins.Get()) t->SetText(std::to_string(coins));
    }
    const Progress::GameEnergy& fuel = Progress::gameEnergy();
    if (fuel.isInfinite) {
        if (!isInfEnergy) {
            isInfEnergy = true;
            if (engine::Text* t = labelEnegry.Get()) t->Owner().SetActive(false);
            if (engine::SceneObject* inf = infiniteSprite.Get()) inf->SetActive(true);
        }
    } else {
        const int energy = fuel.energy;
        if (shownEnergy_ != energy) {
            shownEnergy_ = energy;
            if (engine::Text* t = labelEnegry.Get()) t->SetText(std::to_string(energy));
        }
    }
    WatchWindow();
}

// Takes the overlay down when its window has gone. It goes as soon as a window that was seen has
// disappeared, or after kWindowWait seconds if none ever came.
void LevelGalleryView::WatchWindow() {
    engine::SceneObject* loader = TransperentLoader.Get();
    if (!loader || !loader->ActiveSelf()) {
        windowSeen_ = false;
        loaderTime_ = 0.0f;
        return;
    }
    const bool standing =
        NoVideoAvailable::IsActive ||
        engine::Engine::Get().Find(LevelGalleryCustomScroll::kWindowObject, false) != nullptr;
    if (standing) {
        windowSeen_ = true;
        // Time is counted only while no window stands, so a window may stay open for as long as
        // the player likes.
        return;
    }
    // Unscaled time, so the wait also runs out while the game's time is stopped.
    loaderTime_ += engine::Time::UnscaledDeltaTime();
    // A window that stood and is gone, or one that never came.
    if (windowSeen_ || loaderTime_ >= kWindowWait) SetTransperent(false);
}

float LevelGalleryView::PackStep() const {
    return packStep_;
}

void LevelGalleryView::BuildPackLists() {
    // The root's width is the canvas's: one screen from pack to pack on any screen's shape.
    engine::Vec2 screen{packStep_, 720.0f};
    if (const engine::Canvas* canvas = root.Get()) {
        screen = canvas->Size();
        // Without a canvas, or with one of no width yet, the step keeps its previous value, so
        // packs are never stacked on one spot.
        if (screen.x > 0.0f) packStep_ = screen.x;
    }
    // Slot 0 is an empty filler, so a pack's number is its index.
    PackList.assign(1, engine::Ref<engine::SceneObject>());
    PackCheckList.assign(1, engine::Ref<LevelPackCheck>());
    for (int p = 1; p <= kPacks; ++p) {
        engine::SceneObject* pack = OriginalPack[static_cast<std::size_t>(p)].Get();
        if (!pack) continue;
        if (auto* rt = pack->GetComponent<engine::RectTransform>()) {
            // Packs stand side by side, one canvas width apart: on a canvas 1280 wide, pack 3 is
            // at x 2560, and FocusOn(3) moves the panel to -2560 to bring it on screen.
            rt->anchoredPosition = {packStep_ * static_cast<float>(p - 1), 0.0f};
            rt->sizeDelta = {packStep_, screen.y};
        }
        PackList.emplace_back(*pack);
        LevelPackCheck* check = pack->GetComponent<LevelPackCheck>();
        // An empty entry is added for a pack without the component, which keeps the two lists the
        // same length.
        PackCheckList.push_back(check ? engine::Ref<LevelPackCheck>(*check) : engine::Ref<LevelPackCheck>());
    }
}

void LevelGalleryView::FocusOn(int pack) {
    // Also covers a call before BuildPackLists, when the list is still empty.
    if (pack < 1 || pack >= static_cast<int>(PackList.size())) return;
    if (engine::RectTransform* panel = scrollPanel.Get())
        panel->anchoredPosition = {-packStep_ * static_cast<float>(pack - 1), 0.0f};
}

// The left arrow slides away on the first pack and the right one on the last. An arrow is brought
// back only if its x shows it off its place, so going from pack 2 to 3 with both in place replays
// nothing. The two clips run in opposite senses: backward returns the left arrow but sends the
// right one away.
void LevelGalleryView::UpdateArrows(int pack) {
    const auto localX = [](const engine::AnimationPlayer& p) {
        const auto* rt = p.GetComponent<engine::RectTransform>();
        return rt ? rt->anchoredPosition.x : 0.0f;
    };
    if (engine::AnimationPlayer* left = moveBtnLeftAnim.Get()) {
        if (pack == 1) {
            left->PlayForward(kLeftArrowClip);
        } else if (localX(*left) < 0.0f) {
            left->PlayBackward(kLeftArrowClip);
        }
    }
    if (engine::AnimationPlayer* right = moveBtnRightAnim.Get()) {
        if (pack == kPacks) {
            right->PlayBackward(kRightArrowClip);
        } else if (localX(*right) > 0.0f) {
            right->PlayForward(kRightArrowClip);
        }
    }
}

// Null for pack 0, for lists not yet built and for a pack without its component, so callers must
// check the result.
LevelIconCheck* LevelGalleryView::Icon(int pack, int level) const {
    if (pack < 1 || pack >= static_cast<int>(PackCheckList.size())) return nullptr;
    LevelPackCheck* check = PackCheckList[static_cast<std::size_t>(pack)].Get();
    return check ? check->IconCheck(level) : nullptr;
}

// Adds the pack's position on the panel to the icon's position in the pack: on a 1280-wide canvas
// an icon at x 200 in pack 2 is at 1480. A part that is missing adds nothing.
engine::Vec2 LevelGalleryView::IconPlace(int pack, int level) const {
    engine::Vec2 at{};
    if (pack >= 1 && pack < static_cast<int>(PackList.size())) {
        if (const engine::SceneObject* p = PackList[static_cast<std::size_t>(pack)].Get())
            if (const auto* rt = p->GetComponent<engine::RectTransform>()) at = at + rt->anchoredPosition;
    }
    if (const LevelIconCheck* icon = Icon(pack, level))
        if (const auto* rt = icon->GetComponent<engine::RectTransform>()) at = at + rt->anchoredPosition;
    return at;
}

void LevelGalleryView::SetCarAlpha(float alpha) {
    engine::SceneObject* car = carIcon.Get();
    if (!car) return;
    if (auto* group = car->GetComponentInChildren<engine::CanvasGroup>(true)) group->alpha = alpha;
}

void LevelGalleryView::TeleportCarFromTo(int fromPack, int fromLevel, int toPack, int toLevel,
                                         std::vector<std::function<void()>> callbacks) {
    StartCoroutine(Teleport(fromPack, fromLevel, toPack, toLevel, std::move(callbacks)), "TeleportingCar");
}

// Puts the flash on the target at once, then plays the departure and the arrival one after the
// other. The callbacks run in list order at the end of a later frame, when the car is fully
// visible on its new icon.
engine::Routine LevelGalleryView::Teleport(int fromPack, int fromLevel, int toPack, int toLevel,
                                           std::vector<std::function<void()>> callbacks) {
    engine::SceneObject* car = carIcon.Get();
    engine::Transform* under = car ? car->GetTransform().Parent() : nullptr;
    if (engine::SceneObject* flash =
            engine::Engine::Get().GetTemplates().Instantiate(kTeleportTemplate, under, true)) {
        flash->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rt = flash->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = IconPlace(toPack, toLevel) + engine::Vec2{0.0f, kFlashY};
        // The flash draws over the icons and the car.
        flash->GetTransform().SetAsLastSibling();
    }
    co_await Leave(fromPack, fromLevel);
    co_await Arrive(toPack, toLevel);
    co_await engine::WaitEndOfFrame{};
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}

engine::Routine LevelGalleryView::Leave(int pack, int level) {
    // With no old place there is nothing to fade, and the arrival follows without a wait.
    if (pack <= 0 || level <= 0) co_return;
    LevelIconCheck* icon = Icon(pack, level);
    const engine::Ref<LevelIconCheck> old =
        icon ? engine::Ref<LevelIconCheck>(*icon) : engine::Ref<LevelIconCheck>();
    for (float a = 1.0f; a >= 0.0f; a -= kCarLeaveStep) {
        SetCarAlpha(a);
        // The icon is asked for through its Ref after every wait, since it may be destroyed
        // between two frames.
        if (LevelIconCheck* i = old.Get()) i->SetLight(a);
        co_await engine::WaitEndOfFrame{};
    }
    // The car has left, so the icon's badge comes back; Arrive hides the badge of the icon it
    // lands on.
    if (LevelIconCheck* i = old.Get()) i->Tickets(false);
}

engine::Routine LevelGalleryView::Arrive(int pack, int level) {
    // The car is dimmed before it is moved, so the jump to the new icon does not show.
    SetCarAlpha(kDimAlpha);
    if (engine::SceneObject* car = carIcon.Get())
        if (auto* rt = car->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = IconPlace(pack, level);
    LevelIconCheck* icon = Icon(pack, level);
    const engine::Ref<LevelIconCheck> target =
        icon ? engine::Ref<LevelIconCheck>(*icon) : engine::Ref<LevelIconCheck>();
    co_await engine::WaitSeconds{kCarLandWait};
    if (LevelIconCheck* i = target.Get()) {
        i->Tickets(true);
        // The light blinks before the car appears: on, dim after one kCarBlink, on again after
        // another.
        i->SetLight(1.0f);
    }
    co_await engine::WaitSeconds{kCarBlink};
    if (LevelIconCheck* i = target.Get()) i->SetLight(kDimAlpha);
    co_await engine::WaitSeconds{kCarBlink};
    if (LevelIconCheck* i = target.Get()) i->SetLight(1.0f);
    float a = 0.02f;
    SetCarAlpha(a);
    bool lightOff = false;
    // Adds a step only while the result stays within 1; the line after the loop then sets alpha to
    // exactly 1, whatever remainder the step leaves.
    while (a + kCarArriveStep <= 1.0f) {
        co_await engine::WaitEndOfFrame{};
        a += kCarArriveStep;
        SetCarAlpha(a);
        // The light dips once, at the first step where the car is at least half visible, and is
        // lit again when the car is complete.
        if (!lightOff && a >= 0.5f) {
            lightOff = true;
            if (LevelIconCheck* i = target.Get()) i->SetLight(kDimAlpha);
        }
    }
    SetCarAlpha(1.0f);
    if (LevelIconCheck* i = target.Get()) i->SetLight(1.0f);
    // Whatever its state before, the car's object is switched on by the end of every arrival.
    if (engine::SceneObject* car = carIcon.Get()) car->SetActive(true);
}

void LevelGalleryView::PlayFuelAnim(std::function<void()> done) {
    engine::AnimationPlayer* anim = FuelLabelAnim.Get();
    // Without a player, or if the clip does not start, the callback runs right away; otherwise it
    // is registered for a single finish. Callers can rely on it to carry on to the race.
    if (!anim || !anim->PlayForward(kFuelClip)) {
        if (done) done();
        return;
    }
    anim->AddFinishedOnce(std::move(done));
}

void LevelGalleryView::HideShopButton() {
    if (engine::SceneObject* b = shopButton.Get()) b->SetActive(false);
}

void LevelGalleryView::SetTransperent(bool shown) {
    if (engine::SceneObject* loader = TransperentLoader.Get()) loader->SetActive(shown);
    // The watch starts over on every show and hide, so a new window gets its full waiting time and
    // an earlier one does not count as seen.
    windowSeen_ = false;
    loaderTime_ = 0.0f;
}

// --- LevelGalleryCustomScroll --------------------------------------------------------------------

bool LevelGalleryCustomScroll::SwipesAllowed() const {
    const LevelGalleryModel* m = model.Get();
    if (!m || m->isTeleporting()) return false;
    for (const auto& o : igroreTouchIfActive) {
        if (const engine::SceneObject* obj = o.Get(); obj && obj->ActiveInHierarchy()) return false;
    }
    if (RaceShopHooks::ShopOpen() || Game::currentState() == Game::gameState::Shop) return false;
    if (NoVideoAvailable::IsActive) return false;
    return engine::Engine::Get().Find(kWindowObject, false) == nullptr;
}

void LevelGalleryCustomScroll::Update() {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    // A second finger pauses the swipe without ending it; the press is forgotten only when no
    // finger is left.
    if (touches.size() != 1) {
        if (touches.empty()) isTouching = false;
        return;
    }
    const engine::Touch& touch = touches.front();
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        isTouching = false;
        return;
    }
    if (touch.phase == engine::TouchPhase::Began) {
        isTouching = true;
        startTouchPosition = touch.position;
        return;
    }
    // Ignores a touch whose beginning was not seen here, and one that has already used up its
    // scroll.
    if (!isTouching) return;
    const float width = static_cast<float>(engine::RenderPipeline::ScreenWidth());
    // The distance is a share of the screen's width, so a swipe takes the same part of the screen
    // at any resolution.
    if (std::fabs(startTouchPosition.x - touch.position.x) <= width * kSwipeShare) return;
    // One scroll per press at most.
    isTouching = false;
    LevelGalleryModel* m = model.Get();
    // The press is already spent at this point, so a swipe made while swipes are off is dropped
    // and does not take effect later in the same press.
    if (!m || !SwipesAllowed()) return;
    // A positive step goes to the next higher pack, a negative one to the next lower, and 0 leaves
    // the strip where it is.
    const int step = SwipeStep(startTouchPosition.x, touch.position.x, width, m->activePack);
    if (step == 0) return;
    if (step > 0) {
        m->ToRight();
    } else {
        m->ToLeft();
    }
}
