/*
 * Runs the developer scene's table of configuration files and builds its widgets. The view opens
 * behind a loading cover, reads both version lists and clones one row per listed pair. A click
 * goes from the row through its stored callback to LoadFromServer, whose download reports to
 * updateCallback, which repairs the row after a failure and lifts the cover. The cover is also the
 * busy flag: LoadAllFromServer waits for it to go before it presses the next row's button. The
 * builder at the end fills the references that the view and the rows test before use.
 */
#include "core/devconfig/DebugSceneView.hpp"

#include <algorithm>

#include "core/Game.hpp"
#include "core/devconfig/ConfigSettings.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

using engine::Ref;

// --- Rows -----------------------------------------------------------------------------------------

void DebugSceneConfigNode::Init(std::function<void(const std::string&)> loadCallback, std::string name,
                                std::string cacheDate, std::string serverDate) {
    load = std::move(loadCallback);
    _name = std::move(name);
    _cacheDate = std::move(cacheDate);
    _serverDate = std::move(serverDate);
    if (engine::Text* t = nameText.Get()) t->SetText(_name);
    if (engine::Text* t = cacheDateText.Get()) t->SetText(_cacheDate);
    buttonEnable(_serverDate);
    if (engine::Button* b = loadButton.Get()) {
        // The handler captures a Ref and looks the row up again on each click, so a click that
        // finds no row does nothing.
        const Ref<DebugSceneConfigNode> self(*this);
        b->onClick.Add([self] {
            if (DebugSceneConfigNode* node = self.Get()) node->onLoadPressed();
        });
    }
}

void DebugSceneConfigNode::buttonEnable(const std::string& text) {
    // The label doubles as the switch: an empty text means there is nothing to fetch.
    const bool reacts = !text.empty();
    if (engine::Button* b = loadButton.Get()) {
        b->SetInteractable(reacts);
        if (auto* image = b->GetComponent<engine::Image>()) image->color = reacts ? kEnabled : kDisabled;
    }
    if (engine::Text* t = loadButtonText.Get()) t->SetText(text);
}

void DebugSceneConfigNode::onLoadPressed() {
    if (!load) return;
    // The row changes before the fetch starts, so a fetch refused at once can still undo it.
    cacheDateBefore_ = _cacheDate;
    // _serverDate itself stays untouched, because DownloadFailed needs it to offer the same fetch
    // again.
    _cacheDate = _serverDate;
    if (engine::Text* t = cacheDateText.Get()) t->SetText(_cacheDate);
    buttonEnable({});
    // The call goes through a local copy, which stays alive even if the callback leads to `load`
    // being replaced.
    const auto callback = load;
    callback(_name);
}

// Undoes onLoadPressed and relies on the date saved there. With a cache date "03.02 10:15" and a
// server date "05.02 09:00", the press shows "05.02 09:00" over a grey button; a failure brings
// back "03.02 10:15" and a green button labelled "05.02 09:00".
void DebugSceneConfigNode::DownloadFailed() {
    _cacheDate = cacheDateBefore_;
    if (engine::Text* t = cacheDateText.Get()) t->SetText(_cacheDate);
    buttonEnable(_serverDate);
}

// --- View -----------------------------------------------------------------------------------------

void DebugSceneView::Start() {
    StartCoroutine(Open(), "Open");
}

engine::Routine DebugSceneView::Open() {
    const Ref<DebugSceneView> self(*this);
    if (engine::Toggle* t = toggle.Get()) {
        // Taken over from the settings without a notification; from here on the listener writes
        // each change back to them.
        t->SetIsOnWithoutNotify(ConfigSettings::Instance().useCache);
        t->onValueChanged.Add([](bool on) { ConfigSettings::Instance().useCache = on; });
    }
    if (engine::Button* b = backButton.Get()) b->onClick.Add([] { Game::LoadLevel("Levels"); });
    if (engine::Button* b = loadAllButton.Get()) {
        b->onClick.Add([self] {
            if (DebugSceneView* v = self.Get()) v->StartCoroutine(v->LoadAllFromServer(), "LoadAll");
        });
    }
    if (engine::Button* b = clearButton.Get()) {
        b->onClick.Add([self] {
            if (DebugSceneView* v = self.Get()) v->ClearAndReload();
        });
    }
    // The cover goes up and a frame ends before Initialize starts its reads, which return their
    // results directly and so hold up the frame loop.
    ShowLoader(true);
    co_await engine::WaitEndOfFrame{};
    co_await Initialize();
    ShowLoader(false);
}

engine::Routine DebugSceneView::Initialize() {
    co_await engine::WaitEndOfFrame{};
    config = std::make_shared<DebugConfig>();
    // The local list comes first: GetAvailableConfigs pairs against it, and UpdateFile fetches
    // only names it holds.
    config->GetLocalConfigs();
    // A failure leaves the server list empty, so the table gets no rows, but the steps below still
    // run and hide the template.
    if (!config->GetServerConfigs()) SetStatus("The server's list could not be read: see the log");
    co_await engine::WaitEndOfFrame{};
    Init(config->GetAvailableConfigs());
}

void DebugSceneView::Init(const std::vector<DebugConfig::ConfigPair>& available) {
    if (engine::RectTransform* content = rectScroll.Get()) {
        // Sets the height (axis 1) that the scroll area moves over: three entries give 3 * 47 =
        // 141 units.
        content->SetSizeWithCurrentAnchors(1, kRowStep * static_cast<float>(available.size()));
    }
    DebugSceneConfigNode* templateNode = configNodeView.Get();
    if (!templateNode) return;
    engine::SceneObject& templateObj = templateNode->Owner();
    engine::Transform* parent = templateObj.GetTransform().Parent();
    const auto* templateRect = templateObj.GetComponent<engine::RectTransform>();
    // Rows are placed relative to the template: the first on its position, the second 47 units
    // lower, the third 94.
    const engine::Vec2 origin = templateRect ? templateRect->anchoredPosition : engine::Vec2{};
    const Ref<DebugSceneView> self(*this);
    auto loadFn = [self](const std::string& name) {
        if (DebugSceneView* v = self.Get()) v->LoadFromServer(name);
    };
    float row = 0.0f;
    for (const DebugConfig::ConfigPair& pair : available) {
        engine::SceneObject& copy = engine::Engine::Get().Clone(templateObj, parent, true);
        copy.SetName("Config_" + pair.name);
        if (auto* rt = copy.GetComponent<engine::RectTransform>()) {
            rt->anchoredPosition = {origin.x, origin.y - kRowStep * row};
        }
        DebugSceneConfigNode* node = copy.GetComponent<DebugSceneConfigNode>();
        if (!node) continue;
        // An empty cache date means there is no cached copy; an empty server date, which greys the
        // button, means the server's file is not newer than the local entry.
        node->Init(loadFn, pair.name, pair.local.cached ? pair.local.ToString() : std::string{},
                   pair.server > pair.local ? pair.server.ToString() : std::string{});
        // The local copy is newer, so the click action goes altogether. A grey button alone would
        // not do: LoadAllFromServer invokes onClick itself and would replace the newer copy. This
        // has to follow node->Init, which adds the action.
        if (pair.server < pair.local) {
            if (engine::Button* b = node->loadButton.Get()) b->onClick.RemoveAll();
        }
        allNodes.emplace_back(*node);
        row += 1.0f;
    }
    // Hidden only after the loop, so that the copies are taken from an active object.
    templateObj.SetActive(false);
}

void DebugSceneView::LoadFromServer(const std::string& fileName) {
    if (!config) return;
    // The cover must go up before the routine starts: a fetch refused at once may call back
    // straight away, and showing the cover after that would leave it up for good.
    ShowLoader(true);
    const Ref<DebugSceneView> self(*this);
    StartCoroutine(config->UpdateFile(fileName, [self, fileName](bool ok) {
        if (DebugSceneView* v = self.Get()) v->updateCallback(ok, fileName);
    }));
}

void DebugSceneView::updateCallback(bool ok, const std::string& fileName) {
    if (!ok) {
        SetStatus("Download failed: " + fileName);
        // The callback knows just the file name, so the row is found by name; rows that are gone
        // are skipped.
        for (const Ref<DebugSceneConfigNode>& row : allNodes) {
            if (DebugSceneConfigNode* node = row.Get(); node && node->_name == fileName)
                node->DownloadFailed();
        }
    }
    // Runs after success and failure alike; without it a failed file would keep LoadAllFromServer
    // waiting forever.
    updated();
}

void DebugSceneView::updated() {
    ShowLoader(false);
}

engine::Routine DebugSceneView::LoadAllFromServer() {
    // Iterates over a copy, since the routine is suspended between rows and a change to allNodes
    // in that time would invalidate the iteration.
    const std::vector<Ref<DebugSceneConfigNode>> rows = allNodes;
    for (const Ref<DebugSceneConfigNode>& row : rows) {
        DebugSceneConfigNode* node = row.Get();
        if (!node) continue;
        // The click reaches LoadFromServer within this call, so the cover is already up when the
        // wait below tests it. A row without click actions leaves it down and the loop moves
        // straight on.
        if (engine::Button* b = node->loadButton.Get()) b->onClick.Invoke();
        // The routine belongs to this view, so the view is there while it runs.
        while (LoaderShown()) co_await engine::NextFrame{};
    }
    ShowLoader(false);
}

void DebugSceneView::ShowLoader(bool shown) {
    if (engine::SceneObject* o = loader.Get()) o->SetActive(shown);
}

// Without a loader object this is false, and LoadAllFromServer would then start its fetches
// without waiting between them.
bool DebugSceneView::LoaderShown() const {
    const engine::SceneObject* o = loader.Get();
    return o && o->ActiveSelf();
}

void DebugSceneView::SetStatus(const std::string& text) {
    if (engine::Text* t = status.Get()) t->SetText(text);
}

void DebugSceneView::ClearAndReload() {
    ShowLoader(true);
    // Uses a list of its own, as `config` is null until Initialize has run. The list must be read
    // before ClearCache, which deletes by its names.
    DebugConfig list;
    list.GetLocalConfigs();
    list.ClearCache();
    // The scene starts anew, so the rows are made again from the emptied cache.
    engine::Engine::Get().Scenes().Reload();
}

// --- Scene ----------------------------------------------------------------------------------------

namespace {

using namespace engine;
using core_scenes::ButtonFace;
using core_scenes::TextOn;
using core_scenes::Widget;

constexpr Color kBackground{0.11f, 0.12f, 0.16f, 1.0f};
constexpr Color kRowColor{0.18f, 0.20f, 0.26f, 1.0f};
constexpr Color kLight{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Color kInk{0.10f, 0.10f, 0.12f, 1.0f};
constexpr Color kBlue{0.40f, 0.66f, 1.0f, 1.0f};
constexpr Color kRed{0.95f, 0.48f, 0.42f, 1.0f};
constexpr float kListWidth = 1200.0f;
// Three units less than kRowStep, which leaves a thin gap between rows.
constexpr float kRowHeight = 44.0f;

Text& Label(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size, const std::string& text,
            int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text& t = TextOn(Widget(name, parent, topLeft, size), text, fontSize, color);
    t.alignment = alignment;
    t.wrap = false;
    return t;
}

Button& MakeButton(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size,
                   const std::string& caption, Color tint, int fontSize = 26) {
    SceneObject& o = Widget(name, parent, topLeft, size);
    Button& button = ButtonFace(o, tint);
    // A thin face: the caption keeps an even inset and stays on one line.
    SceneObject& label = CreateObject("Text", &o.GetTransform());
    label.AddComponent<RectTransform>().Stretch(6, 6, 6, 6);
    TextOn(label, caption, fontSize, kInk, FontStyle::Bold).wrap = false;
    return button;
}

Toggle& MakeToggle(const std::string& name, Transform& parent, Vec2 topLeft, const std::string& caption) {
    SceneObject& box = Widget(name, parent, topLeft, {52, 52});
    Image& boxImage = box.AddComponent<Image>("ui/button");
    boxImage.type = ImageType::Sliced;
    boxImage.borderScale = 0.5f;
    SceneObject& mark = CreateObject("Checkmark", &box.GetTransform());
    // Centred in the 52-unit box, the 40-unit mark leaves 6 units on each side.
    mark.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {40, 40});
    Image& markImage = mark.AddComponent<Image>("ui/check");
    // The mark lies on top of the box and must not catch the clicks meant for the toggle.
    markImage.raycastTarget = false;
    Toggle& toggle = box.AddComponent<Toggle>();
    toggle.graphic = &markImage;
    Label(name + "Label", parent, {topLeft.x + 62, topLeft.y}, {170, 52}, caption, 24, kLight);
    return toggle;
}

/// The row template: file name, cached copy's time and the fetch button labelled with the server time.
DebugSceneConfigNode& RowTemplate(Transform& content) {
    // The columns end at 656, 900 and 1180, inside the row's 1200 units; the button's 38 units of
    // height leave 3 above and below.
    SceneObject& row = Widget("ConfigNode", content, {0, 0}, {kListWidth, kRowHeight});
    row.AddComponent<Image>().color = kRowColor;
    DebugSceneConfigNode& node = row.AddComponent<DebugSceneConfigNode>();
    node.nameText = Label("Name", row.GetTransform(), {16, 0}, {640, kRowHeight}, "", 24, kLight);
    node.cacheDateText = Label("CacheDate", row.GetTransform(), {680, 0}, {220, kRowHeight}, "", 24, kLight);
    Button& load =
        MakeButton("LoadButton", row.GetTransform(), {930, 3}, {250, kRowHeight - 6}, "", kBlue, 22);
    // The button's colour tells whether it reacts; no state tint on top of it.
    load.colorTransition = false;
    node.loadButton = load;
    // Takes the caption by position, so MakeButton's "Text" object has to stay the button's first
    // child.
    node.loadButtonText = load.Owner().GetTransform().Child(0).Object().GetComponent<Text>();
    return node;
}

void BuildDebugScene() {
    Engine& eng = Engine::Get();
    eng.BeginBuild();
    SceneObject& canvas = core_scenes::ScreenCanvas("DebugCanvas", 0);
    Transform& root = canvas.GetTransform();
    core_scenes::Backdrop(root, kBackground, true);
    DebugSceneView& view = canvas.AddComponent<DebugSceneView>();

    Label("Title", root, {40, 20}, {500, 60}, "Configurations", 40, kLight).fontStyle = FontStyle::Bold;
    view.backButton = MakeButton("BackButton", root, {560, 24}, {150, 56}, "Back", kLight);
    view.loadAllButton = MakeButton("LoadAllButton", root, {730, 24}, {180, 56}, "Load all", kBlue);
    view.clearButton = MakeButton("ClearButton", root, {930, 24}, {200, 56}, "Clear cache", kRed);
    view.toggle = MakeToggle("UseCacheToggle", root, {40, 96}, "Use cache");
    Label("CachedHeader", root, {720, 96}, {220, 52}, "Cached", 24, kLight);
    Label("ServerHeader", root, {970, 96}, {250, 52}, "Server", 24, kLight);

    // At 500 units high, the window shows ten whole rows (470 units) and part of the next; the
    // mask clips the rest.
    SceneObject& scroll = Widget("ConfigScroll", root, {40, 156}, {kListWidth, 500});
    scroll.AddComponent<Image>().color = kBackground;
    scroll.AddComponent<RectMask>();
    SceneObject& content = CreateObject("ConfigContent", &scroll.GetTransform());
    RectTransform& crt = content.AddComponent<RectTransform>();
    // Anchored along the top edge with the pivot there too, so the height set in
    // DebugSceneView::Init grows downwards and the first row stays at the top.
    crt.anchorMin = {0.0f, 1.0f};
    crt.anchorMax = {1.0f, 1.0f};
    crt.pivot = {0.5f, 1.0f};
    crt.sizeDelta = {0.0f, 0.0f};
    ScrollRect& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.content = &crt;
    scrollRect.horizontal = false;
    view.rectScroll = &crt;
    view.configNodeView = RowTemplate(content.GetTransform());

    view.status = &Label("Status", root, {40, 664}, {1200, 44}, "", 24, kRed);

    // Made as the last child of the root, to lie over the other widgets; the 0.55 alpha lets the
    // table show through.
    SceneObject& cover = CreateObject("Loader", &root);
    cover.AddComponent<RectTransform>().Stretch();
    cover.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    core_scenes::Caption(cover.GetTransform(), "Loading...", 48, kLight);
    view.loader = cover;
    eng.EndBuild();
}

}  // namespace

void RegisterDevConfigScenes(SceneManager& scenes) {
    scenes.Register(DebugSceneView::kSceneName, BuildDebugScene);
}
