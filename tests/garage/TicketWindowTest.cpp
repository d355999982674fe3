// The ticket gift dialog: the price in its question, and exactly one answer, yes only for Yes.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/Game.hpp"
#include "garage/Confirm_ticket_window.hpp"
#include "garage/GarageFixture.hpp"

namespace garage::test {
namespace {

// Opens the ticket dialog once for each way of leaving it and records every answer its callback
// receives. Each case sets the state, shows the dialog, checks the question, performs its action
// and then expects a single answer, with no text and no inner state left over. The scene change
// belongs to the list because the dialog must answer no even when nobody presses anything.
class TicketWindowTest : public GarageTest {};

struct AnswerCase {
    const char* name;
    std::function<void()> answer;
    bool yes;
};

TEST_F(TicketWindowTest, TheDialogAnswersExactlyOnce) {
    const AnswerCase cases[] = {
        {"yes", [this] { TapShown("btn_yes"); }, true},
        {"no", [this] { TapShown("btn_no"); }, false},
        {"close", [this] { TapShown("btn_close"); }, false},
        {"Back", [this] { PressBack(); }, false},
        {"a scene change",
         [this] {
             eng_.Scenes().Load(TestGarageInitializer::kScene);
             Step(2);
         },
         false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game::OnStateChange(Game::gameState::Finish);
        // A list instead of a flag, so that a missing answer and a repeated one both fail the
        // comparison.
        std::vector<bool> answers;
        ASSERT_NE(Confirm_ticket_window::Show([&answers](bool yes) { answers.push_back(yes); }, "3"),
                  nullptr);
        Step();
        EXPECT_EQ(TextOf("descriptionText"), "Give this gift for 3 tickets?");
        c.answer();
        // The extra frames give a late second answer the chance to arrive before the list is
        // compared.
        Step(2);
        EXPECT_EQ(answers, std::vector<bool>{c.yes});
        EXPECT_FALSE(Shown("descriptionText"));
        EXPECT_TRUE(Game::instance().innerStates.empty());
    }
}

}  // namespace
}  // namespace garage::test
