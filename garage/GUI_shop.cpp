/*
 * Opens the garage and the coins-and-fuel window for the other screens. A garage request switches
 * to state Shop, removes the banner and opens the known model at once, or else starts Load, which
 * places the templates, polls for the model, initialises it and then opens it. The window has its
 * own path: BuyCanvas loads its scene, builds a model over the view and shows it, and closing
 * returns through WindowClosed, which runs the waiting close actions and has ForgetWindow drop the
 * model a frame later. InstallGarageCalls connects the race, the gallery and the quit hooks to
 * these entry points.
 */
#include "garage/GUI_shop.hpp"

#include <string>
#include <string_view>

#include "core/Game.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopEffect.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopView.hpp"
#include "garage/ShopWindowModel.hpp"
#include "garage/ShopWindowView.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace {

using State = Game::gameState;

// Searches the engine's objects anew on each call and may give null; Load repeats the search until
// the placed model turns up.
ShopModel* SceneModel() {
    return engine::Engine::Get().FindObjectOfType<ShopModel>(true);
}

OnGarageLoaded* SceneCover() {
    return engine::Engine::Get().FindObjectOfType<OnGarageLoaded>(true);
}

ShopWindowView* SceneWindow() {
    return engine::Engine::Get().FindObjectOfType<ShopWindowView>(true);
}

/// Frames the window's scene may take to appear before the request gives up.
constexpr int kWindowFrames = 10;

}  // namespace

void GUI_shop::ShowShop(std::function<void()> callback) {
    if (Game::p_currentState != State::Shop) Game::OnStateChange(State::Shop);
    IronSourceAdsWrapper::Instance().DestroyBaner();
    // Load comes back through this branch once it has set Model, so first and later openings share
    // the same last step.
    if (ShopModel* model = Model.Get()) {
        model->callback = std::move(callback);
        model->ShowShop();
        return;
    }
    if (initing) return;
    Game::PushInnerState(std::string(garage::kShopLoad), [] {});
    StartCoroutine(Load(std::move(callback)), "Load");
}

void GUI_shop::ShowPremiumShop(std::function<void()> callback, int i) {
    if (Game::p_currentState != State::Shop) Game::OnStateChange(State::Shop);
    IronSourceAdsWrapper::Instance().DestroyBaner();
    if (ShopModel* model = Model.Get()) {
        model->callback = std::move(callback);
        OpenPremium(i);
        return;
    }
    if (initing) return;
    Game::PushInnerState(std::string(garage::kShopLoad), [] {});
    StartCoroutine(Load(std::move(callback), i), "Load");
}

void GUI_shop::OpenPremium(int i) {
    ShopModel* model = Model.Get();
    if (!model) return;
    model->ShowShopPremium();
    ShopView* view = model->_shopView.Get();
    // For any `i` but 1 the carousel is put on step 0 and moved back by one, which brings it to
    // its last step.
    if (i != 1 && view) {
        view->currentStep = 0;
        view->ChangePremium(-1);
    }
}

engine::Routine GUI_shop::Load(std::function<void()> callback, std::optional<int> premiumStep) {
    initing = true;
    engine::Ref<OnGarageLoaded> cover;
    // Decided once, before anything is placed: a garage already in the scene is adopted, and then
    // no cover is shown.
    const bool place = !Model && !SceneModel();
    if (place) {
        engine::Templates& templates = engine::Engine::Get().GetTemplates();
        // Without its templates the garage can never open: give up at once, and leave Back working.
        if (!templates.Exists(kCoverTemplate) || !templates.Exists(kGarageTemplate)) {
            LoadFailed(templates.Exists(kCoverTemplate) ? kGarageTemplate : kCoverTemplate);
            co_return;
        }
        templates.Instantiate(kCoverTemplate, nullptr, true);
        templates.Instantiate(kGarageTemplate, nullptr, true);
        // Looks first and then waits, even when the look succeeds. The model loop below does the
        // same, so with kLookEvery at 1 a cover and a model both found at the first look still
        // take two real seconds.
        do {
            if (OnGarageLoaded* found = SceneCover()) cover = engine::Ref<OnGarageLoaded>(*found);
            co_await engine::WaitRealSeconds{kLookEvery};
        } while (!cover);
    }
    // Takes over the garage already in the scene here, which spares it the wait in the loop below.
    if (!Model && !place) {
        if (ShopModel* found = SceneModel()) Model = engine::Ref<ShopModel>(*found);
    }
    while (!Model) {
        if (ShopModel* found = SceneModel()) Model = engine::Ref<ShopModel>(*found);
        co_await engine::WaitRealSeconds{kLookEvery};
    }
    if (!isInited) {
        // `callback` is copied here, not moved, because the opening below still needs it.
        Model->InitShop(Progress::levels().active_pack, callback);
        isInited = true;
    }
    co_await engine::NextFrame{};
    // The loading entry leaves the Back stack before the garage opens.
    Game::PopInnerState(garage::kShopLoad, false);
    if (premiumStep) {
        if (ShopModel* model = Model.Get()) model->callback = std::move(callback);
        OpenPremium(*premiumStep);
    } else {
        ShowShop(std::move(callback));
    }
    // Removed only after the garage has been opened, so the cover hides the steps before it; the
    // Ref is empty when no cover was placed.
    if (OnGarageLoaded* c = cover.Get()) c->EndLoad();
    initing = false;
}

// Takes back the Back entry and the loading flag set for this request, so a later request can try
// again.
void GUI_shop::LoadFailed(const char* missing) {
    engine::Debug::LogError(std::string("Error loading ") + missing + ": the garage cannot open");
    Game::PopInnerState(garage::kShopLoad, false);
    initing = false;
}

void GUI_shop::HideShop() {
    if (ShopModel* model = Model.Get()) model->CloseShop({});
    // Opening the garage removed the banner; it is shown again only when the previous state was
    // Finish.
    if (Game::previousState() == State::Finish)
        IronSourceAdsWrapper::Instance().ShowBaner("SMART_BOTTOM", "Banner Result");
    // The menu and the gallery get their own state back; anywhere else the garage was opened from a
    // result window.
    const std::string_view scene = engine::Engine::Get().Scenes().ActiveName();
    const bool menus = scene == garage::kGalleryScene || scene == garage::kMenuScene;
    Game::OnStateChange(menus ? Game::ScreenStateUnderWindows() : State::Finish);
}

GUI_shop::GUI_shop() = default;
GUI_shop::~GUI_shop() = default;

void GUI_shop::ShowBuyCanvasWindow(bool isCoins, std::function<void()> closeShop) {
    // Queued before the loading check, so a request made during a load still gets its close action
    // run. The panel stays the one chosen by the request that started the load.
    if (closeShop) windowCloses_.push_back(std::move(closeShop));
    if (windowLoading_) return;
    StartCoroutine(BuyCanvas(isCoins), "BuyCanvas");
}

void GUI_shop::ShopBuyCanvas(bool isCoins) {
    ShowBuyCanvasWindow(isCoins, {});
}

engine::Routine GUI_shop::BuyCanvas(bool isCoins) {
    // A window closed this frame is still going: wait for it to be gone, then open a new one.
    if (_shopWindowModel && !_shopWindowModel->IsOpen()) co_await engine::NextFrame{};
    ShopWindowView* view = SceneWindow();
    // A view already in the scene only needs a model built over it. A model whose view is no
    // longer found is replaced along with it.
    if (!_shopWindowModel || !view) {
        windowLoading_ = true;
        if (!view &&
            !engine::Engine::Get().Scenes().Load(ShopWindowView::kScene, engine::LoadMode::Additive)) {
            windowLoading_ = false;
            garage::ShowNoVideoPanel();
            co_return;
        }
        // Looks before waiting, so a view that is already there costs no frame; ten misses leave
        // `view` null and end the request.
        for (int frame = 0; frame < kWindowFrames && !(view = SceneWindow()); ++frame)
            co_await engine::NextFrame{};
        windowLoading_ = false;
        if (!view) {
            engine::Debug::LogError(std::string("Error loading ") + ShopWindowView::kScene);
            windowCloses_.clear();
            co_return;
        }
        _shopWindowModel = std::make_unique<ShopWindowModel>(*view);
    }
    // The window's close handler holds a Ref, so it does nothing if this component is gone by
    // then.
    const engine::Ref<GUI_shop> self(*this);
    _shopWindowModel->ShowMainPanel(
        isCoins, Progress::shop(), Progress::gameEnergy(),
        [](Progress::Shop&) { Progress::Save(Progress::SaveType::Shop); }, {},
        [self] {
            if (GUI_shop* shop = self.Get()) shop->WindowClosed();
        });
}

void GUI_shop::WindowClosed() {
    // Every caller's close action runs (they clear their overlays and give the swipes back); the
    // window's scene goes and the model is let go once its close has returned.
    std::vector<std::function<void()>> closes = std::move(windowCloses_);
    // The waiting list is empty before any action runs, so an action that asks for the window
    // again adds to a new list and not to the one being looped over.
    windowCloses_.clear();
    engine::Engine::Get().Scenes().Unload(ShopWindowView::kScene);
    StartCoroutine(ForgetWindow(), "ForgetWindow");
    for (const std::function<void()>& close : closes) close();
}

engine::Routine GUI_shop::ForgetWindow() {
    co_await engine::NextFrame{};
    // The window may have been opened again during the frame waited, and then its model must stay.
    if (_shopWindowModel && !_shopWindowModel->IsOpen()) _shopWindowModel.reset();
}

void OnGarageLoaded::EndLoad() {
    engine::Destroy(Owner());
}

namespace garage {

void ShowNoVideoPanel() {
    NoVideoAvailable::Show();
}

namespace {

/// The garage as the race calls it: through its entry point, made on first use.
class GarageCalls final : public RaceShopCalls {
public:
    void ShowBuyCanvasWindow(bool coins, std::function<void()> onClose) override {
        GUI_shop::instance().ShowBuyCanvasWindow(coins, std::move(onClose));
    }
    void ShowShop(std::function<void()> onClose) override {
        GUI_shop::instance().ShowShop(std::move(onClose));
    }
    void SetShopButton(engine::SceneObject& glow) override { ShopEffect::For(glow); }
    bool ShopOpen() override {
        // Find, unlike instance(), does not make the entry point, so merely asking whether the
        // shop is open creates nothing.
        const GUI_shop* shop = GUI_shop::Find();
        const ShopModel* model = shop ? shop->Model.Get() : nullptr;
        return model && model->isShopOpen;
    }
};

}  // namespace

void InstallGarageCalls() {
    // Static, so the object is still there for the race after this function returns.
    static GarageCalls calls;
    engine::Installed<RaceShopCalls>::Install(calls);
    gallery_start::shopDoors.showShop = [] { GUI_shop::instance().ShowShop({}); };
    gallery_start::shopDoors.showPremiumShop = [](int step) {
        GUI_shop::instance().ShowPremiumShop({}, step);
    };
    QuitGame::hooks.hideShop = [] {
        if (GUI_shop* shop = GUI_shop::Find()) shop->HideShop();
    };
}

}  // namespace garage
