#pragma once
// A plain door to the rating window for code that wants the store's own review flow: on the
// phone platforms it opens the window, elsewhere it says there is none. Its texts are those of
// RateUsSettings.

#include <string>

#include "engine/Object.hpp"

class RateUsWindow;

class RateUs {
public:
    /// The window of the loaded scenes when this was made (null when there was none).
    engine::Ref<RateUsWindow> rate;

    RateUs();

    std::string r_title() const;
    std::string r_message() const;
    std::string r_rate() const;
    std::string r_later() const;
    std::string r_no() const;
    /// The iOS store page on an iPhone, else the Android one.
    std::string r_url() const;

    /// Opens the window on iPhone and Android; on any other platform logs that there is none.
    void Init();
    void Rate_Android();
    void Rate_IOS();
    /// Does nothing.
    void RateApp(int everyCount);
    /// Does nothing.
    void ShowToastNotification(const std::string& message);
};
