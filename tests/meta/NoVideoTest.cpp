// The no-video panel: it opens over the current scene in state NoVideo and closes back to the
// state it came from, by its button, the Back key or the advertising facade's no-video path; one
// panel serves every opening.

#include <functional>
#include <string>
#include <vector>

#include "MetaFixture.hpp"
#include "engine/SceneObject.hpp"
#include "services/ads/AdvertWrapper.hpp"

namespace meta::test {
namespace {

using S = Game::gameState;

class NoVideoTest : public MetaTest {
protected:
    int Panels() const {
        int n = 0;
        for (const auto& o : eng_.Objects())
            n += o->Name() == NoVideoAvailable::kObjectName && !o->IsDestroying();
        return n;
    }
    bool PanelShown() const { return Shown(NoVideoAvailable::kObjectName); }
};

TEST_F(NoVideoTest, ClosingReturnsToTheStateBeforeOpening) {
    // Steps: S Show, L load the scene straight, F a frame, H Hide, B Back, C the close button,
    // Q the panel's quit.
    struct Case {
        const char* steps;
        S before;
        S after;
    };
    const Case cases[] = {
        {"SFH", S::Levels, S::Levels},  {"SFB", S::Race, S::Race},
        {"SFC", S::Finish, S::Finish},  {"SSFH", S::Levels, S::Levels},  // twice in one frame
        {"SFSFB", S::Menu, S::Menu},     // again while it is up: NoVideo is not the way back
        {"SFHSFH", S::Shop, S::Shop},    // open, close, open again
        {"LFB", S::Finish, S::Finish},   // loaded straight by its name
        {"SFQ", S::Levels, S::NoVideo},  // closes without a change of state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Load("Menu");  // a fresh scene: no panel yet
        Game::p_currentState = c.before;
        NoVideoAvailable::last = S::None;
        NoVideoAvailable::IsActive = false;
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
                case 'S':
                    NoVideoAvailable::Show();
                    EXPECT_EQ(Game::p_currentState, S::NoVideo);
                    break;
                case 'L':
                    eng_.Scenes().Load(NoVideoAvailable::kSceneAlias, engine::LoadMode::Additive);
                    break;
                case 'F':
                    Step();
                    EXPECT_TRUE(PanelShown());
                    EXPECT_EQ(Game::p_currentState, S::NoVideo);
                    EXPECT_EQ(Panels(), 1);
                    break;
                case 'H':
                    NoVideoAvailable::Hide();
                    Step();
                    break;
                case 'B':
                    PressBack();
                    break;
                case 'C':
                    Tap("btn_close");
                    break;
                case 'Q':
                    Object(NoVideoAvailable::kObjectName)->GetComponent<NoVideoAvailable>()->OnQuit();
                    Step();
                    break;
            }
        }
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(NoVideoAvailable::IsActive);
        EXPECT_EQ(Game::p_currentState, c.after);
        EXPECT_LE(Panels(), 1);
    }
}

TEST_F(NoVideoTest, TheAdvertisingFacadeOpensItWhenNoVideoCanBeShown) {
    Load("Menu");
    Game::p_currentState = S::Levels;
    int fallback = 0;
    AdvertWrapper::instance().TolbrinVideoIsNotAvailable([&] { ++fallback; });
    EXPECT_EQ(fallback, 1);
    Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Game::p_currentState, S::NoVideo);
    PressBack();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Game::p_currentState, S::Levels);
}

}  // namespace
}  // namespace meta::test
