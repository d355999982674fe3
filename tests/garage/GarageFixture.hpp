#pragma once
// The garage played headless on a phone-shaped screen: its templates registered, the developer
// scene "Garage" loaded, the garage opened through its entry point, and taps on its widgets by name
// ("upgrade_1/1" for the row buttons that share the names "1" to "5").

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Localization.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/GarageScene.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopView.hpp"
#include "garage/dev/GarageDevScenes.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ScreenTest.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace garage::test {

/// The shop record's key in the store.
inline constexpr const char* kShopKey = "Progress+Shop+p_shop";

class GarageTest : public services::test::ScreenTest {
protected:
    GarageTest() : ScreenTest(1280, 720) {}

    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);
        engine::platform::SetNotifications(nullptr);
        GameLayers::Load();
        ResetStatics();
        engine::Templates& t = eng_.GetTemplates();
        RegisterPoolTemplates(t);
        RegisterPlayerCarTemplates(t);
        if (RegistersGarage()) RegisterGarage(eng_.Scenes());
        RegisterGarageDevScenes(eng_.Scenes());
        eng_.Scenes().Load(TestGarageInitializer::kScene);
        Step();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetStatics();
        engine::platform::SetNotifications(nullptr);
        ScreenTest::TearDown();
    }
    /// False in a test of a build without the garage's templates.
    virtual bool RegistersGarage() const { return true; }

    static void ResetStatics() {
        Game::p_currentState = Game::gameState::None;
        Game::p_previousState = Game::gameState::Menu;
        Game::hooks = {};
        QuitGame::hooks = {};
        engine::Installed<RaceShopCalls>::Uninstall();
        AdvertWrapper::AdvertRevive = false;
    }
    /// Frames until `done` holds, at most `limit`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Opens the garage through its entry point and waits for it; `closed` counts the closes.
    void Open(int* closed = nullptr) {
        GUI_shop::instance().ShowShop([closed] {
            if (closed) ++*closed;
        });
        ASSERT_TRUE(StepUntil([this] { return IsOpen(); })) << "the garage did not open";
    }
    bool IsOpen() const {
        const GUI_shop* shop = GUI_shop::Find();
        const ShopModel* model = shop ? shop->Model.Get() : nullptr;
        const ShopView* view = model ? model->_shopView.Get() : nullptr;
        return shop && !shop->initing && model && model->isShopOpen && view && !view->Moving();
    }
    ShopModel& Model() const { return *GUI_shop::Find()->Model; }
    ShopView& View() const { return *Model()._shopView; }

    /// The active object `name`, or the active `child` of a parent so named ("upgrade_1/1").
    engine::SceneObject* ActiveNamed(const std::string& path) const {
        const auto slash = path.find('/');
        for (const auto& o : eng_.Objects()) {
            if (!o->ActiveInHierarchy()) continue;
            if (slash == std::string::npos) {
                if (o->Name() == path) return o.get();
                continue;
            }
            const engine::Transform* up = o->GetTransform().Parent();
            if (o->Name() == path.substr(slash + 1) && up && up->Object().Name() == path.substr(0, slash))
                return o.get();
        }
        return nullptr;
    }
    /// Taps an active widget by name; a test failure when none is shown.
    void TapShown(const std::string& path) {
        engine::SceneObject* o = ActiveNamed(path);
        ASSERT_NE(o, nullptr) << path << " is not shown";
        const engine::RectTransform* rt = o->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        const auto c = rt->ScreenCenter();
        ASSERT_TRUE(c.has_value()) << path;
        Tap(*c);
    }
    /// The text of a widget's Text component (or its "Text" child's).
    std::string TextOf(const std::string& path) const {
        const engine::SceneObject* o = ActiveNamed(path);
        if (!o) return "<hidden>";
        if (const auto* t = o->GetComponent<engine::Text>()) return t->GetText();
        const engine::Transform* child = o->GetTransform().Find("Text");
        const auto* t = child ? child->Object().GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<no text>";
    }
    /// Buys the next level of upgrade `kind` with the row and the confirm panel's buy button.
    void BuyLevel(int kind) {
        if (!Model().isUpg) TapShown("tab_upgrades");
        const std::string n = std::to_string(kind + 1);
        TapShown("upgrade_" + n + "/" + n);
        TapShown("confirm_buy");
    }
    /// The shop record as the store holds it (default when it holds none).
    static Progress::Shop StoredShop() {
        return Progress::Deserialize<Progress::Shop>(engine::PlayerPrefs::GetString(kShopKey))
            .value_or(Progress::Shop{});
    }
    /// Moves the UTC clock on (the craft timers run on it).
    void AdvanceUtc(double seconds) {
        auto& clock = static_cast<engine::ManualClock&>(eng_.GetClock());
        clock.SetUtcMicros(clock.UtcMicros() + static_cast<std::int64_t>(seconds * 1e6));
    }
};

/// The shipped languages, for the label tests' parameter.
inline constexpr const char* kLanguages[] = {"en-US", "de-DE", "fr-FR", "es-ES"};
/// A language test's name: the code without its dash ("enUS").
inline std::string LanguageTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name.erase(name.find('-'), 1);
    return name;
}

/// A garage fixture `Base` run in the language its parameter names, from no device language (the
/// test chooses it), with a check that a widget's label fits a text it is given.
template <class Base>
class InEachLanguage : public Base, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::vector<std::string>{});
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::nullopt);
    }
    /// The label of the active object `path`, or of its "Text" child.
    engine::Text* Label(const std::string& path) const {
        engine::SceneObject* o = this->ActiveNamed(path);
        if (!o) return nullptr;
        if (auto* t = o->GetComponent<engine::Text>()) return t;
        engine::Transform* child = o->GetTransform().Find("Text");
        return child ? child->Object().GetComponent<engine::Text>() : nullptr;
    }
    /// Writes `text` into the label and expects it to fit.
    void ExpectFits(const std::string& path, const std::string& text) {
        engine::Text* label = Label(path);
        ASSERT_NE(label, nullptr) << path;
        label->SetText(text);
        EXPECT_EQ(LabelCheck::Problem(*label), "") << this->GetParam() << " " << path << ": " << text;
    }
};

}  // namespace garage::test
