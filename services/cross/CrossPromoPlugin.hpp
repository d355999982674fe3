#pragma once
// The outside cross-promotion plug-in as the bridge sees it: configured with two document
// addresses, asked for its show rate and whether a promotion video is loaded, and told to show or
// prepare one. Phones carry the maker's plug-in; on desktop there is none, and the desktop layer
// answers that no video is ready.

#include <string>

class CrossPromoPlugin {
public:
    virtual ~CrossPromoPlugin() = default;
    /// Configures the plug-in with its video configuration and its show percentages.
    virtual void Init(const std::string& idVideo, const std::string& idPercent) = 0;
    /// How many show-rate calls pass before one shows a promotion.
    virtual int ShowRate() const = 0;
    /// Whether a promotion video is loaded.
    virtual bool IsReadyVideo() const = 0;
    /// Shows the loaded promotion over the app.
    virtual void Call() = 0;
    /// The next promotion shows as an interstitial.
    virtual void SetInterTrue() = 0;
    /// The next promotion shows as a rewarded video.
    virtual void SetInterFalse() = 0;
    /// Prepares the next promotion.
    virtual void Load() = 0;
};

/// Desktop: no plug-in exists, so no video is ever ready; every call is a log line.
class DesktopCrossPromoPlugin final : public CrossPromoPlugin {
public:
    void Init(const std::string& idVideo, const std::string& idPercent) override;
    int ShowRate() const override { return 0; }
    bool IsReadyVideo() const override { return false; }
    void Call() override;
    void SetInterTrue() override {}
    void SetInterFalse() override {}
    void Load() override;
};
