// Scenes, templates, clones and the asset store.

#include <fstream>

#include "TestEngine.hpp"
#include "engine/Log.hpp"

namespace engine::test {
namespace {

// Checks how objects come into being and how asset files are read. Wheel and Body look each other
// up or refer to each other, so the template test can tell when Awake runs and the clone test can
// tell which references are redirected. Scene loads are only requested at first and take effect at
// the end of a frame, so Frames comes between a request and the check of its result. The asset
// test writes its own files and builds its own engine on them.
class Body;

/// Looks at its siblings when created: a template's components must all exist by then.
class Wheel : public Component {
public:
    void Awake() override;
    bool sawBody = false;
    Ref<SceneObject> hub;
    int spins = 0;
};

class Body : public Component {
public:
    Ref<Wheel> wheel;
    Ref<SceneObject> outside;
    float mass = 1;
};

void Wheel::Awake() {
    sawBody = GetComponent<Body>() != nullptr;
}

TEST_F(EngineTest, TemplateInstantiateBuildsBeforeCreating) {
    eng_.GetTemplates().Register("Cars/Car_Player_0", [](SceneObject& root) {
        // Wheel is added before Body, so its Awake finds Body only if no Awake runs until the
        // whole build function has returned.
        root.AddComponent<Wheel>();
        root.AddComponent<Body>();
    });
    SceneObject* car = eng_.GetTemplates().Instantiate("Cars/Car_Player_0");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Name(), "Car_Player_0(Clone)");
    EXPECT_TRUE(car->GetComponent<Wheel>()->sawBody);
    // The name is the last part of the template's path; passing true leaves out the "(Clone)"
    // ending.
    EXPECT_EQ(eng_.GetTemplates().Instantiate("Cars/Car_Player_0", nullptr, true)->Name(), "Car_Player_0");
    Debug::SetEcho(false);
    EXPECT_EQ(eng_.GetTemplates().Instantiate("missing"), nullptr);
    Debug::SetEcho(true);
}

TEST_F(EngineTest, CloneCopiesStateAndRemapsInnerRefs) {
    SceneObject& outsider = eng_.CreateObject("outsider");
    SceneObject& car = eng_.CreateObject("car");
    SceneObject& wheelObj = eng_.CreateObject("wheel", &car.GetTransform());
    wheelObj.GetTransform().SetLocalPosition({2, -1, 0});
    Body& body = car.AddComponent<Body>();
    Wheel& wheel = wheelObj.AddComponent<Wheel>();
    // References run from child to root and from root to child, and a third leaves the tree, so
    // redirecting only downwards or redirecting everything would fail.
    wheel.hub = car;
    wheel.spins = 7;
    wheel.SetEnabled(false);
    body.wheel = wheel;
    body.outside = outsider;
    body.mass = 3.5f;

    SceneObject& copy = Clone(car);
    EXPECT_EQ(copy.Name(), "car(Clone)");
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    SceneObject& wheelCopy = copy.GetTransform().Child(0).Object();
    // Only the root of the copy gets the ending; the child keeps its name.
    EXPECT_EQ(wheelCopy.Name(), "wheel");
    EXPECT_EQ(wheelCopy.GetTransform().LocalPosition(), (Vec3{2, -1, 0}));
    const Body* bodyCopy = copy.GetComponent<Body>();
    const Wheel* wheelComp = wheelCopy.GetComponent<Wheel>();
    ASSERT_NE(bodyCopy, nullptr);
    ASSERT_NE(wheelComp, nullptr);
    EXPECT_FLOAT_EQ(bodyCopy->mass, 3.5f);
    EXPECT_EQ(wheelComp->spins, 7);
    EXPECT_FALSE(wheelComp->Enabled());
    EXPECT_EQ(bodyCopy->wheel.Get(), wheelComp);  // inside: points at the copy
    EXPECT_EQ(wheelComp->hub.Get(), &copy);
    EXPECT_EQ(bodyCopy->outside.Get(), &outsider);  // outside: keeps its target
    EXPECT_EQ(body.wheel.Get(), &wheel);            // the source is untouched
}

TEST_F(EngineTest, SceneRegistryAliasesAndLoads) {
    std::vector<std::string> notices;
    eng_.Scenes().Register("Menu", [this] { eng_.CreateObject("menuRoot"); });
    eng_.Scenes().Register("Over", [this] { eng_.CreateObject("overRoot"); });
    eng_.Scenes().AddAlias("MainMenu", "Menu");
    eng_.Scenes().OnLoaded().Add([&](const std::string& n, LoadMode) { notices.push_back(n); });
    EXPECT_TRUE(eng_.Scenes().CanLoad("MainMenu"));
    EXPECT_FALSE(eng_.Scenes().CanLoad("Nowhere"));
    Debug::SetEcho(false);
    EXPECT_FALSE(eng_.Scenes().Load("Nowhere"));
    Debug::SetEcho(true);

    EXPECT_TRUE(eng_.Scenes().Load("MainMenu"));
    EXPECT_EQ(Find("menuRoot"), nullptr);  // not before the end of the frame
    Frames(1);
    EXPECT_NE(Find("menuRoot"), nullptr);
    // The active name is the one asked for, the alias, not the "Menu" it leads to.
    EXPECT_EQ(eng_.Scenes().ActiveName(), "MainMenu");

    eng_.Scenes().Load("Over", LoadMode::Additive);
    Frames(1);
    EXPECT_NE(Find("menuRoot"), nullptr);
    EXPECT_NE(Find("overRoot"), nullptr);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "MainMenu");
    eng_.Scenes().Unload("Over");
    Frames(1);
    EXPECT_EQ(Find("overRoot"), nullptr);
    EXPECT_NE(Find("menuRoot"), nullptr);

    // A menuRoot exists both before and after the reload, so finding one by name proves little;
    // the Ref turning false shows that the old object is gone and the scene was built afresh.
    const Ref<SceneObject> before(Find("menuRoot"));
    eng_.Scenes().Reload();
    Frames(1);
    EXPECT_FALSE(before);
    EXPECT_NE(Find("menuRoot"), nullptr);
    // The reload announces the alias again; the failed load and the unload announce nothing.
    EXPECT_EQ(notices, (std::vector<std::string>{"MainMenu", "Over", "MainMenu"}));
}

TEST(AssetsTest, TextsSettingsAndBackgroundLoads) {
    TempDir assets;
    std::filesystem::create_directories(assets.Path() / "GameData");
    std::filesystem::create_directories(assets.Path() / "settings");
    // Each temporary stream closes its file at the end of its statement, so the contents are
    // written before the engine looks.
    std::ofstream(assets.Path() / "GameData" / "Level_1_1.xml") << "<LevelNode/>";
    std::ofstream(assets.Path() / "settings" / "Good.xml") << "<Good value=\"3\"/>";
    std::ofstream(assets.Path() / "settings" / "Broken.xml") << "<Broken";
    TempDir data;
    EngineOptions o;
    o.assetsDir = assets.Path();
    o.dataDir = data.Path();
    Engine eng(std::move(o));
    Assets& a = eng.GetAssets();

    EXPECT_EQ(a.LoadText("GameData/Level_1_1"), "<LevelNode/>");
    EXPECT_FALSE(a.LoadText("GameData/Level_9_9"));
    EXPECT_FALSE(a.LoadText("../outside"));
    EXPECT_EQ(a.Settings("Good").child("Good").attribute("value").as_int(), 3);
    EXPECT_EQ(&a.Settings("Good"), &a.Settings("Good"));  // parsed once
    Debug::SetEcho(false);
    // A document that fails to parse reads as empty, just like a missing one, so the caller meets
    // no partial tree.
    EXPECT_TRUE(a.Settings("Broken").first_child().empty());
    EXPECT_TRUE(a.Settings("Missing").first_child().empty());
    Debug::SetEcho(true);

    auto load = a.LoadTextAsync("GameData/Level_1_1");
    // The load is not done when the call returns; one frame is enough to complete it.
    EXPECT_FALSE(load->IsDone());
    eng.Frame(1.0 / 60);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->text, "<LevelNode/>");
}

}  // namespace
}  // namespace engine::test
