// The lesson panel over the match, drawn into the display's recording graphics: the greeting with its
// answers, a step with its hands and counter, the kick-off steps, a touch-pad lesson's result.
#include <algorithm>
#include "../display/DisplayFixture.h"

using namespace kvtest;

namespace {

class LessonPanel : public DisplayFixture {
protected:
    LessonPanel() {
        // Half of the panel is 140 wide, so the panel starts at x0 = (480 - 280) / 2 = 100.
        BuildSprite(vs, &images[5], 120, 20, 10, {{7, {140, 120}}});
        SetText(1615, "Hello");
        SetText(238, "Yes");
        SetText(239, "No");
        SetText(197, "Pass");
        SetText(195, "Kick");
        SetText(202, "Done");
        SetText(1242, "Go");
        SetText(208, "Spin");
        std::snprintf(state->m_szTrainingText, sizeof state->m_szTrainingText, "%s", "Tap B");
        state->m_bTraining = 1;
    }
    std::vector<std::string> Draw(int step, bool done, int lesson) {
        m.device()->m_nTrainingState = static_cast<uint8_t>(step);
        state->m_bLessonStepDone[step] = done ? 1 : 0;
        game.m_nTrainingLesson = lesson;
        rec.Clear();
        state->RenderTrainingInterface();
        return rec.Log();
    }
    static bool Has(const std::vector<std::string>& log, const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    static std::string Dump(const std::vector<std::string>& log) {
        std::string s;
        for (const std::string& l : log) s += l + "\n";
        return s;
    }
};

}  // namespace

TEST_F(LessonPanel, EachKindOfStep) {
    struct Case {
        int step;
        bool done;
        int lesson;
        std::vector<std::string> present, absent;
    } cases[] = {
        // The greeting: its title, the question and the two answers in red; no counter, no hands.
        {2,
         true,
         7,
         {"replay 39 100,10", "t1 'Hello' 130,18", "t0 'Tap B' 130,40", "t0 'No' 118,100 #FFFF0000",
          "t0 'Yes' 310,100 #FFFF0000"},
         {"replay 40 310,15", "replay 202 135,106 m2"}},
        // A step not yet done: the back hand (mirrored about its point), the counter, no tick and no
        // forward hand.
        {5,
         false,
         7,
         {"t1 'Pass' 130,18", "replay 202 135,106 m2", "replay 40 310,15", "t1 '2/6' 215,114"},
         {"replay 201 197,12", "replay 202 300,106"}},
        // Done: the tick after the title and the forward hand.
        {5, true, 7, {"replay 201 197,12", "replay 202 300,106", "t1 '2/6' 215,114"}, {}},
        // The kick-off step: no hands, the kick-off words instead of the counter.
        {3, false, 7, {"t1 'Kick' 130,18", "t1 'Go' 220,105"}, {"replay 202 135,106 m2", "t1 '0/6' 215,114"}},
        // The lesson's end: its own title and no counter.
        {10, false, 7, {"t1 'Done' 130,18"}, {"t1 '7/6' 215,114"}},
        // The advanced lesson counts past its hidden step.
        {16, false, 8, {"t1 'Spin' 130,18", "t1 '4/5' 215,114"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log = Draw(c.step, c.done, c.lesson);
        for (const std::string& l : c.present)
            EXPECT_TRUE(Has(log, l)) << "step " << c.step << ": " << l << "\n" << Dump(log);
        for (const std::string& l : c.absent) EXPECT_FALSE(Has(log, l)) << "step " << c.step << ": " << l;
    }
}

TEST_F(LessonPanel, AResultAloneAndNothingWhilePaused) {
    m.device()->m_nTPStep = CDevice::TP_STEP_RESULT;
    m.device()->m_nLessonValue[0] = 1;
    std::vector<std::string> log = Draw(5, true, 7);
    EXPECT_EQ(log, std::vector<std::string>{"replay 200 74,9"});
    m.device()->m_nTPStep = 0;
    state->m_nRunState = CGameState::RS_PAUSED;
    EXPECT_TRUE(Draw(5, true, 7).empty());
}

// In a lesson the throw-in tip is drawn over the lesson panel, where it can be seen and tapped.
TEST_F(LessonPanel, TheThrowInTipLiesOverThePanel) {
    m.device()->m_nTrainingState = 5;
    game.m_nTrainingLesson = 7;
    state->m_nTips = 1;
    rec.Clear();
    state->RenderInterface(nullptr);
    const std::vector<std::string> log = rec.Log();
    const auto panel = std::find(log.begin(), log.end(), "replay 39 100,10");
    const auto tip = std::find(log.begin(), log.end(), "pause 208 220,30");
    ASSERT_NE(panel, log.end()) << Dump(log);
    ASSERT_NE(tip, log.end()) << Dump(log);
    EXPECT_GT(tip - panel, 0) << "the tip is drawn after the panel\n" << Dump(log);
}
