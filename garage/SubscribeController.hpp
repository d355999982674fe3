#pragma once
// The social follow rewards: a panel of three networks (YouTube, Facebook, Instagram). The first
// tap on a network's button pays its prize once and for all (the settings record's SubsYouTube,
// SubsFaceBook, SubsInstagram); every tap logs the event "subscribed", opens the game's page on that
// network (engine::platform::OpenUrl: SDL_OpenURL in a window, recorded when headless) and 1.5 real
// seconds later shows the network's check mark, also while the game's time stands still.
//
// The panel and its show button are the template "GUI/Subscribe", which the main menu places on
// its left side; the pages and the prizes are the settings asset "SubscribeSettings".

#include <array>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

/// The pages and prizes of the three networks, from the settings asset "SubscribeSettings".
struct SubscribeSettings {
    static constexpr const char* kAsset = "SubscribeSettings";
    std::string youTubePage;
    std::string faceBookPage;
    std::string instagramPage;
    int youTubePrize = 0;
    int faceBookPrize = 0;
    int instagramPrize = 0;

    /// The asset of the running engine; a missing or negative prize reads as 0 (logged).
    static SubscribeSettings Load();
};

class SubscribeController : public engine::Component {
public:
    /// The template of the panel with its show button.
    static constexpr const char* kTemplate = "GUI/Subscribe";
    /// Real seconds from a tap to its check mark and its sound.
    static constexpr float kCheckDelay = 1.5f;
    static constexpr const char* kPaidSound = "shop_purchase";

    /// The networks, in the order of their numbers.
    enum class Network { YouTube = 1, FaceBook = 2, Instagram = 3 };

    engine::Ref<engine::SceneObject> _gameObj;
    engine::Ref<engine::Button> _btnShow;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnYouTube;
    engine::Ref<engine::Button> _btnFaceBook;
    engine::Ref<engine::Button> _btnInstagram;
    engine::Ref<engine::SceneObject> _checkYouTube;
    engine::Ref<engine::SceneObject> _checkFaceBook;
    engine::Ref<engine::SceneObject> _checkInstagram;
    engine::Ref<engine::Text> _textPrizeYouTube;
    engine::Ref<engine::Text> _textPrizeFaceBook;
    engine::Ref<engine::Text> _textPrizeInstagram;
    int PrizeYouTube = 0;
    int PrizeFaceBook = 0;
    int PrizeInstagram = 0;
    /// The networks' pages.
    std::string PageYouTube;
    std::string PageFaceBook;
    std::string PageInstagram;

    /// Shows the prizes and the check marks of paid networks, and wires the five buttons.
    void OnEnable() override;
    /// Takes every handler off the five buttons.
    void OnDisable() override;

    /// A tap on a network's button.
    void Subscribe(Network network);

private:
    engine::Routine AfterTap(Network network, bool paid);
};

/// Builds the template: the show button on the left of its parent and the panel, hidden.
void BuildSubscribePanel(engine::SceneObject& root);
