#pragma once
// The level gallery's pair of reward-video buttons: free rubies and free fuel for a watched video,
// with a cooldown after every third video of each kind (VideoRewards). While a cooldown runs the
// button is hidden and its caption (outside the button) counts down as mm:ss (h:mm:ss from an
// hour on); when it has run out the caption is "FREE" again. The component hides both buttons when
// it is enabled and shows none: the scene that wants them shows them.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Listeners.hpp"
#include "meta/VideoRewards.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

class VideoButtonsRubyAndFuelInLevels : public engine::Component {
public:
    /// The scene the no-video callbacks load over the current one.
    static constexpr const char* kNoVideoScene = "no_video";

    engine::Ref<engine::Button> _btnFuel;
    engine::Ref<engine::Button> _btnRuby;
    /// The captions of the two buttons.
    engine::Ref<engine::Text> FuelTimer;
    engine::Ref<engine::Text> RubyTimer;

    /// Binds the two handlers, then hides both buttons.
    void OnEnable() override;
    /// Removes the click listeners of both buttons.
    void OnDisable() override;
    /// Rubies first, then fuel: a cooldown that has run out makes its button free again; one that
    /// runs hides its button and shows the time left.
    void Update() override;

    /// The free-fuel button: a rewarded video, then the second fuel pack.
    void Fuelclic();
    /// The free-ruby button: a rewarded video, then the rubies of the highest open pack.
    void CoinClic();

private:
    struct Shown {
        VideoRewards::TimerCache timer;
        /// The seconds the caption shows, -1 while it shows no countdown.
        int seconds = -1;
    };
    void Refresh(VideoRewards::Kind kind, engine::Button* button, engine::Text* caption, Shown& shown,
                 const DateTime& now);

    Shown ruby_;
    Shown fuel_;
};
