/*
 * Four developer components live here, and they share no state with one another. The pack panel
 * compares the write times of local pack files with the server's in a coroutine, which asks for
 * one pack after another and answers through a callback. Both parallax tools take down the
 * camera's present background and create the chosen one under the same transform; one is driven by
 * touches and axes, the other by axes and a typed number. The viewport tool turns two world points
 * into a screen rectangle in each LateUpdate.
 */
#include "race/dev/LevelDevTools.hpp"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "core/Game.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/net/Reachability.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/InputAxes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Text.hpp"
#include "race/level/ParallaxSystem.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

/// Seconds since 1970 of a file's last write; -1 when it cannot be read.
std::int64_t WriteTime(const std::filesystem::path& file) {
    // The error code keeps a missing file from throwing. Its -1 lies below any time since 1970, so
    // Check takes a pack that is absent here as older than the server's.
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(file, ec);
    if (ec) return -1;
    // The file clock's epoch is left open by the standard, so the time is moved to the system
    // clock before it can be compared with a server time. Fractions are dropped: a write at 100.9
    // s counts as 100.
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

/// Replaces the camera's background with that of `location`.
void ShowParallax(engine::Camera& camera, int location) {
    engine::Transform& t = camera.GetTransform();
    if (engine::Transform* old = t.Find("Parallax(Clone)")) engine::Destroy(old->Object());
    ParallaxSystem::Create(t, location);
}

}  // namespace

// ---- DataUpdater ----

void DataUpdater::Start() {
    if (!engine::net::HasConnection()) {
        if (engine::Text* t = label.Get()) t->SetText(kNoNet);
    }
}

void DataUpdater::UpdateData() {
    Game::LoadLevel("DebugScene");
}

// Hiding the label's parent takes the whole panel away with it; a label without a parent stays
// visible.
void DataUpdater::DownloadCallback(engine::SceneObject& obj) {
    engine::Destroy(obj);
    if (engine::Text* t = label.Get()) {
        if (engine::Transform* parent = t->GetTransform().Parent()) parent->Object().SetActive(false);
    }
}

std::filesystem::path DataUpdater::PackFile(int pack) {
    return engine::Engine::Get().DataDir() / ("Pack" + std::to_string(pack) + ".bytes");
}

std::string DataUpdater::PackUrl(int pack) {
    const pugi::xml_node root = engine::Engine::Get().GetAssets().Settings(kSettings).document_element();
    std::string server = root.child("server").text().as_string();
    if (server.empty()) return {};
    // One trailing slash is dropped, so the path added below starts with a single "/".
    if (server.back() == '/') server.pop_back();
    return server + "/xml/Pack" + std::to_string(pack) + ".bytes";
}

bool DataUpdater::hasData() const {
    for (int pack = 1; pack <= kServerPacks; ++pack) {
        std::error_code ec;
        if (!std::filesystem::exists(PackFile(pack), ec)) return false;
    }
    return true;
}

// Offline, `done` runs before this method returns; otherwise it runs later from the coroutine. A
// caller must be ready for both, and `done` must not be empty, as calling an empty std::function
// throws.
void DataUpdater::isOldData(std::function<void(bool)> done) {
    if (!engine::net::HasConnection()) {
        done(false);
        return;
    }
    StartCoroutine(Check(std::move(done)), "isOldData");
}

// `done` is taken by value so that the coroutine owns it while it is suspended. Each completed run
// calls it exactly once: true at the first newer pack, without asking for the rest, or false at
// the end, also when every request failed.
engine::Routine DataUpdater::Check(std::function<void(bool)> done) {
    for (int pack = 1; pack <= kServerPacks; ++pack) {
        // The request module speaks https only and always checks the server's certificate.
        const auto request = engine::net::WebRequest::Get(PackUrl(pack));
        co_await request;
        if (request->Failed()) {
            engine::Debug::LogWarning("Level pack " + std::to_string(pack) + ": " + request->Error());
            continue;
        }
        if (request->LastModified() > WriteTime(PackFile(pack))) {
            done(true);
            co_return;
        }
    }
    done(false);
}

// ---- TextParallax ----

void TextParallax::Start() {
    cam = GetComponent<engine::Camera>();
    if (const engine::Camera* c = cam.Get()) startsize = c->orthographicSize;
}

void TextParallax::Update() {
    engine::Camera* c = cam.Get();
    if (!c) return;
    engine::Transform& t = GetTransform();
    const int touches = engine::Input::TouchCount();
    if (touches >= 2) {
        const Vec3 a = c->ScreenToWorldPoint(engine::Input::GetTouch(0).position);
        const Vec3 b = c->ScreenToWorldPoint(engine::Input::GetTouch(1).position);
        const float distance = (a.xy() - b.xy()).Length();
        // The first frame with two fingers only sets the reference distance, so the size does not
        // jump when a pinch begins.
        if (!doubletouch) {
            startdistance = distance;
            doubletouch = true;
        }
        // Spreading the fingers zooms in: from size 12, a distance grown from 4 to 24 world units
        // gives 12 + 20 / -10 = 10. The result is held between 5 and 50.
        c->orthographicSize = std::clamp(startsize + (distance - startdistance) / -10.0f, 5.0f, 50.0f);
    } else if (touches == 0 || engine::Input::GetTouch(0).phase != engine::TouchPhase::Moved) {
        // With no finger down, or one that is not moving, the pinch is over and the size it
        // reached becomes the base of the next one. The count is tested first, so touch 0 is not
        // read when there is none.
        doubletouch = false;
        startsize = c->orthographicSize;
    } else {
        // Touch movement in pixels, y up as the world's.
        const Vec2 d = engine::Input::GetTouch(0).deltaPosition;
        t.Translate({-d.x * speed, d.y * speed, 0.0f});
    }
    const float h = engine::InputAxes::GetAxis(engine::Axis::Horizontal);
    const float v = engine::InputAxes::GetAxis(engine::Axis::Vertical);
    if (h != 0.0f || v != 0.0f) t.Translate({h, v, 0.0f});
}

void TextParallax::OnGUI() {
    const engine::Camera* c = cam.Get();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize({170.0f, 215.0f});
    ImGui::Begin("TextParallax", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    ImGui::SetCursorPos({10.0f, 10.0f});
    const std::string caption = "Location " + std::to_string(NextLocation());
    if (ImGui::Button(caption.c_str(), {150.0f, 150.0f})) {
        // `i` moves on before ShowLocation, which reads it. It starts at 0, so the first press
        // shows location 1.
        i = NextLocation();
        ShowLocation();
    }
    ImGui::SetCursorPos({10.0f, 160.0f});
    ImGui::Text("CurrentLocation : %d", i);
    ImGui::SetCursorPos({10.0f, 180.0f});
    ImGui::Text("Camera scale : %g", c ? static_cast<double>(c->orthographicSize) : 0.0);
    ImGui::End();
}

void TextParallax::ShowLocation() {
    if (engine::Camera* c = cam.Get()) ShowParallax(*c, i);
}

// ---- CameraController ----

void CameraController::Update() {
    engine::Transform& t = GetTransform();
    Vec3 p = t.Position();
    // The steps are per frame, not per second: an axis at 1 moves the camera one unit across or a
    // third of a unit up.
    p.x += engine::InputAxes::GetAxisRaw(engine::Axis::Horizontal);
    p.y += engine::InputAxes::GetAxisRaw(engine::Axis::Vertical) / 3.0f;
    p.z = 0.0f;
    t.SetPosition(p);
}

void CameraController::OnGUI() {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize({130.0f, 80.0f});
    ImGui::Begin("CameraController", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    ImGui::SetCursorPos({10.0f, 10.0f});
    ImGui::SetNextItemWidth(100.0f);
    char buffer[16];
    // ImGui edits a plain character buffer, so the text is copied in each frame and back only
    // after an edit. At most 15 characters fit beside the terminator, which copy() does not write.
    const std::size_t n = std::min(locnums.size(), sizeof buffer - 1);
    locnums.copy(buffer, n);
    buffer[n] = '\0';
    if (ImGui::InputText("##locnums", buffer, sizeof buffer)) locnums = buffer;
    ImGui::SetCursorPos({10.0f, 40.0f});
    if (ImGui::Button("SetLocation", {100.0f, 20.0f})) SetLocation();
    ImGui::End();
}

void CameraController::SetLocation() {
    int value = 0;
    const char* end = locnums.data() + locnums.size();
    const auto res = std::from_chars(locnums.data(), end, value);
    // The whole text must be a number: "12a" stops at the "a" and is refused, as are an empty text
    // and a value too large for an int.
    if (res.ec != std::errc() || res.ptr != end) {
        engine::Debug::LogWarning("SetLocation: '" + locnums + "' is not a whole number; location stays " +
                                  std::to_string(locnum));
    } else {
        locnum = value;
    }
    engine::Transform& t = GetTransform();
    if (t.ChildCount() > 0) {
        // The old background is looked up before the new one is created, so the search cannot hit
        // the new one. This also runs after a refused text, which rebuilds the last location.
        if (const auto* system = Owner().GetComponentInChildren<ParallaxSystem>(true)) {
            engine::Destroy(system->Owner());
        }
    }
    ParallaxSystem::Create(t, locnum);
}

// ---- TestViewportRect ----

void TestViewportRect::LateUpdate() {
    const engine::Camera* main = engine::Camera::Main();
    engine::Camera* second = secondCamera.Get();
    const engine::SceneObject* a = p1.Get();
    const engine::SceneObject* b = p2.Get();
    if (!main || !second || !a || !b) return;
    // Screen points have y down here: p1 (lower left) gives the rectangle's bottom, p2 its top.
    const Vec3 lo = main->WorldToScreenPoint(a->GetTransform().Position());
    const Vec3 hi = main->WorldToScreenPoint(b->GetTransform().Position());
    // With y down, p1 at (100, 500) and p2 at (400, 200) give x 100, y 200, width 300 and height
    // 300. p2 must lie right of and above p1, or a side turns negative.
    second->viewport = {lo.x, hi.y, hi.x - lo.x, lo.y - hi.y};
}
