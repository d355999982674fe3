/*
 * Builds the follow panel and pays a one-time prize for each network. BuildSubscribePanel creates
 * the widgets, adds the controller to the root and fills its prizes, pages and refs; OnEnable
 * depends on those fields when it writes the labels and attaches the handlers. A tap then runs
 * Subscribe, which settles the prize, logs the event and opens the page, and AfterTap finishes
 * with the sound and check mark after a delay. The flags in the settings record link these steps:
 * they decide whether a tap pays and which marks OnEnable shows.
 */
#include "garage/SubscribeController.hpp"

#include <pugixml.hpp>

#include "core/Counters.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/HudClips.hpp"
#include "race/hud/HudWidgets.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;
using Network = SubscribeController::Network;

/// Over the screen, when the panel is placed alone.
constexpr int kSortOrder = 5;
constexpr const char* kEvent = "subscribed";

// A missing entry reads as 0 without a warning, since pugixml returns an empty node that falls
// back to the default. A negative one, say -5, is logged and becomes 0, so following a page can't
// take currency away from the player.
int Prize(const pugi::xml_node& root, const char* key) {
    const int prize = root.child(key).text().as_int(0);
    if (prize >= 0) return prize;
    Debug::LogWarning(std::string(SubscribeSettings::kAsset) + ": " + key + " is negative; it pays nothing");
    return 0;
}

// Returns a reference into the live settings record, so assigning to the result changes the record
// itself. Instagram is the default branch: a network added to the enum would share its flag until
// it gets a case here.
bool& Flag(Network n) {
    Progress::Settings& s = Progress::settings();
    switch (n) {
        case Network::YouTube:
            return s.SubsYouTube;
        case Network::FaceBook:
            return s.SubsFaceBook;
        default:
            return s.SubsInstagram;
    }
}

const char* Label(Network n) {
    switch (n) {
        case Network::YouTube:
            return "youtube";
        case Network::FaceBook:
            return "facebook";
        default:
            return "instagram";
    }
}

}  // namespace

SubscribeSettings SubscribeSettings::Load() {
    SubscribeSettings s;
    // Without a running engine there are no assets to read, so the defaults stand: empty pages and
    // prizes of 0.
    if (!Engine::Exists()) return s;
    // The same name serves twice, as the asset's name and as the root element inside it; the two
    // have to stay equal.
    const pugi::xml_node root = Engine::Get().GetAssets().Settings(kAsset).child(kAsset);
    s.youTubePage = root.child("youTubePage").text().as_string();
    s.faceBookPage = root.child("faceBookPage").text().as_string();
    s.instagramPage = root.child("instagramPage").text().as_string();
    s.youTubePrize = Prize(root, "youTubePrize");
    s.faceBookPrize = Prize(root, "faceBookPrize");
    s.instagramPrize = Prize(root, "instagramPrize");
    return s;
}

void SubscribeController::OnEnable() {
    if (Text* t = _textPrizeYouTube.Get()) t->SetText("+" + std::to_string(PrizeYouTube));
    if (Text* t = _textPrizeFaceBook.Get()) t->SetText("+" + std::to_string(PrizeFaceBook));
    if (Text* t = _textPrizeInstagram.Get()) t->SetText("+" + std::to_string(PrizeInstagram));
    // The marks come from the saved flags, so a network paid in an earlier session shows its mark
    // at once, without waiting for a tap.
    if (SceneObject* o = _checkYouTube.Get()) o->SetActive(Flag(Network::YouTube));
    if (SceneObject* o = _checkFaceBook.Get()) o->SetActive(Flag(Network::FaceBook));
    if (SceneObject* o = _checkInstagram.Get()) o->SetActive(Flag(Network::Instagram));

    const Ref<SubscribeController> self(*this);
    // The ref is copied into the handlers here, so _gameObj must already be set when this runs.
    // The panel is a child of the controller's object, so hiding it leaves the show button and the
    // controller active.
    const Ref<SceneObject> panel = _gameObj;
    if (Button* b = _btnClose.Get())
        b->onClick.Add([panel] {
            if (SceneObject* p = panel.Get()) p->SetActive(false);
        });
    if (Button* b = _btnShow.Get())
        b->onClick.Add([panel] {
            if (SceneObject* p = panel.Get()) p->SetActive(true);
        });
    // Makes one handler per network. Each holds a Ref to the controller and does nothing if the
    // controller is gone by the time of the tap.
    const auto tap = [self](Network n) {
        return [self, n] {
            if (SubscribeController* c = self.Get()) c->Subscribe(n);
        };
    };
    if (Button* b = _btnYouTube.Get()) b->onClick.Add(tap(Network::YouTube));
    if (Button* b = _btnFaceBook.Get()) b->onClick.Add(tap(Network::FaceBook));
    if (Button* b = _btnInstagram.Get()) b->onClick.Add(tap(Network::Instagram));
}

void SubscribeController::OnDisable() {
    // Pairs with OnEnable, which adds handlers on every enable. Without this, hiding and showing
    // the object would make one tap call Subscribe twice.
    for (Button* b :
         {_btnShow.Get(), _btnClose.Get(), _btnYouTube.Get(), _btnFaceBook.Get(), _btnInstagram.Get()}) {
        if (b) b->onClick.RemoveAll();
    }
}

void SubscribeController::Subscribe(Network network) {
    bool& subscribed = Flag(network);
    // Copied before the flag changes: `subscribed` is a reference and turns true below, while
    // `pay` must still tell AfterTap whether this tap was the paid one.
    const bool pay = !subscribed;
    if (pay) {
        const int prize = network == Network::YouTube    ? PrizeYouTube
                          : network == Network::FaceBook ? PrizeFaceBook
                                                         : PrizeInstagram;
        // The prize and its flag reach the store together, so a prize is paid exactly once.
        const PlayerPrefs::Batch oneTransaction;
        AddSaturated(Progress::shop().currency, prize);
        // Set even when the prize is 0, so a network without a prize also counts as followed from
        // its first tap.
        subscribed = true;
        // Two saves are needed because the currency lives in the shop record and the flag in the
        // settings record. Both have to stay inside the scope of the batch above.
        Progress::Save(Progress::SaveType::Shop);
        Progress::Save(Progress::SaveType::Settings);
    }
    // Runs for repeated taps as well, so the number of events can exceed the number of prizes
    // paid.
    AnalyticsManager::LogEvent(kEvent, kEvent, Label(network), 0);
    const std::string& page = network == Network::YouTube    ? PageYouTube
                              : network == Network::FaceBook ? PageFaceBook
                                                             : PageInstagram;
    platform::OpenUrl(page);
    // The mark and sound are left to a coroutine so that Subscribe returns at once after asking
    // for the page.
    StartCoroutine(AfterTap(network, pay));
}

// Both arguments are taken by value and so survive the wait inside the coroutine. The sound plays
// only after a paying tap, while the mark is switched on after every tap, which changes nothing if
// it is already visible.
Routine SubscribeController::AfterTap(Network network, bool paid) {
    co_await WaitRealSeconds{kCheckDelay};
    if (paid) Audio::Play(kPaidSound);
    const Ref<SceneObject>& check = network == Network::YouTube    ? _checkYouTube
                                    : network == Network::FaceBook ? _checkFaceBook
                                                                   : _checkInstagram;
    if (SceneObject* o = check.Get()) o->SetActive(true);
}

// Every ref that OnEnable and OnDisable use is filled in here. A widget that is left out keeps a
// null ref, which those methods skip.
void BuildSubscribePanel(SceneObject& root) {
    // Placed into a screen (the menu's left side) it fills that; alone it is a screen of its own.
    if (root.GetTransform().Parent()) {
        root.AddComponent<RectTransform>().Stretch();
    } else {
        core_scenes::MakeScreenCanvas(root, kSortOrder);
    }
    root.AddComponent<LocalizationObjectReferences>();
    SubscribeController& c = root.AddComponent<SubscribeController>();
    // Read once at build time and copied into the controller; Subscribe uses these copies and
    // doesn't go back to the asset.
    const SubscribeSettings settings = SubscribeSettings::Load();
    c.PrizeYouTube = settings.youTubePrize;
    c.PrizeFaceBook = settings.faceBookPrize;
    c.PrizeInstagram = settings.instagramPrize;
    c.PageYouTube = settings.youTubePage;
    c.PageFaceBook = settings.faceBookPage;
    c.PageInstagram = settings.instagramPage;
    Transform& r = root.GetTransform();

    // The show button on the menu's left, under the sign-in buttons.
    SceneObject& show = Box("btnFollow", r, kLeftEdge, {104.0f, 104.0f}, {92.0f, -170.0f});
    // The round background is the part marked as a raycast target, so it takes the pointer for the
    // button added to the same object.
    Picture(show, "hud/round_button", kCream).raycastTarget = true;
    Picture(Box("icon", show.GetTransform(), kCentre, {66.0f, 66.0f}, {0.0f, 2.0f}), "shopwindow/follow");
    show.AddComponent<ButtonPressTween>();
    c._btnShow = Ref<Button>(show.AddComponent<Button>());
    Localize("FOLLOW US",
             Shadowed(Box("caption", show.GetTransform(), kBottom, {200.0f, 34.0f}, {0.0f, -18.0f}), "", 24,
                      kWhite));

    // A sibling of the show button under the root, not its parent, so switching the panel off
    // doesn't take away the button that reopens it.
    SceneObject& panel = Stretched("SubscribePanel", r);
    Plain(Stretched("blocker", panel.GetTransform()), kDim, true);
    SceneObject& window = Box("window", panel.GetTransform(), kCentre, {780.0f, 460.0f}, {});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Player(window, {hud_clips::PanelShow()});
    Transform& w = window.GetTransform();
    Localize("FOLLOW US", Words(Box("title", w, kTop, {600.0f, 60.0f}, {0.0f, -50.0f}), "", 44, kInk));
    Localize("Follow Brumblemaw and get rubies once per page!",
             Words(Box("hint", w, kTop, {700.0f, 40.0f}, {0.0f, -100.0f}), "", 24, kInk));
    SceneObject& close = Box("btnCloseFollow", w, kTopRight, {80.0f, 80.0f}, {-24.0f, -24.0f});
    Picture(close, "hud/round_button", kCream).raycastTarget = true;
    Picture(Box("icon", close.GetTransform(), kCentre, {50.0f, 50.0f}, {}), "hud/close");
    close.AddComponent<ButtonPressTween>();
    c._btnClose = Ref<Button>(close.AddComponent<Button>());

    // One row per network. The last three members point at the controller's own fields, so the
    // loop below both builds the widgets and stores their refs. A new network needs a row here as
    // well as its fields in the controller.
    struct Column {
        const char* name;
        const char* icon;
        float x;
        Ref<Button>* button;
        Ref<SceneObject>* check;
        Ref<Text>* prize;
    };
    // Columns stand 230 apart: buttons 150 wide leave a gap of 80 between neighbours, and prize
    // boxes 200 wide leave 30. A wider prize box or a fourth column has to fit within the window's
    // 780.
    const Column columns[] = {
        {"btnYouTube", "shopwindow/youtube", -230.0f, &c._btnYouTube, &c._checkYouTube, &c._textPrizeYouTube},
        {"btnFaceBook", "shopwindow/facebook", 0.0f, &c._btnFaceBook, &c._checkFaceBook,
         &c._textPrizeFaceBook},
        {"btnInstagram", "shopwindow/instagram", 230.0f, &c._btnInstagram, &c._checkInstagram,
         &c._textPrizeInstagram},
    };
    for (const Column& col : columns) {
        SceneObject& b = Box(col.name, w, kCentre, {150.0f, 150.0f}, {col.x, 10.0f});
        Picture(b, col.icon).raycastTarget = true;
        b.AddComponent<ButtonPressTween>();
        *col.button = Ref<Button>(b.AddComponent<Button>());
        SceneObject& check = Box("check", b.GetTransform(), kTopRight, {64.0f, 64.0f}, {-6.0f, -6.0f});
        Picture(check, "shopwindow/check");
        // Starts hidden; OnEnable shows it for a network already paid, AfterTap after a tap.
        check.SetActive(false);
        *col.check = Ref<SceneObject>(check);
        // Attached to the window and not to the button, so it needs the column's x again to line
        // up beneath it. The "+0" inside is a placeholder until OnEnable writes the real prize.
        SceneObject& prize = Box("prize", w, kCentre, {200.0f, 56.0f}, {col.x, -120.0f});
        Picture(Box("ruby", prize.GetTransform(), kLeftEdge, {44.0f, 44.0f}, {30.0f, 0.0f}), "items/ruby");
        *col.prize = Ref<Text>(Shadowed(
            Box("amount", prize.GetTransform(), kLeftEdge, {140.0f, 50.0f}, {60.0f, 0.0f}, {0.0f, 0.5f}),
            "+0", 36, kGold, TextAnchor::MiddleLeft));
    }
    // The panel starts closed and opens through the show button's handler, which reaches it by the
    // ref stored next.
    panel.SetActive(false);
    c._gameObj = Ref<SceneObject>(panel);
}
