#include "services/cross/CrossPromoUIController.hpp"

#include <algorithm>
#include <charconv>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/cross/ConfigResultsCross.hpp"
#include "services/cross/CrossPromoVideoPlayer.hpp"

namespace {

constexpr std::string_view kKeyPrefix = "QBX";

/// A decimal whole number of int range with optional surrounding blanks and sign; 0 otherwise.
int ParseWholeNumber(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int n = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc{} && ptr == s.data() + s.size() && !s.empty() ? n : 0;
}

}  // namespace

int CrossPromoUIController::HeaderIndexOf(std::string_view key) {
    std::string rest(key);
    for (std::size_t at = rest.find(kKeyPrefix); at != std::string::npos; at = rest.find(kKeyPrefix, at)) {
        rest.erase(at, kKeyPrefix.size());
    }
    // Done in 64 bits: the number may be the smallest int.
    const long long index = static_cast<long long>(ParseWholeNumber(rest)) - 1;
    return static_cast<int>(std::max<long long>(index, -1));
}

void CrossPromoUIController::OnEnable() {
    const std::optional<Header> previous = selectGame;
    ChooseGame();
    if (engine::Button* b = crossPromoBtn.Get())
        pressListener_ = b->onClick.Add([this] { CrossPromoPress(); });
    LoadAndSetVideo();
    ShowTitle(previous);
}

void CrossPromoUIController::OnDisable() {
    if (engine::Button* b = crossPromoBtn.Get()) b->onClick.Remove(pressListener_);
    pressListener_ = 0;
}

void CrossPromoUIController::ChooseGame() {
    if (useOnlyOneHeader) {
        if (headers.empty()) {
            selectGame.reset();
            return;
        }
        // The last header is left out of the draw; with a single header the draw is 0.
        const int count = static_cast<int>(headers.size());
        selectGame = headers[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
        return;
    }
    const std::string key = ConfigResultsCross::instance().GetRandomGameName();
    const int index = HeaderIndexOf(key);
    if (index < 0) return;  // not a game number: the previous choice stays
    if (static_cast<std::size_t>(index) >= headers.size()) {
        // The key comes from remote data and may name a game this panel has no header for.
        engine::Debug::LogWarning("Cross-promotion panel has no header for \"" + key + "\" (" +
                                  std::to_string(headers.size()) + " headers); showing no game");
        selectGame.reset();
        return;
    }
    selectGame = headers[static_cast<std::size_t>(index)];
}

void CrossPromoUIController::ShowTitle(const std::optional<Header>& previous) const {
    if (!useOnlyOneHeader && !headers.empty()) {
        if (const engine::SceneObject* first = headers.front().header.Get()) {
            if (const engine::Transform* titles = first->GetTransform().Parent()) {
                for (engine::Transform* child : titles->Children()) child->Object().SetActive(false);
            }
        }
    }
    if (selectGame) {
        if (engine::SceneObject* title = selectGame->header.Get()) title->SetActive(true);
    } else if (previous) {
        // No game: the title of the one shown before goes too, even when no header leads to it.
        if (engine::SceneObject* title = previous->header.Get()) title->SetActive(false);
    }
}

void CrossPromoUIController::LoadAndSetVideo() {
    StopCoroutine("LoadVideo");
    StartCoroutine(LoadVideo(), "LoadVideo");
}

engine::Routine CrossPromoUIController::LoadVideo() {
    // No game, no clip: nor the previous game's picture under no title.
    if (!selectGame) {
        if (CrossPromoVideoPlayer* player = videoPlayer.Get()) player->Clear();
        co_return;
    }
    const std::string path = kVideoFolder + selectGame->videoPath;
    const auto load = engine::Engine::Get().GetAssets().LoadTextAsync(path);
    co_await load;
    std::optional<VideoClip> clip;
    if (load->text) clip = VideoClip::Parse(path, *load->text);
    if (!clip) {
        engine::Debug::LogError("Can't load video");
        co_return;
    }
    if (CrossPromoVideoPlayer* player = videoPlayer.Get()) player->SetClip(std::move(*clip));
}

void CrossPromoUIController::CrossPromoPress() {
    if (!selectGame) return;
    engine::platform::OpenUrl(selectGame->crossPromoLink);
}

float CrossPromoScaler::ScaleFor(float a) {
    if (a < 1.33f) return 0.6f;
    return 1.0f + 0.4f * (2.0f - std::min(a, 2.0f)) / -0.67f;
}

void CrossPromoScaler::Start() {
    const float a = static_cast<float>(engine::RenderPipeline::ScreenWidth()) /
                    static_cast<float>(engine::RenderPipeline::ScreenHeight());
    const float s = ScaleFor(a);
    if (engine::SceneObject* panel = _transform.Get()) panel->GetTransform().SetLocalScale({s, s, s});
}
