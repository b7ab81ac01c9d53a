// The match's 2D layer: score bar and clock, captions, the period summary, shoot-out marks, the panel
// about a player, the substitution banner, the pre-match sequence and the replay and speed controls.
#include <algorithm>
#include "DisplayFixture.h"
#include "game/ai/AnimationManager.h"
#include "game/menu_iphone/StatisticsMenu.h"

using namespace kvtest;

namespace {

// Checks the match's 2D drawing by setting the shared match status and team data by hand, calling
// a render method of the match-playing state and comparing the recorder's log with expected lines.
// The recorder keeps gathering until Clear, so a test that draws again clears it first. Captions,
// name scrolling and summary pages move on with the drawing calls, so there the number and order
// of calls matter. The substitution banner and the pre-match sequence follow nMatchStateUpdates
// instead, which the tests set directly. The possession and Japanese name tests compare returned
// strings and draw nothing.
class Display : public DisplayFixture {
protected:
    // Rebuilds the log and compares whole lines, so an unexpected colour, mirror or clip suffix
    // makes a drawing count as absent. Use rec.Lines where a prefix is enough.
    bool Has(const std::string& line) const {
        const std::vector<std::string> log = rec.Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Joins the log into one text for failure messages, so a failed position check shows what was
    // drawn instead.
    std::string Dump() const {
        std::string s;
        for (const std::string& l : rec.Log()) s += l + "\n";
        return s;
    }
    // Files the goal in the list of side, while scorerSide says whose player scored; when the two
    // differ it is an own goal. The record count is the index written, so goals are listed in
    // calling order, and the caller must keep within the size of m_GoalRecord.
    void AddGoal(int side, int clock, int scorer, int scorerSide) {
        CTeam& t = team(side);
        _TeamGoalRecord& r = t.m_GoalRecord[t.m_nGoalRecords++];
        r.nClock = clock;
        r.nScorerID = static_cast<uint16_t>(scorer);
        r.nScorerTeam = static_cast<uint8_t>(scorerSide);
        // The score is a separate count from the records, so both have to grow for the board to
        // show a score that fits its rows.
        t.m_nGoals++;
    }
    // The x of the caption frame drawn by one call, or a value below -10000 for none.
    int CaptionCall(int frame) {
        // Clearing first means the result belongs to this one call. The call also moves the
        // caption on by a step, so calling twice gives two different positions.
        rec.Clear();
        state->RenderSpeakerComments();
        for (const Drawn& d : rec.drawn)
            if (d.what == "caption" && d.index == frame) return d.x;
        // Lies far below any x the tests expect of a visible caption, the lowest being -208, so
        // "less than -10000" reads as not drawn.
        return -20000;
    }
};

// The clock counts 12000 units to the minute and 200 to the second: 45 * 12000 + 30 * 200 shows as
// 45:30. In periods 3 and 4 ninety minutes come off, so 105 minutes and 5 seconds show as 15:05.
// The same clock value of 90 minutes reads 90:00 in period 2 and 00:00 in period 3, so the period
// decides and not the clock alone.
TEST_F(Display, ClockWrapsInExtraTimeAndShowsNoughtAtTheStartOfIt) {
    struct Case {
        int clock, period;
        const char* shown;
    } cases[] = {
        {45 * 12000 + 30 * 200, 1, "45:30"},
        {90 * 12000, 2, "90:00"},
        {90 * 12000, 3, "00:00"},  // extra time starts at nought
        {91 * 12000, 3, "01:00"},
        {105 * 12000 + 5 * 200, 4, "15:05"},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ss().nMatchClock = c.clock;
        ss().nPeriod = static_cast<uint8_t>(c.period);
        state->RenderMatchInfo(nullptr);
        EXPECT_TRUE(Has(std::string("t0 '") + c.shown + "' 139,14 #FF000000")) << c.clock << "\n" << Dump();
        EXPECT_TRUE(Has("pause 24 40,10"));
    }
}

// The state, the period and the shoot-out-only flag together choose what is drawn. A penalty in
// period 1 shows neither frame, the same state in period 5 shows the shoot-out frame, and the flag
// hides the bar even in ordinary play.
TEST_F(Display, ScoreBarOnlyInPlayAndTheShootOutShowsItsOwnFrame) {
    struct Case {
        int state, period;
        bool shootOutOnly, bar, shootOutFrame;
    } cases[] = {
        {MATCH_STATE_PLAY, 1, false, true, false},      {MATCH_STATE_FREEKICK, 2, false, true, false},
        {MATCH_STATE_PENALTY, 1, false, false, false},  {MATCH_STATE_PERIOD_END, 1, false, false, false},
        {MATCH_STATE_ENTRANCE, 1, false, false, false}, {MATCH_STATE_PLAY, 1, true, false, false},
        {MATCH_STATE_PENALTY, 5, false, false, true},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ss().nMatchState = static_cast<uint8_t>(c.state);
        ss().nPeriod = static_cast<uint8_t>(c.period);
        game.m_bShootOutOnly = c.shootOutOnly;
        state->RenderMatchInfo(nullptr);
        EXPECT_EQ(Has("pause 24 40,10"), c.bar) << c.state << " " << c.period;
        // The clock has to come and go with the bar. A prefix without the colour is used, so a
        // clock in another colour would also be caught where none belongs.
        EXPECT_EQ(!rec.Lines("t0 '00:00' 139,14").empty(), c.bar) << c.state;
        EXPECT_EQ(Has("replay 35 302,11"), c.shootOutFrame) << c.state << " " << c.period;
    }
}

// The caption moves 32 pixels left a call: 1360 - 32 * 20 = 720 at call 20, and 1360 - 32 * 35 =
// 240 at call 35. It rests at 240 up to call 65, then leaves at the same pace, 208 - 32 * 13 =
// -208 at call 79 being the last position drawn.
TEST_F(Display, GoalCaptionComesInStaysAndLeaves) {
    ss().nMatchState = MATCH_STATE_KICKOFF_GOAL;
    ss().nCommentNo = 3;  // goal: frame 8 of the caption sprite
    std::vector<int> x;
    // Call 0 is the first drawing, so the index into x is the number of steps already made.
    // Running to 101 goes well past the last visible position.
    for (int call = 0; call <= 101; ++call) x.push_back(CaptionCall(8));
    struct Case {
        int call, x;
    } cases[] = {{0, 1360}, {20, 720}, {34, 272}, {35, 240}, {65, 240}, {66, 208}, {79, -208}};
    for (const Case& c : cases) EXPECT_EQ(x[c.call], c.x) << c.call;
    for (int call = 1; call <= 34; ++call) EXPECT_LT(x[call], x[call - 1]) << call;
    // Once it has left, the caption must not start again, although the match state is still the
    // one after a goal.
    for (int call = 80; call <= 101; ++call) EXPECT_LT(x[call], -10000) << call;
    // The drawing itself takes back the comment number when the caption is over, which is what
    // keeps it from being shown a second time.
    EXPECT_EQ(ss().nCommentNo, -1);
    EXPECT_EQ(rec.drawn.size(), 0u);
}

// Pairs four restart captions with five match states, twenty combinations, and expects a drawing
// just where the state is the caption's own.
TEST_F(Display, RestartCaptionsShowOnlyInTheirOwnState) {
    struct Case {
        int number, frame, own;
    } cases[] = {{9, 5, MATCH_STATE_THROWIN},
                 {8, 1, MATCH_STATE_CORNER},
                 {7, 3, MATCH_STATE_FREEKICK},
                 {4, 9, MATCH_STATE_PERIOD_END}};
    for (const Case& c : cases)
        for (int s : {MATCH_STATE_PLAY, MATCH_STATE_THROWIN, MATCH_STATE_CORNER, MATCH_STATE_FREEKICK,
                      MATCH_STATE_PERIOD_END}) {
            // The caption under way is remembered between calls, so it is put back to -1 for each
            // pair; otherwise one pair could affect the next.
            state->m_nCaptionNumber = -1;
            ss().nMatchState = static_cast<uint8_t>(s);
            ss().nCommentNo = c.number;
            EXPECT_EQ(CaptionCall(c.frame) > -10000, s == c.own) << c.number << " in " << s;
        }
    // No caption while the replay controls are shown.
    state->m_nCaptionNumber = -1;
    ss().nMatchState = MATCH_STATE_PLAY;
    ss().nCommentNo = 3;
    state->m_nReplayMode = 2;
    EXPECT_LT(CaptionCall(8), -10000);
}

// Two separate counts are at work: nMatchStateUpdates decides when the rows appear, and the number
// of drawings decides which page of three goals is shown. Five goals therefore make a page of
// three and a page of two.
TEST_F(Display, PeriodSummaryWaitsThirtyUpdatesThenPagesTheGoals) {
    ss().nMatchState = MATCH_STATE_PERIOD_END;
    const char* names[5] = {"Ann", "Bo", "Cy", "Di", "Ed"};
    for (int i = 0; i < 5; ++i) {
        // The ids 100 to 104 tie the goal records to these names, as a record holds just the
        // scorer's id and side.
        NamePlayer(0, i, 100 + i, names[i]);
        AddGoal(0, (10 + i) * 12000, 100 + i, 0);
    }
    // The board, names and score from the state's first update; rows and goals from the 31st.
    ss().nMatchStateUpdates = 1;
    // One update into the state the board and the score are there already, but neither the row
    // frames nor a scorer's name.
    state->RenderMatchInfo(nullptr);
    EXPECT_TRUE(Has("pause 6 46,230"));
    EXPECT_TRUE(Has("t1 '5-0' 225,238")) << Dump();
    EXPECT_TRUE(rec.Lines("pause 8").empty());
    EXPECT_TRUE(rec.Lines("t0 'Ann'").empty());
    ss().nMatchStateUpdates = 31;
    std::vector<std::vector<std::string>> pages;
    for (int frame = 1; frame <= 60; ++frame) {
        rec.Clear();
        state->RenderMatchInfo(nullptr);
        // Drawings 49 and 50 stand on either side of the page change, and 60 shows that the second
        // page does not turn back to the first.
        if (frame == 1 || frame == 49 || frame == 50 || frame == 60) {
            std::vector<std::string> rows;
            // Scorer names are drawn inside a clip, so the bracket in the log line picks them out
            // from the team names, minutes and other text in the same font.
            for (const std::string& l : rec.Lines("t0 '"))
                if (l.find('[') != std::string::npos) rows.push_back(l);
            pages.push_back(rows);
        }
    }
    EXPECT_TRUE(Has("pause 8 46,270") && Has("pause 8 240,270"));
    // Rows 18 pixels apart, each 10 further left, names clipped to 70 x 40.
    const std::vector<std::string> first = {"t0 'Ann' 131,272 [131,271,70,40]", "t0 'Bo' 121,290 [121,289,70,40]",
                                            "t0 'Cy' 111,308 [111,307,70,40]"};
    const std::vector<std::string> second = {"t0 'Di' 131,272 [131,271,70,40]", "t0 'Ed' 121,290 [121,289,70,40]"};
    EXPECT_EQ(pages[0], first);
    EXPECT_EQ(pages[1], first);
    EXPECT_EQ(pages[2], second);
    EXPECT_EQ(pages[3], second);  // the last page stays
}

// The away column lies 194 pixels right of the home one, so minutes end up at 391 and 197. A goal
// at 17 * 12000 + 100 is half a second into its minute and shows as 17, rounded down.
TEST_F(Display, SummaryMinutesAndOwnGoals) {
    ss().nMatchState = MATCH_STATE_PERIOD_END;
    ss().nMatchStateUpdates = 40;
    NamePlayer(1, 0, 200, "Ola");
    NamePlayer(0, 0, 201, "Pim");
    AddGoal(1, 17 * 12000 + 100, 200, 1);
    // Player 200 belongs to side 1, but the goal counts for side 0, so the name must be looked up
    // in the other squad while the row stays in the home list.
    AddGoal(0, 33 * 12000, 200, 1);   // scored by the other side: an own goal in the home list
    AddGoal(0, 130 * 12000, 201, 0);  // beyond extra time: no minute
    state->RenderMatchInfo(nullptr);
    EXPECT_TRUE(Has("t0 '17'' 391,272")) << Dump();
    EXPECT_TRUE(Has("t0 '33'' 197,272"));
    // The text is two glyphs of 10 pixels, so centring on 113 puts its left edge at 113 - 10 =
    // 103.
    EXPECT_TRUE(Has("t0 'og' 103,272"));  // top-centred on 113
    // The away goal came from an away player, so the same mark, which would stand at 103 + 194 =
    // 297, must be missing.
    EXPECT_TRUE(rec.Lines("t0 'og' 297").empty());
    EXPECT_TRUE(rec.Lines("t0 '130'").empty());
}

// Names are clipped to 70 pixels. The 60 pixel name fits and keeps its x; the 100 pixel one moves
// a pixel left a drawing, from 325 to 195 at frame 130, and then starts again at 365, 40 right of
// its resting place.
TEST_F(Display, LongScorerNamesScrollAndShortOnesStay) {
    ss().nMatchState = MATCH_STATE_PERIOD_END;
    ss().nMatchStateUpdates = 40;
    NamePlayer(0, 0, 300, "Abcdef");      // 60 pixels
    NamePlayer(1, 0, 301, "Abcdefghij");  // 100 pixels
    AddGoal(0, 12000, 300, 0);
    AddGoal(1, 24000, 301, 1);
    std::vector<int> home, away;
    // 140 drawings are enough to pass the jump back at frame 131 and see the movement go on after
    // it.
    for (int frame = 0; frame < 140; ++frame) {
        rec.Clear();
        state->RenderMatchInfo(nullptr);
        // The first glyph of each clipped name.
        bool homeSeen = false, awaySeen = false;
        for (const Drawn& d : rec.drawn) {
            if (d.what != "t0" || !d.clipped) continue;
            // The left edge of the clip tells the columns apart, 131 for home and 325 for away.
            // Taking the name's own x would not work, since the scrolling name passes through
            // other positions.
            if (d.clip[0] == 131 && !homeSeen) home.push_back(d.x), homeSeen = true;
            if (d.clip[0] == 325 && !awaySeen) away.push_back(d.x), awaySeen = true;
        }
    }
    ASSERT_EQ(home.size(), 140u);
    for (int x : home) EXPECT_EQ(x, 131);
    // One position a frame is needed for the frame number to serve as index. It holds even at
    // frame 130, when the name covers 195 to 295 and lies wholly left of its clip, because the
    // recorder logs each DrawRegion call without cutting it.
    ASSERT_EQ(away.size(), 140u);
    struct Case {
        int frame, x;
    } cases[] = {{0, 325}, {1, 324}, {130, 195}, {131, 365}, {132, 364}};
    for (const Case& c : cases) EXPECT_EQ(away[c.frame], c.x) << c.frame;
}

// Even ring slots are home kicks and odd ones away kicks; 1 draws O, -1 draws X and 0 draws
// nothing. Slot 2 is the second home kick, so its centre is 360 + 19 = 379 and its 10 pixel glyph
// starts at 374.
TEST_F(Display, ShootOutMarksUpToTheKickTaken) {
    ss().nMatchState = MATCH_STATE_PENALTY;
    ss().nPeriod = 5;
    // Slots 4 and 5 are filled on purpose: they lie after kick 3, so drawing them would raise the
    // count of marks from three to five.
    const int ring[10] = {1, -1, 1, 0, -1, 1, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) ss().nKickRing[i] = ring[i];
    ss().nShootOutKick = 3;
    state->RenderMatchInfo(nullptr);
    // Home marks at y 21 in white, away marks at 38 in the away colour, centred on 360 + 19 k / 2.
    EXPECT_TRUE(Has("t0 'O' 355,16")) << Dump();
    EXPECT_TRUE(Has("t0 'X' 355,33 #FF691500"));
    EXPECT_TRUE(Has("t0 'O' 374,16"));
    EXPECT_EQ(rec.Lines("t0 'O'").size() + rec.Lines("t0 'X'").size(), 3u);  // slot 3 holds 0
    rec.Clear();
    // Kick 13 falls on slot 13 - 10 = 3, so the same three marks are expected as for kick 3.
    ss().nShootOutKick = 13;  // the ring turns every ten kicks
    state->RenderMatchInfo(nullptr);
    EXPECT_EQ(rec.Lines("t0 'O'").size() + rec.Lines("t0 'X'").size(), 3u);
}

// Time is cut into blocks of 60 updates: blocks 0 and 1 show nothing, block 2 (120 to 179) the
// first substitution, block 3 (180 to 239) the second. With two logged, the announcement ends at
// 60 * (2 + 2) = 240.
TEST_F(Display, SubstitutionBannerShowsEachForSixtyUpdates) {
    ss().nMatchState = MATCH_STATE_FREEKICK;
    ss().nSubstitutionAnnounce = 1;
    for (int side = 0; side < 2; ++side) team(side).m_TeamDataBase.m_nSquadCount = 18;
    // Side 0: member 3 left slot 3 and bench entry 14 holds him; side 1: member 5 left slot 5 for 12.
    m.teams()->m_SubstitutionLog[0][3][0] = 3;
    m.teams()->m_SubstitutionLog[0][3][1] = 14;
    team(0).m_Squad[14].nCommitted = 3;
    m.teams()->m_SubstitutionLog[1][5][0] = 5;
    m.teams()->m_SubstitutionLog[1][5][1] = 12;
    team(1).m_Squad[12].nCommitted = 5;
    NamePlayer(0, 3, 1, "Gone");
    NamePlayer(0, 14, 2, "Fresh");
    NamePlayer(1, 5, 3, "Tired");
    NamePlayer(1, 12, 4, "New");
    struct Case {
        int updates;
        const char* leaving;  // null: no banner
    } cases[] = {{59, nullptr}, {60, nullptr},  {119, nullptr}, {120, "Gone"},
                 {179, "Gone"}, {180, "Tired"}, {239, "Tired"}, {240, nullptr}};
    for (const Case& c : cases) {
        rec.Clear();
        ss().nMatchStateUpdates = c.updates;
        state->RenderSubstitutionInfo();
        EXPECT_EQ(Has("pause 92 0,244"), c.leaving != nullptr) << c.updates;
        if (c.leaving) {
            bool found = false;
            for (const std::string& l : rec.Lines("t0 '")) found |= l.find(c.leaving) != std::string::npos;
            EXPECT_TRUE(found) << c.updates << "\n" << Dump();
            // Exactly one rectangle is filled for a banner, so a second fill from another
            // substitution in the same drawing would fail here.
            EXPECT_EQ(rec.fills, std::vector<std::string>{"fill 10,255 45x30 #FFFFFFFF"});
        }
        EXPECT_EQ(ss().nSubstitutionAnnounce, c.updates < 240 ? 1 : 0) << c.updates;
        // The team manager's update ends the announcement at the same update, for a match not drawn.
        ss().nSubstitutionAnnounce = 1;
        m.teams()->EndSubstitutionAnnouncement();
        EXPECT_EQ(ss().nSubstitutionAnnounce, c.updates < 240 ? 1 : 0) << "update " << c.updates;
    }
    EXPECT_EQ(m.teams()->CountLoggedSubstitutions(), 2);
}

// The cases form one sequence, as m_FocusCaption keeps its state between drawings: it is armed at
// the start of the placement, drawn while the scene ends and dropped once the placement is ready.
// Reordering them changes what is expected.
TEST_F(Display, PanelAboutTheScorerWhileTheSceneEnds) {
    CPlayer* scorer = m.player(1, 9);
    _PlayerDataBase record = {};
    std::snprintf(record.m_szName, sizeof record.m_szName, "Kai");
    // The player keeps a pointer to this local record, so it has to stay in scope for all the
    // drawings below.
    scorer->m_pDataBase = &record;
    ss().pGoalScorer = scorer;
    ss().nCommentNo = 3;
    ss().nMatchClock = 7 * 12000;
    ss().nMatchState = MATCH_STATE_KICKOFF_GOAL;
    struct Case {
        int placement;
        bool drawn, armedAfter;
    } cases[] = {
        {PLACEMENT_BEGIN, false, true},  // armed, waiting for the scene's end
        {PLACEMENT_SCENE_END, true, true},
        {PLACEMENT_SCENE_END, true, true},
        {PLACEMENT_READY, false, false},  // drawn once, then gone with the scene
    };
    for (const Case& c : cases) {
        rec.Clear();
        ss().nPlacementState = static_cast<uint8_t>(c.placement);
        state->RenderFocusPlayerInfo();
        EXPECT_EQ(Has("pause 6 38,265"), c.drawn) << c.placement;
        // bShown is already set while nothing is drawn yet, so it means the panel is armed and not
        // that it is visible.
        EXPECT_EQ(state->m_FocusCaption.bShown, c.armedAfter) << c.placement;
        if (c.drawn) {
            EXPECT_TRUE(Has("t1 '07'' 172,275")) << Dump();
            // Half of 45 is 22 in whole numbers, so the text starts at 325 - 22 = 303. The two
            // leading blanks take 10 pixels and leave no drawing, so the first logged glyph is at
            // 313.
            EXPECT_TRUE(Has("t1 'Kai' 313,275")) << Dump();  // "  Kai " (45 pixels) centred on 325
            // A goal must not bring up either card frame in the panel.
            EXPECT_TRUE(rec.Lines("pause 55").empty() && rec.Lines("pause 56").empty());
        }
    }
}

TEST_F(Display, CardPanelShowsTheCardOfTheSideOpposingTheFreeKick) {
    CTeam& fouling = team(0);
    fouling.m_nLastCardSlot = 4;
    fouling.m_bLastCardRed = 1;
    // The free kick belongs to side 1, so the carded player has to be looked for in side 0, at the
    // slot in its m_nLastCardSlot.
    ss().pSetPieceSide = &team(1);
    ss().nCommentNo = 12;
    ss().nMatchState = MATCH_STATE_CARD;
    ss().nPlacementState = PLACEMENT_SCENE_END;
    state->RenderFocusPlayerInfo();
    EXPECT_EQ(state->m_FocusCaption.pPlayer, fouling.GetPlayer(4));
    EXPECT_TRUE(Has("pause 55 390,274")) << Dump();  // red
    // Changing the colour after the panel has been set up shows that the panel keeps the player
    // but not the colour of the card.
    fouling.m_bLastCardRed = 0;
    rec.Clear();
    state->RenderFocusPlayerInfo();
    EXPECT_TRUE(Has("pause 56 390,274"));  // read again each time: yellow
}

// Between updates 150 and 180 the two title frames slide in from opposite sides by 183 pixels
// every 15 updates: -366, -183, 0 from the left and 480, 297, 114 from the right. The home line-up
// follows at 210 and the away one at 520, and by 940 nothing is left to draw.
TEST_F(Display, PreMatchSequenceInItsFourIntervals) {
    ss().nMatchState = MATCH_STATE_ENTRANCE;
    m.device()->m_NewMatchInfo.nWeather = 1;
    m.device()->m_NewMatchInfo.nStadium = 3;
    state->m_Frame.m_nWind = 3;
    state->m_Frame.m_nTemperature = 12;
    struct Case {
        int t;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"pause 10 270,294", "pause 16 350,294", "pause 15 415,294", "pause 5 -1,0"}},
        {150, {"pause 28 -366,55", "pause 29 480,210"}},
        {165, {"pause 28 -183,55", "pause 29 297,210"}},
        {180, {"pause 28 0,55", "pause 29 114,210", "pause 201 184,113"}},  // animation 1 in slot 1
        {210, {"pause 18 76,15 #A0FFFFFF", "pause 6 38,260"}},              // home line-up, step 0
        {234, {"pause 32 38,260"}},                                         // step 1
        {520, {"pause 18 76,15 #A0FFFFFF", "pause 6 38,260"}},              // away line-up
    };
    for (const Case& c : cases) {
        rec.Clear();
        ss().nMatchStateUpdates = c.t;
        state->RenderIntro();
        for (const std::string& l : c.lines) EXPECT_TRUE(Has(l)) << c.t << ": " << l << "\n" << Dump();
    }
    rec.Clear();
    ss().nMatchStateUpdates = 0;
    state->RenderIntro();
    // Two glyphs are 20 pixels wide and 10 high, so a bottom-right corner at 470, 314 puts the
    // text at 450, 304.
    EXPECT_TRUE(Has("t0 '12' 450,304")) << Dump();  // the temperature, bottom-right on (470, c + 18)
    rec.Clear();
    ss().nMatchStateUpdates = 940;
    state->RenderIntro();
    EXPECT_TRUE(rec.drawn.empty());
}

// The grid runs from -16 to 16 across and -10 to 10 down, and the field starts at 76, 9. For the
// first player the formulas give 0 and 205, hence 76, 214; for the second, at the opposite corner,
// 316 and 0, hence 392, 9.
TEST_F(Display, LineUpPlacesEachPlayerByHisGridCell) {
    ss().nMatchState = MATCH_STATE_ENTRANCE;
    CPlayer* p = m.player(0, 2);
    p->m_FormationSpot[0] = -16;
    p->m_FormationSpot[1] = 10;
    p->m_nFormationLine = 1;
    CPlayer* q = m.player(0, 7);
    q->m_FormationSpot[0] = 16;
    q->m_FormationSpot[1] = -10;
    q->m_nFormationLine = 3;
    state->m_nFrameCounter = 0;
    state->DrawMatchIntroKeyFrame(&rec, 0, 4);      // slot 2 blinks
    EXPECT_TRUE(Has("pause 23 76,214")) << Dump();  // (326 * -16 + 5216) / 33, (216 * 10 + 2160) / 21
    EXPECT_TRUE(Has("pause 22 392,9"));
    rec.Clear();
    // Four frames later the blink is in its other half, and the same player goes from frame 23
    // back to the frame of his line without moving.
    state->m_nFrameCounter = 4;
    state->DrawMatchIntroKeyFrame(&rec, 0, 4);
    EXPECT_TRUE(Has("pause 20 76,214"));
}

// The line-up's formation line shows the lines the formation has, and no dash after the last.
TEST_F(Display, LineUpFormationLineShowsEachLineOnce) {
    SetText(331, "Formation");
    ss().nMatchState = MATCH_STATE_ENTRANCE;
    struct Case {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"343", "t1 'Formation 3-4-3' "}, {"442", "t1 'Formation 4-4-2' "}, {"4231", "t1 'Formation 4-2-3-1' "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        _TeamFormationInfo& f = m.device()->m_FormationInfo[team(0).m_nFormation];
        // The line counts are written as digit characters into the four bytes starting at the
        // first entry's x, so they run on into the fields behind it.
        int8_t* d = &f.Entry[0].x;
        // Four bytes are copied every time. For "343" the fourth is the string's closing zero,
        // which marks that there is no fourth line; "4231" fills all four.
        for (int i = 0; i < 4; ++i) d[i] = static_cast<int8_t>(c.bytes[i]);
        rec.Clear();
        state->DrawMatchIntroKeyFrame(&rec, 0, 1);
        // The prefix includes the closing quote, so a dash or digit after the last line would make
        // the match fail.
        const std::vector<std::string> lines = rec.Lines(c.shown);
        EXPECT_EQ(lines.size(), 1u) << Dump();
    }
}

// The statistics' two possession shares always add up to 100: the away share is what the home one leaves.
TEST_F(Display, PossessionSharesAddUpToAHundred) {
    struct Case {
        int home, away;
        const char *homeShown, *awayShown;
    } cases[] = {{1, 2, "33%", "67%"},
                 {2, 1, "66%", "34%"},
                 {0, 0, "50%", "50%"},
                 {7, 0, "100%", "0%"},
                 {2000000000, 2000000000, "50%", "50%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home) + " " + std::to_string(c.away));
        team(0).m_nPossessionTotal = c.home;
        team(1).m_nPossessionTotal = c.away;
        const CStatisticsMenu::Row r = CStatisticsMenu::GetRow(*m.teams(), CStatisticsMenu::ROW_POSSESSION);
        EXPECT_STREQ(r.value[0], c.homeShown);
        EXPECT_STREQ(r.value[1], c.awayShown);
    }
}

// With nothing recorded there is no length to divide the cursor by, so the bar, its filling and
// the knob must all be left out while the buttons stay.
TEST_F(Display, ReplayBarWithAnEmptyRingDrawsOnlyTheButtons) {
    state->m_nReplayMode = 2;
    state->RenderReplayInterface();
    EXPECT_TRUE(rec.fills.empty());
    EXPECT_TRUE(rec.Lines("replay 11").empty());
    EXPECT_TRUE(rec.Lines("replay 12").empty());
    // Ten buttons from x 13, 8 more from the fourth and again for the tenth; play shows as frame 10.
    const char* buttons[10] = {"replay 10 13,280", "replay 1 33,280",  "replay 2 53,280",  "replay 3 81,280",
                               "replay 4 101,280", "replay 5 121,280", "replay 6 141,280", "replay 7 161,280",
                               "replay 8 181,280", "replay 9 209,280"};
    for (const char* b : buttons) EXPECT_TRUE(Has(b)) << b << "\n" << Dump();
    rec.Clear();
    // Replay mode decides the picture of the first button: frame 10 in mode 2, frame 0 in mode 3,
    // at the same place.
    state->m_nReplayMode = 3;
    state->RenderReplayInterface();
    EXPECT_TRUE(Has("replay 0 13,280"));
}

// The index is a power of two and not the speed itself: indexes 0 to 3 show 1, 2, 4 and 8.
TEST_F(Display, ComputerMatchSpeedShowsTheUpdatesPerFrame) {
    m.device()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_WATCHES;
    const int shown[4] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        rec.Clear();
        m.ai.m_nCvCIndex = i;
        state->RenderCvCRatio();
        EXPECT_TRUE(Has("pause 100 370,5") && Has("pause 101 375,5") && Has("pause 102 450,5"));
        EXPECT_TRUE(Has("t3 'x' 413,18 #FF004F04")) << Dump();
        // The x ends at 423 and the number starts at 430, a gap the log does not take for blanks,
        // so they are two separate lines.
        EXPECT_TRUE(Has("t3 '" + std::to_string(shown[i]) + "' 430,18 #FF004F04")) << Dump();
    }
}

// An id inside the table gives the table's name even if a squad member has that id, as 7 does
// here. Outside it the squads are searched, and an id found in neither place gives an empty string
// and not a null pointer.
TEST_F(Display, JapaneseNamesOutsideTheTableFallBackToTheMatchNames) {
    game.SetLanguageIndex(CGlobal::LANGUAGE_JAPANESE);
    static char jp[] = "jp";
    // One shared text in all entries is enough, since the test asks just whether a name came from
    // the table or from a squad.
    for (char*& n : global->m_pJPNameTable) n = jp;
    global->m_nJPNameCount = CGlobal::JP_NAME_TABLE_SIZE;
    NamePlayer(0, 20, 5229, "Hero");
    NamePlayer(1, 3, 7, "Seven");
    EXPECT_STREQ(state->ScorerName(7), "jp");
    EXPECT_STREQ(state->ScorerName(5229), "Hero");  // the career's own player
    EXPECT_STREQ(state->ScorerName(5228), "jp");
    EXPECT_STREQ(state->ScorerName(5229 + 21 * 5), "");  // a raised multiplayer id: nobody known
    // The count read, and not the size of the array, is the limit: entry 12 still points at a text
    // but must no longer be used.
    global->m_nJPNameCount = 10;                         // a shorter table read from a short file
    EXPECT_STREQ(state->ScorerName(12), "");
}

// The cursor is 15 of 30 frames along, so 466 * 15 / 30 = 233 pixels are filled.
TEST_F(Display, ReplayBarFillsToTheCursor) {
    CAnimationManager* anim = m.ai.m_pAnimationManager;
    // Recording has to be started before frames are stored, and replay started before the cursor
    // can be moved through them.
    anim->StartNewReplayRecord();
    for (int i = 0; i < 30; ++i) anim->StorageReplayInfo();
    anim->StartReplay();
    for (int i = 0; i < 15; ++i) anim->ForwardReplayCursor();
    ASSERT_EQ(anim->ReplayFrameCount(), 30);
    ASSERT_EQ(anim->ReplayCursorSteps(), 15);
    state->m_nReplayMode = 3;
    state->RenderReplayInterface();
    // Half the ring: 233 of the bar's 466 pixels, in pieces of module 11 (16 wide) from x 9, the last
    // piece ending at the cursor inside the bar's clip, and the knob centred on 241.
    EXPECT_EQ(rec.fills, std::vector<std::string>{"fill 8,250 466x11 #A0FFFFFF"});
    std::vector<std::string> pieces = rec.Lines("replay 11 ");
    // Fourteen whole pieces cover 14 * 16 = 224 pixels and leave 9, so a fifteenth is needed. Set
    // in line it would run from 233 to 249, past the cursor; it is moved back to 226 to end at 9 +
    // 233 = 242, overlapping its neighbour by 7.
    ASSERT_EQ(pieces.size(), 15u) << Dump();
    EXPECT_EQ(pieces[0], "replay 11 9,250");
    EXPECT_EQ(pieces[13], "replay 11 217,250");
    EXPECT_EQ(pieces[14], "replay 11 226,250 [9,250,466,11]");
    // The knob is 12 pixels wide, so centring it on 8 + 233 = 241 gives 235.
    EXPECT_TRUE(Has("replay 12 235,249")) << Dump();
    anim->EndReplay();
}

}  // namespace
