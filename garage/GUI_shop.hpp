#pragma once
// The one door into the garage for every other screen: "GUI_shop", a scene singleton (the one
// placed, else one made on the scene object of that name by the first caller) that ends with its
// scene. The first opening places the loading cover "GarageLoad" and the garage "Garage" from their
// templates, waits for them in real time behind the Back-stack entry "shop_load", initialises the
// model once and opens the garage; later openings in the scene reuse the placed garage at once.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

class ShopModel;
class ShopWindowModel;

class GUI_shop : public engine::Component, public engine::SceneSingleton<GUI_shop> {
public:
    /// The templates the first opening places.
    static constexpr const char* kCoverTemplate = "GarageLoad";
    static constexpr const char* kGarageTemplate = "Garage";
    /// The entry point's object.
    static constexpr const char* kObjectName = "GUI_shop";
    /// Real seconds between two looks for the placed cover and model.
    static constexpr float kLookEvery = 1.0f;

    /// The garage model once the first opening has found it.
    engine::Ref<ShopModel> Model;
    /// The model was initialised by this entry point.
    bool isInited = false;
    /// A load is under way; open requests meanwhile are dropped.
    bool initing = false;

    /// Opens the garage on its upgrades or gadgets page; `callback` runs when it closes.
    void ShowShop(std::function<void()> callback);
    /// Opens the garage on the premium carousel; `i` = 1 keeps the carousel's step, any other value
    /// starts on its last step (the bundle).
    void ShowPremiumShop(std::function<void()> callback, int i);
    /// Closes the garage and returns to the menu state in the gallery, else to Finish.
    void HideShop();
    /// Opens the coins-and-fuel window over the scene on its coins panel (`isCoins`) or its fuel
    /// panel: its scene loads the first time, one frame later the window model is made over its
    /// view. `closeShop` runs when the window closes.
    void ShowBuyCanvasWindow(bool isCoins, std::function<void()> closeShop);
    void ShopBuyCanvas(bool isCoins);

    GUI_shop();
    ~GUI_shop() override;

    /// The coins-and-fuel window's model while the window is in the scene.
    std::unique_ptr<ShopWindowModel> _shopWindowModel;

private:
    /// The first opening in a scene; `premiumStep` is set for a premium request (its `i`).
    engine::Routine Load(std::function<void()> callback, std::optional<int> premiumStep = std::nullopt);
    /// Opens the placed garage on the carousel.
    void OpenPremium(int i);
    engine::Routine BuyCanvas(bool isCoins);
    engine::Routine ForgetWindow();
    void WindowClosed();
    void LoadFailed(const char* missing);

    /// The window's scene is being loaded; requests meanwhile only add their close actions.
    bool windowLoading_ = false;
    /// The close actions of the requests since the window opened.
    std::vector<std::function<void()>> windowCloses_;
};

/// Marks the garage's loading cover, so the load finds it and removes it.
class OnGarageLoaded : public engine::Component {
public:
    /// Removes the cover.
    void EndLoad();
};

namespace garage {

/// Shows the no-video panel over the current scene: a video the garage asked for cannot be shown,
/// or the coins-and-fuel window's scene would not load.
void ShowNoVideoPanel();

/// Fills the doors the race and the Back key have into the garage (result windows, pause, booster
/// offer; Back in state Shop).
void InstallGarageCalls();

}  // namespace garage
