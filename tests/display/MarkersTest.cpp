// The display over the players: arrows at the screen's edges, the ball holder's name and its
// commentary cool-down, the power gauge, the radar, the player panel and the virtual pad.
#include <algorithm>
#include "DisplayFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/InputManager.h"
#include "system/TouchScreen.h"

using namespace kvtest;

namespace {

// A gauge result as the kick keys would leave it, ready to be read.
void SetGauge(CInput* input, int action, int power) {
    CActionPowerGuage* gauge = input->GetPowerGuage();
    gauge->m_Result.nAction = static_cast<uint16_t>(action);
    gauge->m_Result.nPower = static_cast<uint16_t>(power);
    gauge->m_bReady = 1;
}

class Markers : public DisplayFixture {
protected:
    _PlayerDataBase records[4] = {};

    Markers() {
        // The arrow sprite's measuring frames: 8 of a side arrow over a player without the ball (as wide
        // as the arrow drawn), 7 of a vertical one.
        BuildSprite(arrow, &images[4], 20, 20, 10, {{8, {20, 9}}, {7, {12, 16}}});
    }
    bool Has(const std::string& line) const {
        const std::vector<std::string> log = rec.Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::string Dump() const {
        std::string s;
        for (const std::string& l : rec.Log()) s += l + "\n";
        return s;
    }
    // Puts p on screen as the render device's test would: offsets from the centre, depth and flags.
    static void Show(CPlayer* p, int sx, int sy, int depth, int flags) {
        _PlayerVisibleStatus& v = p->m_Anim.VisibleStatus;
        v.bVisible = !(flags & 16);
        v.nScreenX = sx;
        v.nScreenY = sy;
        v.nDepth = depth;
        v.nClipFlags = flags;
        v.bClipped = (flags & 15) != 0;
    }
    CPlayer* Named(int side, int i, const char* name) {
        CPlayer* p = m.player(side, i);
        _PlayerDataBase& r = records[side * 2 + (i & 1)];
        std::snprintf(r.m_szName, sizeof r.m_szName, "%s", name);
        p->m_pDataBase = &r;
        return p;
    }
};

TEST_F(Markers, ScreenPointsAndEdges) {
    CPlayer* p = m.player(0, 5);
    struct Case {
        int sx, sy, depth, flags, x, y, edge;
    } cases[] = {
        {0, 0, 3000, 0, 239, 99, 0},      // 120000 / (3000 / 1.5) above the centre
        {150, 40, 6000, 0, 339, 169, 0},  //
        {0, 0, 3000, 1, 0, 99, 3},        // off the left edge
        {0, 0, 3000, 2, 479, 99, 1},      // off the right edge
        {30, 0, 3000, 4, 259, 4, 2},      // above the screen
        {0, 0, 3000, 1 | 4, 0, 4, 3},     // a corner keeps the side edge
        {0, 0, 3000, 8, 239, 319, 0},     // below
        {0, 0, 3000, 16, -100, -100, 0},  // behind the eye
        {0, 0, 0, 0, 239, -119841, 0},    // at the eye: no division by nothing
    };
    for (const Case& c : cases) {
        Show(p, c.sx, c.sy, c.depth, c.flags);
        int x, y, edge;
        state->GetArrowAnimInfo(p, &x, &y, &edge);
        EXPECT_EQ(x, c.x) << c.flags << " " << c.sx;
        EXPECT_EQ(y, c.y) << c.flags << " " << c.sx;
        EXPECT_EQ(edge, c.edge) << c.flags;
    }
}

TEST_F(Markers, ArrowsAtTheEdgesAndBehindTheEye) {
    CPlayer* p = m.player(0, 5);
    // Behind the camera: drawn off the screen's left, so nothing shows.
    Show(p, 0, 0, 3000, 16);
    state->RenderPlayerArrow(p, 1, false);
    ASSERT_EQ(rec.drawn.size(), 1u);
    EXPECT_LE(rec.drawn[0].x + rec.drawn[0].w, 0);
    // Off the left edge: moved right by the measuring frame's width and mirrored to point left, so it
    // lies against the edge (a mirrored frame is drawn leftwards from its point).
    rec.Clear();
    Show(p, 0, 0, 3000, 1);
    state->RenderPlayerArrow(p, 1, false);
    EXPECT_TRUE(Has("pause 67 0,78 m2")) << Dump();
    // Off the right edge: moved left by it.
    rec.Clear();
    Show(p, 0, 0, 3000, 2);
    state->RenderPlayerArrow(p, 1, false);
    EXPECT_TRUE(Has("pause 67 459,78")) << Dump();
    // On screen: a vertical arrow, its top 21 above the point; one near the top turns over below it
    // (drawn upwards from y + 40, being mirrored).
    rec.Clear();
    Show(p, 0, 0, 3000, 0);
    state->RenderPlayerArrow(p, 0, false);
    EXPECT_TRUE(Has("pause 71 239,78")) << Dump();
    rec.Clear();
    Show(p, 0, -89, 3000, 0);  // point at y 10
    state->RenderPlayerArrow(p, 2, false);
    EXPECT_TRUE(Has("pause 73 235,40 m1")) << Dump();
    // None while a substitution is announced.
    rec.Clear();
    ss().nSubstitutionAnnounce = 1;
    state->RenderPlayerArrow(p, 0, false);
    EXPECT_TRUE(rec.drawn.empty());
}

TEST_F(Markers, HolderNameShowsFortyFramesAndItsCommentaryWaitsFifty) {
    CPlayer* a = Named(0, 9, "Aa");
    CPlayer* b = Named(1, 4, "Bb");
    CPlayer* c = Named(0, 8, "Cc");
    for (CPlayer* p : {a, b, c}) Show(p, 0, 0, 3000, 0);
    ss().nPlacementState = PLACEMENT_READY;
    auto frame = [&](CPlayer* holder) {
        rec.Clear();
        ss().pBallOwner = holder;
        state->RenderPlayerMarkers(nullptr);
    };
    frame(a);
    EXPECT_EQ(state->m_nNameCooldown, 50);  // called at once
    EXPECT_TRUE(Has("t0 'Aa' 229,93")) << Dump();
    for (int i = 0; i < 9; ++i) frame(a);
    EXPECT_EQ(state->m_nNameCooldown, 41);
    // A new holder within the cool-down: no call, but his name for 40 frames.
    int shown = 0;
    for (int i = 0; i < 45; ++i) {
        frame(b);
        shown += !rec.Lines("t0 'Bb'").empty();
    }
    EXPECT_EQ(shown, 40);
    EXPECT_EQ(state->m_nNameCooldown, 0);
    frame(c);
    EXPECT_EQ(state->m_nNameCooldown, 50);
    // Nobody on the ball: the cool-down still runs.
    frame(nullptr);
    EXPECT_EQ(state->m_nNameCooldown, 49);
    // Outside play a new holder is named on screen but not called.
    state->m_nNameCooldown = 0;
    ss().nMatchState = MATCH_STATE_CORNER;
    frame(a);
    EXPECT_EQ(state->m_nNameCooldown, 0);
    EXPECT_FALSE(rec.Lines("t0 'Aa'").empty());
}

TEST_F(Markers, GaugeValueOfThreeFillsOnePixel) {
    CPlayer* focus = m.player(0, 9);
    CInput* input = m.ai.m_pInputManager->GetInput(0);
    focus->m_pInput = input;
    Show(focus, 0, 0, 3000, 0);
    ss().pBallOwner = focus;
    struct Case {
        int action, power, state, level;
    } cases[] = {
        {4, 3, MATCH_STATE_PLAY, 4},                                      // a shot in play: max(3, 5) x 90 / 100
        {4, 100, MATCH_STATE_PLAY, 90}, {4, 50, MATCH_STATE_CORNER, 90},  // a shot at a corner keeps the level it had
        {2, 70, MATCH_STATE_PLAY, 90},                                    // a short pass keeps it too
        {1, 70, MATCH_STATE_PLAY, 63},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ss().nMatchState = static_cast<uint8_t>(c.state);
        SetGauge(input, c.action, c.power);
        state->RenderPowerGauge(focus);
        EXPECT_EQ(state->m_nGaugeLevel, c.level) << c.action << " " << c.power;
    }
    rec.Clear();
    ss().nMatchState = MATCH_STATE_PLAY;
    SetGauge(input, 4, 3);
    state->RenderPowerGauge(focus);
    EXPECT_EQ(rec.Log(), (std::vector<std::string>{"pause 99 219,69 [219,69,40,10]", "pause 54 219,69 [219,69,1,10]"}));
    // Released: held ten more frames, then gone.
    input->ClearPowerGuage();
    for (int i = 0; i < 10; ++i) state->RenderPowerGauge(focus);
    EXPECT_EQ(state->m_nGaugeLevel, 4);
    rec.Clear();
    state->RenderPowerGauge(focus);
    EXPECT_EQ(state->m_nGaugeLevel, 0);
    EXPECT_TRUE(rec.drawn.empty());
}

TEST_F(Markers, RadarDotsTakeTheKitColoursAndTellEqualOnesApart) {
    struct Case {
        int home1, home2, away1, away2, awayKit3, homeDot, awayDot;
    } cases[] = {
        {2, 5, 4, 6, 9, 35, 37},   // different first colours
        {2, 5, 2, 6, 9, 35, 39},   // equal: the away side takes its second colour
        {2, 5, 2, 2, 9, 38, 35},   // still equal: the home side takes its second
        {0, 5, 14, 6, 9, 50, 51},  // colours 0 and 14 have dots of their own (33 and 47 are taken)
    };
    for (const Case& c : cases) {
        rec.Clear();
        _TeamDataBase& h = team(0).m_TeamDataBase;
        _TeamDataBase& a = team(1).m_TeamDataBase;
        h.m_nAttr1 = static_cast<uint8_t>(c.home1);
        h.m_nAttr2 = static_cast<uint8_t>(c.home2);
        a.m_nAttr1 = static_cast<uint8_t>(c.away1);
        a.m_nAttr2 = static_cast<uint8_t>(c.away2);
        a.m_nAttr3 = static_cast<uint8_t>(c.awayKit3);
        m.device()->m_NewMatchInfo.nKit[0] = m.device()->m_NewMatchInfo.nKit[1] = 0;
        state->m_nPlayerDot[0][3][0] = 200;
        state->m_nPlayerDot[0][3][1] = 280;
        state->m_nPlayerDot[1][3][0] = 230;
        state->m_nPlayerDot[1][3][1] = 290;
        state->RenderRadar(nullptr);
        EXPECT_TRUE(Has("pause " + std::to_string(c.homeDot) + " 165,280 m2")) << c.home1 << "\n" << Dump();
        EXPECT_TRUE(Has("pause " + std::to_string(c.awayDot) + " 195,290 m2")) << c.away1;
    }
    // The away kit's colours when the side wears it.
    rec.Clear();
    m.device()->m_NewMatchInfo.nKit[1] = 1;
    state->RenderRadar(nullptr);
    EXPECT_TRUE(Has("pause 42 195,290 m2")) << Dump();
    EXPECT_TRUE(Has("pause 33 251,254 m2"));
    // Not during a substitution banner or a penalty.
    for (int s : {MATCH_STATE_PENALTY, MATCH_STATE_PERIOD_END, MATCH_STATE_ENTRANCE}) {
        rec.Clear();
        ss().nMatchState = static_cast<uint8_t>(s);
        state->RenderRadar(nullptr);
        EXPECT_TRUE(rec.drawn.empty()) << s;
    }
}

TEST_F(Markers, PlayerPanelNameCentredOrScrolling) {
    CPlayer* p = Named(0, 9, "Short");
    state->RenderPlayerName(p);
    EXPECT_TRUE(Has("pause 49 367,6"));
    EXPECT_TRUE(Has("t0 'Short' 392,14")) << Dump();
    CPlayer* q = Named(0, 8, "Averylongname");  // 130 pixels
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i) {
        rec.Clear();
        state->RenderPlayerName(q);
        for (const Drawn& d : rec.drawn)
            if (d.what == "t0") {
                xs.push_back(d.x);
                EXPECT_TRUE(d.clipped && d.clip[0] == 372 && d.clip[2] == 90);
                break;
            }
    }
    EXPECT_EQ(xs, (std::vector<int>{461, 460, 459}));
    state->m_nPanelScroll[1] = 372 - 130;
    rec.Clear();
    state->RenderPlayerName(q);
    EXPECT_EQ(state->m_nPanelScroll[1], 462);
}

TEST_F(Markers, PadOnlyWhenAHumanPlaysAndTheMatchRuns) {
    CTouchScreen touch(&game);
    game.m_pTouchScreen = &touch;
    touch.m_bFloatingStick = true;
    touch.m_nStickCentreX = 80;
    touch.m_nStickCentreY = 100;
    touch.m_nStickX = 90;
    touch.m_nStickY = 110;
    state->RenderVirtualPad();
    EXPECT_TRUE(Has("pad 32 51,191")) << Dump();
    EXPECT_TRUE(Has("pad 20 301,243") && Has("pad 22 402,243"));
    EXPECT_TRUE(Has("pad 33 85,205"));
    touch.m_Status[CTouchScreen::TOUCH_A].bDown = 1;
    rec.Clear();
    state->RenderVirtualPad();
    EXPECT_TRUE(Has("pad 200 301,243"));  // button A's pressed animation
    rec.Clear();
    m.device()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_WATCHES;
    state->RenderVirtualPad();
    EXPECT_TRUE(rec.drawn.empty());
    game.m_pTouchScreen = nullptr;
}

TEST_F(Markers, PassReceiverArrowTurnsOffsideAfterAKick) {
    CPlayer* passer = m.player(0, 9);
    CPlayer* receiver = m.player(0, 10);
    m.ai.m_pInputManager->GetInput(0)->m_pPlayer = passer;
    Show(receiver, 0, 0, 3000, 0);
    team(0).m_nAttackFlag = 1;
    ss().pBallOwner = passer;
    ss().pPotentialReceiver = receiver;
    struct Case {
        bool offside, kicked, pending;
        const char* drawn;  // null: no arrow
    } cases[] = {
        {false, false, false, "pause 72 239,78"},
        {true, false, false, "pause 72 239,78"},  // offside counts once a kick is recorded
        {true, true, false, "pause 73 239,78"},
        {false, false, true, nullptr},  // a receiver on his way already
    };
    for (const Case& c : cases) {
        rec.Clear();
        ss().pOffsideCandidate[0] = c.offside ? receiver : nullptr;
        ss().pLastKicker = c.kicked ? passer : nullptr;
        ss().pReceiver[0] = c.pending ? receiver : nullptr;
        state->RenderPlayerArrowInfo(passer);
        if (c.drawn)
            EXPECT_EQ(rec.Log(), std::vector<std::string>{c.drawn}) << c.offside << c.kicked;
        else
            EXPECT_TRUE(rec.drawn.empty());
    }
    // A receiver of the other side gets none.
    rec.Clear();
    ss().pReceiver[0] = nullptr;
    ss().pPotentialReceiver = m.player(1, 10);
    Show(m.player(1, 10), 0, 0, 3000, 0);
    state->RenderPlayerArrowInfo(passer);
    EXPECT_TRUE(rec.drawn.empty());
}

TEST_F(Markers, PenaltyTakerNameClippedAndScrolledWhenLong) {
    CPlayer* taker = Named(0, 9, "Ivo");
    taker->m_pDataBase->m_nAbilities[12] = 181;
    taker->m_pDataBase->m_nAge = 27;
    SetText(325, "cm");
    SetText(115, "h");
    SetText(114, "age");
    ss().nMatchState = MATCH_STATE_PENALTY;
    ss().pSetPieceTaker = taker;
    state->RenderPlayerName();
    EXPECT_TRUE(Has("replay 36 54,11"));
    EXPECT_TRUE(Has("t0 'Ivo' 67,15 #FF101010 [62,13,75,15]")) << Dump();  // font colour 1
    // Built from the right: text 325 ends at 280, the height before it, then text 115, the age 5
    // pixels further left and text 114 before the age.
    for (const char* l : {"t0 'cm' 260,15", "t0 '181' 230,15", "t0 'h' 216,15", "t0 '27' 187,15", "t0 'age' 153,15"})
        EXPECT_TRUE(Has(l)) << l << "\n" << Dump();
    CPlayer* longer = Named(1, 9, "Abcdefghijkl");  // 120 pixels
    ss().pSetPieceTaker = longer;
    std::vector<int> xs;
    for (int i = 0; i < 103; ++i) {
        rec.Clear();
        state->RenderPlayerName();
        for (const Drawn& d : rec.drawn)
            if (d.what == "t0" && d.clipped) {
                xs.push_back(d.x);
                break;
            }
    }
    ASSERT_EQ(xs.size(), 103u);
    EXPECT_EQ(xs[0], 67);
    EXPECT_EQ(xs[100], -33);
    EXPECT_EQ(xs[101], 67 + 120);  // past 100 it comes back from the right
}

// Records the commentary streams the team manager is asked for.
struct Streams : IRefereeListener {
    std::vector<int> played;
    void OnRefereeRequest(const char* kind, const char* what, int a, int) override {
        if (std::string(kind) == "sound" && std::string(what) == "commentary") played.push_back(a);
    }
};

TEST_F(Markers, NewHolderIsCalledByOneOfHisSurnameRecordings) {
    Streams streams;
    m.teams()->SetListener(&streams);
    ss().nPlacementState = PLACEMENT_READY;
    struct Case {
        const char* name;
        std::vector<int> allowed;  // the streams that may be played; empty: none
    } cases[] = {
        {"Baraar", {154}},              // one recording: no draw
        {"T. Barek", {161, 162, 163}},  // the initial is dropped; three recordings
        {"Unknownname", {}},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        streams.played.clear();
        state->m_nNameCooldown = 0;
        state->m_pNamedHolder = nullptr;
        ss().pBallOwner = Named(0, 9, c.name);
        state->RenderPlayerMarkers(nullptr);
        if (c.allowed.empty()) {
            EXPECT_TRUE(streams.played.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(streams.played.size(), 1u) << c.name;
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), streams.played[0]), c.allowed.end()) << c.name;
        if (c.allowed.size() == 1) {
            EXPECT_EQ(draws.Draws(), 0);
        }
    }
    m.teams()->SetListener(nullptr);
}

}  // namespace
