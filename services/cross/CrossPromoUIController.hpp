#pragma once
// The promotion panel: one of the maker's other games with its title and looping clip; pressing
// the panel's button opens the game's store page. Which game comes from the weighted pick of the
// promotion weights, or, in the one-header mode, from a plain random draw among the headers.
// CrossPromoScaler sizes the panel to the shape of the screen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/Listeners.hpp"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class CrossPromoVideoPlayer;

class CrossPromoUIController : public engine::Component {
public:
    /// One promoted game, at index n - 1 for the key "QBX" + n.
    struct Header {
        /// The object showing the game's title.
        engine::Ref<engine::SceneObject> header;
        /// The clip's name under "CrossPromoResultsVideo/".
        std::string videoPath;
        /// The game's store page.
        std::string crossPromoLink;
    };

    /// Folder of the clips in the built-in asset store.
    static constexpr const char* kVideoFolder = "CrossPromoResultsVideo/";

    std::vector<Header> headers = std::vector<Header>(4);
    engine::Ref<engine::Button> crossPromoBtn;
    engine::Ref<CrossPromoVideoPlayer> videoPlayer;
    /// Draw among the headers (never the last one) instead of asking the weighted pick.
    bool useOnlyOneHeader = false;
    /// The game chosen when the panel was last enabled; none at first.
    std::optional<Header> selectGame;

    void OnEnable() override;
    void OnDisable() override;

    /// Opens the chosen game's store page; nothing without a chosen game.
    void CrossPromoPress();
    /// Loads the chosen game's clip again and hands it to the video player.
    void LoadAndSetVideo();

    /// The header index a promotion key names: "QBX" removed wherever it stands, the rest read as
    /// a decimal whole number n (0 when it is none), minus one. May be negative or beyond the headers.
    static int HeaderIndexOf(std::string_view key);

private:
    void ChooseGame();
    void ShowTitle(const std::optional<Header>& previous) const;
    engine::Routine LoadVideo();

    engine::ListenerId pressListener_ = 0;
};

/// Scales the promotion panel once before its first frame: 0.6 on screens narrower than 1.33:1,
/// rising linearly to 1.0 at 2:1 and staying there on wider ones.
class CrossPromoScaler : public engine::Component {
public:
    /// The panel to scale.
    engine::Ref<engine::SceneObject> _transform;

    void Start() override;

    /// The scale for a screen of aspect `a` (width over height).
    static float ScaleFor(float a);
};
