#pragma once
// The developer scene "DebugScene": one row per configuration file worth fetching from the
// developers' server, a button per row and one for all of them, a cache switch and a cache clear.
//
// Widget names: "BackButton", "LoadAllButton", "ClearButton", "UseCacheToggle", the scroll content
// "ConfigContent" with the row template "ConfigNode" and one row "Config_<file name>" per entry
// (children "Name", "CacheDate", "LoadButton" with its label "Text"), the loading cover "Loader"
// and the line "Status" that names the last failure.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/devconfig/DebugConfig.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Button;
class RectTransform;
class SceneManager;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

/// One listed file: its name, the time of its cached copy and a button that fetches it.
class DebugSceneConfigNode : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> cacheDateText;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<engine::Text> loadButtonText;

    std::string _name;
    std::string _cacheDate;
    std::string _serverDate;
    std::function<void(const std::string&)> load;

    /// Shows the name and the cache date, offers the server date on the button, and makes the
    /// button's click run onLoadPressed.
    void Init(std::function<void(const std::string&)> loadCallback, std::string name, std::string cacheDate,
              std::string serverDate);
    /// The button reacts (green, labelled `text`) only for a non-empty text; grey otherwise.
    void buttonEnable(const std::string& text);
    /// Shows the server date as the cache date, greys the button and asks for the file.
    void onLoadPressed();
    /// After a failed fetch: shows the cache date it had before and offers the fetch again.
    void DownloadFailed();

    static constexpr engine::Color kEnabled{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kDisabled{0.5f, 0.5f, 0.5f, 1.0f};

private:
    std::string cacheDateBefore_;
};

class DebugSceneView : public engine::Component {
public:
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> loadAllButton;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Button> clearButton;
    engine::Ref<engine::SceneObject> loader;
    engine::Ref<DebugSceneConfigNode> configNodeView;
    engine::Ref<engine::RectTransform> rectScroll;
    engine::Ref<engine::Text> status;

    std::shared_ptr<DebugConfig> config;
    std::vector<engine::Ref<DebugSceneConfigNode>> allNodes;

    /// Binds the controls and starts the opening routine.
    void Start() override;

    /// Reads both lists and fills the table (waits a frame end before and after the reads).
    engine::Routine Initialize();
    /// One row per entry, 47 units apart, made from the row template; the template is hidden.
    void Init(const std::vector<DebugConfig::ConfigPair>& available);
    /// Shows the loading cover and fetches the file.
    void LoadFromServer(const std::string& fileName);
    /// A fetch ended: a failed one is named on the status line and its row offered again.
    void updateCallback(bool ok, const std::string& fileName);
    /// Hides the loading cover.
    void updated();
    /// Runs every row's button actions in turn, waiting for each fetch to end.
    engine::Routine LoadAllFromServer();

    /// Row spacing in canvas units.
    static constexpr float kRowStep = 47.0f;
    static constexpr const char* kSceneName = "DebugScene";

private:
    engine::Routine Open();
    void ShowLoader(bool shown);
    bool LoaderShown() const;
    void SetStatus(const std::string& text);
    void ClearAndReload();
};

/// Registers "DebugScene".
void RegisterDevConfigScenes(engine::SceneManager& scenes);
