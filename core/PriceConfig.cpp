#include "core/PriceConfig.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"

namespace {

/// Keeps the engine's settings on a persistent object, so they live exactly as long as the engine.
class PriceConfigHolder : public engine::Component {
public:
    PriceConfig config;
};

engine::Ref<PriceConfigHolder>& Holder() {
    static engine::Ref<PriceConfigHolder> holder;
    return holder;
}

/// A whole non-negative number, or 0 with a warning. An absent element is 0 silently.
int ReadCount(const pugi::xml_node& part, const char* name) {
    const pugi::xml_node node = part.child(name);
    if (!node) return 0;
    const std::string_view text = node.text().as_string();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        engine::Debug::LogWarning("Economy setting " + std::string(part.name()) + "." + name + " \"" +
                                  std::string(text) + "\" is not a whole non-negative number, taken as 0");
        return 0;
    }
    return value;
}

}  // namespace

PriceConfig& PriceConfig::instance() {
    if (PriceConfigHolder* holder = Holder().Get()) return holder->config;
    engine::SceneObject& obj = engine::CreateObject("_priceConfig");
    engine::DontDestroyOnLoad(obj);
    PriceConfigHolder& holder = obj.AddComponent<PriceConfigHolder>();
    holder.config = FromXml(engine::Engine::Get().GetAssets().Settings(ISNSettingsAssetName));
    Holder() = engine::Ref<PriceConfigHolder>(holder);
    return holder.config;
}

PriceConfig PriceConfig::FromXml(const pugi::xml_node& document) {
    const pugi::xml_node root = document.child("PriceConfig");
    PriceConfig c;
    const pugi::xml_node cur = root.child("currency");
    c.currency.coinsPack1 = ReadCount(cur, "coinsPack1");
    c.currency.timeForRuby = ReadCount(cur, "timeForRuby");
    c.currency.timeForFuel = ReadCount(cur, "timeForFuel");
    c.currency.timeForFortune = ReadCount(cur, "timeForFortune");
    const pugi::xml_node en = root.child("energy");
    c.energy.fuelPack1 = ReadCount(en, "fuelPack1");
    c.energy.fuelPack2 = ReadCount(en, "fuelPack2");
    c.energy.fuelPack3 = ReadCount(en, "fuelPack3");
    c.energy.fuelPack4 = ReadCount(en, "fuelPack4");
    c.energy.fuelPack1Price = ReadCount(en, "fuelPack1Price");
    c.energy.fuelPack2Price = ReadCount(en, "fuelPack2Price");
    c.energy.fuelPack3Price = ReadCount(en, "fuelPack3Price");
    c.energy.fuelPack4Price = ReadCount(en, "fuelPack4Price");
    c.energy.eachStart = ReadCount(en, "eachStart");
    c.energy.restoreTime = ReadCount(en, "restoreTime");
    c.energy.maxValue = ReadCount(en, "maxValue");
    c.fortuneWheel.rubiesForOneAddictionalSpin =
        ReadCount(root.child("fortuneWheel"), "rubiesForOneAddictionalSpin");
    return c;
}
