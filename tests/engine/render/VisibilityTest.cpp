// Became-visible and became-invisible hooks as objects move in and out of the cameras' views,
// computed headless with no display at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

/// Records the visibility hooks it receives (the log outlives the fixture's engine).
class Watcher : public Component {
public:
    // Taking the pointer by value and moving it in gives each watcher its own share of the log.
    explicit Watcher(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void OnBecameVisible() override { log_->push_back(Owner().Name() + " visible"); }
    void OnBecameInvisible() override { log_->push_back(Owner().Name() + " invisible"); }

private:
    // Shared ownership matters at teardown: the fixture's own members are destroyed before those
    // of its base EngineTest, so a hook raised while the engine shuts down would otherwise write
    // into a dead vector.
    std::shared_ptr<Log> log_;
};

class VisibilityTest : public EngineTest {
protected:
    std::shared_ptr<Log> shared_ = std::make_shared<Log>();
    // Bound to the vector behind shared_, so it must stay declared after it; members are
    // initialised in declaration order.
    Log& log_ = *shared_;

    /// A 1-unit ruby at x with a watcher beside it.
    SceneObject& Ruby(const char* name, float x) {
        SceneObject& o = eng_.CreateObject(name);
        o.GetTransform().SetPosition({x, 0, 0});
        o.AddComponent<SpriteRenderer>("items", "ruby");
        o.AddComponent<Watcher>(shared_);
        return o;
    }
    // The half width of the view is 5 * 1280 / 720 = 8.89 units, so a camera at x sees from x -
    // 8.89 to x + 8.89.
    Camera& Cam(float x) {
        SceneObject& o = eng_.CreateObject("Camera");
        o.GetTransform().SetPosition({x, 0, -10});
        return o.AddComponent<Camera>();  // size 5 on the default 1280x720: 8.9 units each side
    }
};

TEST_F(VisibilityTest, LeavingAndEnteringTheViewRaiseEachHookOnce) {
    Cam(0);
    SceneObject& ruby = Ruby("Ruby", 0);
    // Two frames in view, yet one entry is expected: the hook marks a change and does not repeat
    // while the state holds.
    Frames(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"Ruby visible"}));
    ruby.GetTransform().SetPosition({20, 0, 0});
    Frames(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"Ruby visible", "Ruby invisible"}));
    // Just inside the right edge (8.89 + the sprite's half width).
    ruby.GetTransform().SetPosition({9.1f, 0, 0});
    // The centre at 9.1 is past the edge at 8.89, but the left side at 9.1 - 0.5 = 8.6 is still
    // inside, so bounds count and not the position.
    Frames(1);
    EXPECT_EQ(log_.back(), "Ruby visible");
    EXPECT_TRUE(ruby.GetComponent<SpriteRenderer>()->IsVisible());
    EXPECT_EQ(log_.size(), 3u);
}

TEST_F(VisibilityTest, AnyCameraCountsAndCullingMasksAreHonoured) {
    // The views span -38.9 to -21.1 and 21.1 to 38.9, so they share no ground and the ruby is seen
    // by one camera at a time.
    Camera& left = Cam(-30);
    Cam(30);
    SceneObject& ruby = Ruby("Ruby", 30);
    Frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"Ruby visible"}));
    ruby.GetTransform().SetPosition({-30, 0, 0});  // from one camera's view into the other's
    Frames(1);
    // The jump falls between two frames, and at both some camera sees the ruby, so no hook is
    // raised.
    EXPECT_EQ(log_.size(), 1u);
    // Clears bit 3 alone. The other camera's mask is untouched, but it looks at x = 30, so nothing
    // sees the ruby on layer 3.
    left.cullingMask = ~(1u << 3);
    ruby.SetLayer(3);
    Frames(1);
    EXPECT_EQ(log_.back(), "Ruby invisible");
}

TEST_F(VisibilityTest, OnlyActiveEnabledComponentsHearAndDisablingTheRendererHides) {
    Cam(0);
    SceneObject& ruby = Ruby("Ruby", 0);
    ruby.GetComponent<Watcher>()->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(log_.empty());
    // The renderer's state follows the cameras even when the listener is disabled and misses the
    // hook.
    EXPECT_TRUE(ruby.GetComponent<SpriteRenderer>()->IsVisible());
    ruby.GetComponent<Watcher>()->SetEnabled(true);
    ruby.GetComponent<SpriteRenderer>()->SetEnabled(false);
    // No frame runs before this check: disabling the renderer raises the hook at once. The missed
    // visible hook is not replayed when the watcher is enabled again.
    EXPECT_EQ(log_, (std::vector<std::string>{"Ruby invisible"}));
    ruby.GetComponent<SpriteRenderer>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log_.back(), "Ruby visible");
    ruby.SetActive(false);
    Frames(1);
    EXPECT_EQ(log_.size(), 2u);  // an inactive object hears nothing
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutACameraAndAHookMayDestroyItsObject) {
    SceneObject& ruby = Ruby("Ruby", 0);
    Frames(2);
    EXPECT_TRUE(log_.empty());
    // A pooled effect that hides itself as soon as it leaves the screen.
    class HideWhenUnseen : public Component {
    public:
        void OnBecameInvisible() override { Owner().SetActive(false); }
    };
    // Ruby() has already added a Watcher, so this object both logs its hooks and switches itself
    // off from inside one.
    Ruby("Other", 0).AddComponent<HideWhenUnseen>();
    Cam(0);
    Frames(1);
    EXPECT_EQ(log_.size(), 2u);
    ruby.GetTransform().SetPosition({50, 0, 0});
    Find("Other")->GetTransform().SetPosition({50, 0, 0});
    Frames(1);
    // Both objects log their exit, which makes 2 + 2 entries, although one is deactivated while
    // the hooks are being raised.
    EXPECT_EQ(log_.size(), 4u);
    EXPECT_EQ(FindIncludingInactive("Other")->ActiveSelf(), false);
}

// Neither object has a component that overrides the hooks, so IsVisible() is the one way to learn
// the state here.
TEST_F(VisibilityTest, ARendererNobodyListensToIsAnsweredWhenAskedAndKeptFromThenOn) {
    Cam(0);
    SceneObject& plain = eng_.CreateObject("Plain");
    const auto& look = plain.AddComponent<SpriteRenderer>("items", "ruby");
    EXPECT_FALSE(look.IsVisible()) << "no frame has looked yet";
    Frames(2);
    SceneObject& late = eng_.CreateObject("Late");
    const auto& lateLook = late.AddComponent<SpriteRenderer>("items", "ruby");
    EXPECT_FALSE(lateLook.IsVisible()) << "made after the last frame";
    EXPECT_TRUE(look.IsVisible()) << "from the last frame's cameras";
    plain.GetTransform().SetPosition({50, 0, 0});
    Frames(1);
    EXPECT_FALSE(look.IsVisible());
    EXPECT_TRUE(lateLook.IsVisible());
    plain.GetTransform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(look.IsVisible());
}

TEST_F(VisibilityTest, AListenerAddedLaterHearsTheChangesFromThenOn) {
    Cam(0);
    SceneObject& ruby = eng_.CreateObject("Ruby");
    ruby.AddComponent<SpriteRenderer>("items", "ruby");
    Frames(2);
    ruby.AddComponent<Watcher>(shared_);
    Frames(2);
    // Joining does not replay the current state, so the first entry comes with the next change.
    EXPECT_TRUE(log_.empty()) << "it was in view before anyone listened";
    ruby.GetTransform().SetPosition({50, 0, 0});
    Frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"Ruby invisible"}));
}

}  // namespace
}  // namespace engine::test
