#include "garage/GUI_shop.hpp"

#include <string>
#include <string_view>

#include "core/Game.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopModel.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace {

using State = Game::gameState;

ShopModel* SceneModel() {
    return engine::Engine::Get().FindObjectOfType<ShopModel>(true);
}

OnGarageLoaded* SceneCover() {
    return engine::Engine::Get().FindObjectOfType<OnGarageLoaded>(true);
}

}  // namespace

void GUI_shop::ShowShop(std::function<void()> callback) {
    if (Game::p_currentState != State::Shop) Game::OnStateChange(State::Shop);
    IronSourceAdsWrapper::Instance().DestroyBaner();
    if (ShopModel* model = Model.Get()) {
        model->callback = std::move(callback);
        model->ShowShop();
        return;
    }
    if (initing) return;
    Game::PushInnerState(std::string(garage::kShopLoad), [] {});
    StartCoroutine(Load(std::move(callback)), "Load");
}

engine::Routine GUI_shop::Load(std::function<void()> callback) {
    initing = true;
    engine::Ref<OnGarageLoaded> cover;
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
        do {
            if (OnGarageLoaded* found = SceneCover()) cover = engine::Ref<OnGarageLoaded>(*found);
            co_await engine::WaitRealSeconds{kLookEvery};
        } while (!cover);
    }
    if (!Model && !place) {
        if (ShopModel* found = SceneModel()) Model = engine::Ref<ShopModel>(*found);
    }
    while (!Model) {
        if (ShopModel* found = SceneModel()) Model = engine::Ref<ShopModel>(*found);
        co_await engine::WaitRealSeconds{kLookEvery};
    }
    if (!isInited) {
        Model->InitShop(Progress::levels().active_pack, callback);
        isInited = true;
    }
    co_await engine::NextFrame{};
    Game::PopInnerState(garage::kShopLoad, false);
    ShowShop(std::move(callback));
    if (OnGarageLoaded* c = cover.Get()) c->EndLoad();
    initing = false;
}

void GUI_shop::LoadFailed(const char* missing) {
    engine::Debug::LogError(std::string("Error loading ") + missing + ": the garage cannot open");
    Game::PopInnerState(garage::kShopLoad, false);
    initing = false;
}

void GUI_shop::HideShop() {
    if (ShopModel* model = Model.Get()) model->CloseShop({});
    if (Game::previousState() == State::Finish)
        IronSourceAdsWrapper::Instance().ShowBaner("SMART_BOTTOM", "Banner Result");
    const std::string_view scene = engine::Engine::Get().Scenes().ActiveName();
    const bool menus = scene == garage::kGalleryScene || scene == garage::kMenuScene;
    Game::OnStateChange(menus ? State::Menu : State::Finish);
}

void GUI_shop::ShowBuyCanvasWindow(bool /*isCoins*/, std::function<void()> /*closeShop*/) {
    StartCoroutine(BuyCanvas(), "BuyCanvas");
}

void GUI_shop::ShopBuyCanvas(bool /*isCoins*/) {
    StartCoroutine(BuyCanvas(), "BuyCanvas");
}

engine::Routine GUI_shop::BuyCanvas() {
    garage::ShowNoVideoPanel();
    co_await engine::NextFrame{};
}

void OnGarageLoaded::EndLoad() {
    engine::Destroy(Owner());
}

namespace garage {

void ShowNoVideoPanel() {
    // The no-video panel comes with the menus; until then the request is only logged.
    engine::Debug::Log("No video: the no-video panel is not in this build yet");
}

void InstallGarageCalls() {
    RaceShopHooks::showShop = [](std::function<void()> onClose) {
        GUI_shop::instance().ShowShop(std::move(onClose));
    };
    RaceShopHooks::showBuyCanvasWindow = [](bool coins, std::function<void()> onClose) {
        GUI_shop::instance().ShowBuyCanvasWindow(coins, std::move(onClose));
    };
    QuitGame::hooks.hideShop = [] {
        if (GUI_shop* shop = GUI_shop::Find()) shop->HideShop();
    };
}

}  // namespace garage
