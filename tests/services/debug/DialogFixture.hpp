#pragma once
// A headless 1280x720 engine for the debug dialogs: frames with input, taps and presses at screen
// points or on named widgets, and reading what the dialog on screen shows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Transform.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace debug_dialogs::test {

using engine::Input;
using engine::SceneObject;
using engine::Vec2;

class DialogFixture : public engine::test::EngineTest {
protected:
    static constexpr Vec2 kScreen{1280.0f, 720.0f};
    /// A point on the dimmed background, clear of the dialog box.
    static constexpr Vec2 kBackground{40.0f, 680.0f};
    /// The middle of the dialog box's text, clear of its buttons.
    static constexpr Vec2 kBoxText{640.0f, 200.0f};

    std::unique_ptr<engine::Display> display_ = engine::Display::CreateHeadless(1280, 720);

    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        engine::Display::SetCurrent(display_.get());
        Input::Reset();
        eng_.Scenes().Register("Blank", [] { engine::CreateObject("BlankRoot"); });
        eng_.Scenes().Register("Other", [] { engine::CreateObject("OtherRoot"); });
        eng_.Scenes().Load("Blank");
        Step();
    }
    void TearDown() override {
        Input::Reset();
        engine::PlayerPrefs::Close();
        engine::Display::SetCurrent(nullptr);
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            Frames();
        }
    }
    /// A finger goes down at `from` and comes up at `to` in the next frame.
    void Press(Vec2 from, Vec2 to) {
        Input::FingerDown(0, from);
        Step();
        Input::FingerUp(0, to);
        Step();
    }
    void TapAt(Vec2 p) { Press(p, p); }
    SceneObject* Active(const std::string& name) const {
        SceneObject* o = eng_.Find(name, false);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    Vec2 CentreOf(const std::string& name) const {
        const SceneObject* o = Active(name);
        EXPECT_NE(o, nullptr) << name << " is not on screen";
        const auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        const auto c = rt ? rt->ScreenCenter() : std::nullopt;
        return c.value_or(Vec2{-1.0f, -1.0f});
    }
    /// Taps the button on screen named (and captioned) `caption`.
    void TapButton(const std::string& caption) { TapAt(CentreOf(caption)); }
    /// The dialog shown now, or null.
    SceneObject* ShownDialog() const {
        for (const auto& o : eng_.Objects()) {
            if (o && o->Name() == "QuestionDialog" && o->ActiveInHierarchy() && !o->IsDestroying())
                return o.get();
        }
        return nullptr;
    }
    /// The question of the dialog on screen; empty when none is.
    std::string ShownText() const {
        const SceneObject* d = ShownDialog();
        const engine::Transform* q = d ? d->GetTransform().Find("QuestionText") : nullptr;
        const auto* t = q ? q->Object().GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : std::string();
    }
    /// The button captions of the dialog on screen, in order.
    std::vector<std::string> ShownCaptions() const {
        std::vector<std::string> out;
        const SceneObject* d = ShownDialog();
        const engine::Transform* area = d ? d->GetTransform().Find("ButtonPanel") : nullptr;
        if (!area) return out;
        for (const engine::Transform* b : area->Children()) {
            const engine::Transform* label = b->Find("Text");
            const auto* t = label ? label->Object().GetComponent<engine::Text>() : nullptr;
            out.push_back(t ? t->GetText() : "?");
        }
        return out;
    }
};

}  // namespace debug_dialogs::test
