#pragma once
// The rating window's two settings assets: its texts (RateUsSettings), and the store pages and the
// address that receives suggestions (RateUsLinks). Each is read by its name from the built-in asset
// store, which parses it once and keeps it; a missing asset reads as empty texts.

#include <string>

class RateUsSettings {
public:
    static constexpr const char* ISNSettingsAssetName = "RateUsSettings";
    static constexpr const char* ISNSettingsPath = "Extensions/RateUs/Resources";
    static constexpr const char* ISNSettingsAssetExtension = ".asset";

    std::string title;
    std::string message;
    /// Caption of the Rate button.
    std::string rate;
    /// Caption of the close button.
    std::string later;
    /// Caption of the button that declines for good.
    std::string no;
    std::string url_android;
    std::string url_ios;

    /// The asset of the running engine; empty texts when there is no engine or no asset.
    static RateUsSettings Instance();
};

class RateUsLinks {
public:
    static constexpr const char* ISNSettingsAssetName = "RateUsLinks";
    static constexpr const char* ISNSettingsPath = "Extensions/DoubleWindowRateUs/Resources";
    static constexpr const char* ISNSettingsAssetExtension = ".asset";

    /// The game's page in the Android store.
    std::string url_android;
    /// The game's page in the iOS store.
    std::string url_ios;
    /// The address that receives suggestions.
    std::string feeedbackMail;

    /// The asset of the running engine; empty texts when there is no engine or no asset.
    static RateUsLinks Instance();
};
