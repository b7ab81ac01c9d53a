// The match's 2D layer above the scene: score bar and clock, captions, the period summary and the
// shoot-out marks; the panels of GSMatchPlaying_Panels.cpp and the markers of GSMatchPlaying_Markers.cpp
// are drawn from here. Everything is drawn in the 480 x 320 space.
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/gamestate/GSMatchPlaying_Draw.h"
#include "game/menu_iphone/LoadingMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/TextFormat.h"

// Draws the flat layer that lies over a match and decides, frame by frame, which parts of it show.
// RenderInterface is the entry: it reads the match state from the team manager's shared status and
// calls the parts in back-to-front order, with RenderMatchInfo first and the receiver's arrow
// last. Drawing also changes state: captions count their own frames, start the voices and clear
// the shared comment number, and the goal lists scroll by one step per row drawn. Calling a part
// twice in a frame, or skipping it, therefore changes its timing. The loading and pause screens at
// the end stand apart from this path.
bool g_bShowInterface = true;

// Frames counted since the goal lists opened. DrawPeriodSummary sets it to 0 during the state's
// first 30 frames and turns its page after 50 counts.
int CGSMatchPlaying::s_nSummaryFrames = 0;
int CGSMatchPlaying::s_nHomeNameScroll = 0;
int CGSMatchPlaying::s_nHomeLabelScroll = 0;
// Names and labels of the away list both read this counter, while the home list keeps one for
// each.
int CGSMatchPlaying::s_nAwayScroll = 0;

using matchdisplay::Frame;
using matchdisplay::FrameHeight;
using matchdisplay::kLanguageMinuteText;
using matchdisplay::kWhite;

namespace {

constexpr int W = CGSMatchPlaying::DISPLAY_W;
constexpr int H = CGSMatchPlaying::DISPLAY_H;
constexpr unsigned kAwayMark = 0xFF691500u;

// Caption number of the team manager to frame of the caption sprite; -1 no caption.
// clang-format off
constexpr int kCaptionFrame[COMMENT_COUNT] = {
    4, 0, 2, 8, 9, 6, 7, 3, 1, 5, 3, 6, 3, 6,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    12, 13, -1, 12, 13, 8};
// clang-format on

}  // namespace

// ---- helpers ----

CGraphics* CGSMatchPlaying::Gfx() const { return m_pGame ? m_pGame->GetGraphics() : nullptr; }
CAIManager* CGSMatchPlaying::AI() const { return m_pGame ? m_pGame->GetAIManager() : nullptr; }
// A non-null result also proves that m_pGame and AI() are set, which is why callers that have
// tested it go on to use m_pGame without a test of its own.
CTeamManager* CGSMatchPlaying::Teams() const { return AI() ? AI()->GetTeamManager() : nullptr; }
bool CGSMatchPlaying::IsMultiplayer() const { return m_pGame && m_pGame->IsInMultiplayerMode(); }
bool CGSMatchPlaying::ReplayRuns() const { return AI() && AI()->IsReplaying(); }
bool CGSMatchPlaying::IsJapanese() const {
    return m_pGame && m_pGame->GetLanguageIndex() == CGlobal::LANGUAGE_JAPANESE;
}

// The caller must use the returned pointer and not its buffer: on the Japanese path out is left
// unwritten, and the text lives with the global formatter. Without a global object the line falls
// back to the buffer.
const char* CGSMatchPlaying::ScoreLine(char* out, int size, int home, int away, bool japanese) {
    // Japanese texts are 16-bit: the global formatter builds the line, in the font's own codes.
    if (CGlobal* global = japanese ? GetGlobal() : nullptr)
        return reinterpret_cast<const char*>(global->FormatMultiLanguageStr("%d%s%d", home, 1283, away));
    std::snprintf(out, static_cast<size_t>(size), "%d%s%d", home, StringInGame::GetText(1283), away);
    return out;
}

// Sources are tried from the most specific to the most general: the Japanese table, this match's
// squads, the hero's own name, then the database. Multiplayer skips the squads, because its
// numbers have been raised by team and would not match the ids stored there.
const char* CGSMatchPlaying::ScorerName(int number) const {
    // The Japanese table holds the database's players only; a number outside it (the career's own
    // player, a multiplayer id raised by the team) falls back to the names the other languages show.
    if (IsJapanese()) {
        CGlobal* gl = GetGlobal();
        // Both limits are needed: the count tells how many names are loaded, the constant how many
        // the array can hold. An empty slot falls through to the other sources.
        if (gl && number >= 0 && number < gl->m_nJPNameCount && number < CGlobal::JP_NAME_TABLE_SIZE &&
            gl->m_pJPNameTable[number])
            return gl->m_pJPNameTable[number];
    }
    // The match's own squads hold the names as this match shows them (a user's edit included).
    if (!IsMultiplayer())
        if (CTeamManager* tm = Teams())
            for (const CTeam& team : tm->m_Team)
                for (const _PlayerDataBase& r : team.m_PlayerDataBase)
                    if (r.m_nPlayerID == number && r.m_szName[0]) return r.m_szName;
    // The hero by the name his hub copied into the name table; a match before the hub asks his career.
    if (number == DataBaseFormat::HERO_ID) {
        if (StringInGame::GetHeroName()[0]) return StringInGame::GetHeroName();
        if (CBecomeLegend* career = CTournament::GetBecomeLegend()) return career->GetHero().GetName();
    }
    // The lookup takes 16 bits, so a number outside 0 to 65535 is cut to its low 16 bits here.
    return CDataBase::GetPlayerName(static_cast<uint16_t>(number));
}

// A missing player or record gives an empty string and not null, so callers can measure and draw
// the result without a test.
const char* CGSMatchPlaying::DisplayName(const CPlayer* p) const {
    if (!p || !p->m_pDataBase) return "";
    if (IsJapanese()) {
        CGlobal* gl = GetGlobal();
        const int id = p->m_pDataBase->m_nPlayerID;
        if (gl && id < gl->m_nJPNameCount && id < CGlobal::JP_NAME_TABLE_SIZE && gl->m_pJPNameTable[id])
            return gl->m_pJPNameTable[id];
    }
    return p->m_pDataBase->m_szName;
}

// The name depends on the team's formation as well as on the slot, so the same index can give
// another text once the formation changes. A slot below 0 has no position and gives an empty
// string.
const char* CGSMatchPlaying::PositionName(const CPlayer* p) const {
    if (!p || !p->m_pMyTeam || p->m_nPosIndex < 0) return "";
    const int flag = CTeamManager::GetPlayerDetailPos(p->m_nPosIndex, p->m_pMyTeam->GetFormation());
    const int text = CTeamManager::GetPosTextIndex(flag, 1);
    return text >= 0 ? StringInGame::GetText(text) : "";
}

// With COLOR_KEEP as the font colour, callers first put the wanted colour in the graphics object's
// m_nColor. spritePath selects the font's DrawStringEN, used for the clock and for names outside
// Japanese. A missing font, graphics object or string draws nothing.
void CGSMatchPlaying::DrawText(int font, int fontColor, const char* s, int x, int y, int anchor, bool spritePath) {
    CFont* f = m_pGame ? m_pGame->GetFont(font) : nullptr;
    CGraphics* g = Gfx();
    if (!f || !g || !s) return;
    f->SetFontColor(fontColor);
    if (spritePath)
        f->DrawStringEN(g, s, x, y, anchor, false);
    else
        f->DrawString(g, s, x, y, anchor);
}

// The team flag as the menus draw it (the substitution banner and the player panel).
void CGSMatchPlaying::DrawTeamFlag(CGraphics* g, int side, int x, int y) {
    CTeamManager* tm = Teams();
    CMenuFactory* menus = m_pGame ? m_pGame->GetMenuFactory() : nullptr;
    // The side indexes the two-entry team array below, so other values must stop here.
    if (!tm || !menus || side < 0 || side > 1) return;
    menus->DrawFlag(g, tm->m_Team[side].m_nTeamID, x, y);
}

// ---- the frame's layer ----

void CGSMatchPlaying::RenderInterface(CPlayer* focus) {
    CTeamManager* tm = Teams();
    if (!g_bShowInterface || !tm || !AI()) return;
    CDevice* device = AI()->GetDevice();
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int state = ss.nMatchState;
    // This stands outside the pause test, so the score bar stays up under the pause menu. Parts
    // that must vanish on a pause, such as the pad, test for it themselves.
    if (state != MATCH_STATE_PERIOD_OVER) RenderMatchInfo(focus);
    if (m_nRunState != RS_PAUSED) {
        const int t = ss.nMatchStateUpdates;
        // During a card, and from update 10 to 299 of the kick-off after a goal, the caption has
        // the screen to itself: no radar, gauge or name panel.
        if (state == MATCH_STATE_CARD || (state == MATCH_STATE_KICKOFF_GOAL && t >= 10 && t <= 299)) {
            RenderSpeakerComments();
        } else {
            const bool cvc = device && device->IsComputerOnlyMatch();
            const bool userVsComputer = !cvc && !IsMultiplayer();
            // A user's match against the computer has the radar in any training state; the other
            // kinds lose it in training state 2.
            if (userVsComputer || !device || device->m_nTrainingState != 2) RenderRadar(focus);
            RenderPowerGauge(focus);
            if (cvc) {
                // In these three states RenderPlayerName returns at once, so the effect is to hide
                // the ratio display. During a replay it can still show the taker's panel of a
                // penalty.
                if (state == MATCH_STATE_PERIOD_END || state == MATCH_STATE_PERIOD_OVER ||
                    state == MATCH_STATE_ENTRANCE || ReplayRuns())
                    RenderPlayerName();
                else
                    RenderCvCRatio();
            } else {
                RenderPlayerName();
            }
            RenderSpeakerComments();
        }
    }
    RenderReplayInterface();
    RenderFocusPlayerInfo();
    if (ss.nSubstitutionAnnounce && !ReplayRuns()) RenderSubstitutionInfo();
    // In a lesson the throw-in tip lies over the lesson panel, where the user can see and tap it.
    if (m_nTips && !m_bTraining) RenderTips();
    if (m_bTraining) RenderTrainingInterface();
    if (m_nTips && m_bTraining) RenderTips();
    if (state != MATCH_STATE_PERIOD_OVER) RenderPlayerArrowInfo(focus);
}

// ---- score bar, replay caption, period summary, shoot-out marks ----

void CGSMatchPlaying::DrawScoreBar(CGraphics* g) {
    // The pointer is used untested because RenderMatchInfo, the caller, has already checked it.
    CTeamManager* tm = Teams();
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    Frame(m_pPauseSprite, g, 24, 40, 10);
    const int time = ss.nMatchClock;
    int minutes = time / CTeamManager::CLOCK_MINUTE;
    // Extra time starts again from zero on the display: 95 minutes shows as 05. The clock value
    // itself is not changed.
    if (time > CTeamManager::CLOCK_FULL) minutes %= 90;
    // 200 clock units make one displayed second, so a remainder of 3000 shows as 15.
    int seconds = (time % CTeamManager::CLOCK_MINUTE) / 200;
    // The wrap above works only past full time. At exactly full time the third period would still
    // show the second one's final value, so its first instant is set to 00:00 here.
    if (time == CTeamManager::CLOCK_FULL && ss.nPeriod == 3) minutes = seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    {
        CKeepColor keep(g);
        g->m_nColor = 0xFF000000u;
        DrawText(0, CFont::COLOR_KEEP, text, 139, 14, ANCHOR_LEFT | ANCHOR_TOP, true);
    }
    const bool jp = IsJapanese();
    const char* home = CDataBase::GetTeamAbbrName(static_cast<uint8_t>(tm->m_Team[0].m_nTeamID));
    const char* away = CDataBase::GetTeamAbbrName(static_cast<uint8_t>(tm->m_Team[1].m_nTeamID));
    DrawText(0, 0, home, 44, 14, ANCHOR_LEFT | ANCHOR_TOP);
    DrawText(0, 0, away, 135, jp ? 13 : 14, ANCHOR_RIGHT | ANCHOR_TOP);
    CFont* f = m_pGame->GetFont(0);
    if (!f) return;
    // The font holds just the latest measurement, so each width must be read before the next
    // string is measured.
    f->UpdateStringSize(home, jp);
    const int homeEnd = 44 + f->GetStringWidth();
    f->UpdateStringSize(away, jp);
    const int awayStart = 135 - f->GetStringWidth();
    // The score is centred in the gap between the two names, not on the bar. Names 30 and 24 wide
    // end at 74 and begin at 111, which puts the centre at 92.
    DrawText(0, 0, ScoreLine(text, sizeof text, tm->m_Team[0].m_nGoals, tm->m_Team[1].m_nGoals, jp),
             (homeEnd + awayStart) / 2, jp ? 13 : 14, ANCHOR_HCENTER | ANCHOR_TOP);
}

void CGSMatchPlaying::RenderMatchInfo(CPlayer* focus) {
    CGraphics* g = Gfx();
    CTeamManager* tm = Teams();
    if (!g || !tm) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int lesson = m_pGame->m_nTrainingLesson;
    const bool replay = ReplayRuns();
    const int state = ss.nMatchState;
    if (!m_bTraining && lesson != 5) {
        // In period 5 a frame of the replay sprite takes the score bar's place; the marks drawn
        // further down carry the result.
        if (ss.nPeriod == 5 && !replay)
            Frame(m_pReplaySprite, g, 35, 302, 11);
        else if (!replay && state != MATCH_STATE_PENALTY && state != MATCH_STATE_PERIOD_END &&
                 state != MATCH_STATE_ENTRANCE && !m_pGame->m_bShootOutOnly)
            DrawScoreBar(g);
    }
    if (replay && (lesson == 0 || lesson == 5) && !IsJapanese())
        DrawText(2, 0, StringInGame::GetText(1284), 46, 19, ANCHOR_LEFT | ANCHOR_TOP);
    if (state == MATCH_STATE_PERIOD_END && (lesson == 0 || (lesson == 5 && replay))) DrawPeriodSummary(g);
    if (!m_bTraining && lesson != 5 && (ss.nPeriod == 5 || m_pGame->m_bShootOutOnly) && !replay) DrawShootOutMarks(g);
    RenderIntro();
    RenderVirtualPad();
    RenderPlayerMarkers(focus);
}

// The banner with names and score comes at once; the goal lists open below it after 30 frames of
// the state. Each side shows three goals per page and stops at its last page.
void CGSMatchPlaying::DrawPeriodSummary(CGraphics* g) {
    CTeamManager* tm = Teams();
    const bool jp = IsJapanese();
    Frame(m_pPauseSprite, g, 6, 46, 230);
    const int h = FrameHeight(m_pPauseSprite, 6);
    DrawText(1, 0, CDataBase::GetTeamName(static_cast<uint8_t>(tm->m_Team[0].m_nTeamID)), 86, 238,
             ANCHOR_LEFT | ANCHOR_TOP);
    DrawText(1, 0, CDataBase::GetTeamName(static_cast<uint8_t>(tm->m_Team[1].m_nTeamID)), 393, 238,
             ANCHOR_RIGHT | ANCHOR_TOP);
    char text[48];
    DrawText(1, 0, ScoreLine(text, sizeof text, tm->m_Team[0].m_nGoals, tm->m_Team[1].m_nGoals, jp), W / 2, 238,
             ANCHOR_HCENTER | ANCHOR_TOP);
    if (tm->GetMatchStateFrames() <= 30) {
        s_nSummaryFrames = 0;
        return;
    }
    ++s_nSummaryFrames;
    Frame(m_pPauseSprite, g, 8, 46, 230 + h);
    Frame(m_pPauseSprite, g, 8, 240, 230 + h);
    if (m_pGame->m_bShootOutOnly) return;
    CFont* f = m_pGame->GetFont(0);
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = tm->m_Team[side];
        // The record count is held to the array's size so that the row index k below cannot run
        // past it.
        const int goals = team.m_nGoalRecords < CTeam::GOAL_CAPACITY ? team.m_nGoalRecords : CTeam::GOAL_CAPACITY;
        if (goals <= 0) continue;
        int page = s_nSummaryFrames / 50;
        // With 7 goals the last page is (7 - 1) / 3 = 2. Counts up to 49 show goals 0 to 2, 50 to
        // 99 show 3 to 5, and from 100 on the page stays at 2 with its single goal.
        if (page > (goals - 1) / 3) page = (goals - 1) / 3;
        for (int i = 0; i < 3; ++i) {
            const int k = page * 3 + i;
            if (k >= goals) break;
            const _TeamGoalRecord& r = team.m_GoalRecord[k];
            const int y = 230 + h + 18 * i + 2;
            // Rows step 10 to the left as they go down 18, and name, label and minute all take the
            // same shift to stay aligned.
            const int shift = 10 * i;
            int number = r.nScorerID;
            // Multiplayer ids repeat from team to team, so each team gets its own block of 21
            // numbers: scorer 5 of team 3 becomes 68.
            if (IsMultiplayer()) number += team.m_nTeamID * 21;
            const char* name = ScorerName(number);
            int nameWidth = 0;
            if (f) {
                f->UpdateStringSize(name, jp);
                nameWidth = f->GetStringWidth();
            }
            // On the away side both references name the same variable, so the label step at the
            // end of the row must stay limited to side 0 or the counter would move twice.
            int& nameScroll = side == 0 ? s_nHomeNameScroll : s_nAwayScroll;
            int& labelScroll = side == 0 ? s_nHomeLabelScroll : s_nAwayScroll;
            const int nameX = (side == 0 ? 131 : 325) - shift;
            if (jp) {
                DrawText(0, 0, name, nameX, y, ANCHOR_LEFT | ANCHOR_TOP);
            } else {
                g->SetClip(nameX, y - 1, 70, 40);
                DrawText(0, 0, name, nameWidth > 70 ? nameX - nameScroll : nameX, y, ANCHOR_LEFT | ANCHOR_TOP);
                g->ResetClip();
            }
            // The goal stands in the list of the side it counts for, so a scorer from the other
            // team gets this extra label before the name.
            if (r.nScorerTeam != side) {
                int labelX = (side == 0 ? 113 : 307) - shift;
                if (!jp && nameWidth > 80) labelX -= labelScroll;
                DrawText(0, 0, StringInGame::GetText(1712), labelX, y, ANCHOR_HCENTER | ANCHOR_TOP);
            }
            // A record whose clock lies beyond the end of extra time is listed without a minute.
            if (r.nClock <= CTeamManager::CLOCK_EXTRA_FULL) {
                const int minute = r.nClock / CTeamManager::CLOCK_MINUTE;
                if (m_pGame->GetLanguageIndex() == kLanguageMinuteText)
                    std::snprintf(text, sizeof text, "%d%s", minute, StringInGame::GetText(1710));
                else
                    std::snprintf(text, sizeof text, "%d'", minute);
                DrawText(0, 0, text, (side == 0 ? 227 : 421) - shift, y, ANCHOR_RIGHT | ANCHOR_TOP);
            }
            if (jp) continue;
            // The away list's one counter serves its names and labels alike.
            ++nameScroll;
            if (side == 0) ++labelScroll;
            // The counter moves once per row, so three rows scroll it by 3 a frame. For a name 90
            // wide it runs to 120 and restarts at -40, which brings the name back in from 40 to
            // the right of its place.
            if (nameScroll > nameWidth + 30) nameScroll = -40;
            if (side == 0 && labelScroll > nameWidth + 30) labelScroll = 0;
        }
    }
}

void CGSMatchPlaying::RenderPenaltyScore(CGraphics* g, int mark, int x, int y, unsigned color) {
    // Marks other than 1 and -1, such as a kick not yet decided, draw nothing.
    const char* text = mark == 1 ? "O" : mark == -1 ? "X" : nullptr;
    if (!text) return;
    CKeepColor keep(g);
    g->m_nColor = color;
    DrawText(0, CFont::COLOR_KEEP, text, x, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CGSMatchPlaying::DrawShootOutMarks(CGraphics* g) {
    CTeamManager* tm = Teams();
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    {
        CKeepColor keep(g);
        g->m_nColor = kWhite;
        DrawText(0, CFont::COLOR_KEEP, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(tm->m_Team[0].m_nTeamID)), 315,
                 17, ANCHOR_LEFT | ANCHOR_TOP);
        g->m_nColor = kAwayMark;
        DrawText(0, CFont::COLOR_KEEP, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(tm->m_Team[1].m_nTeamID)), 315,
                 34, ANCHOR_LEFT | ANCHOR_TOP);
    }
    // The ring holds ten marks, even places for the home side and odd ones for the away side, and
    // place k sits in column k / 2. At kick 3 places 0 to 3 are drawn. Kick 10 returns to place 0,
    // and the later places stay hidden until they are reached again, so old marks do not show.
    const int kick = ss.nShootOutKick % 10;
    for (int k = 0; k < 10; k += 2) {
        const int x = 360 + 19 * k / 2;
        if (kick >= k) RenderPenaltyScore(g, ss.nKickRing[k], x, 21, kWhite);
        if (kick >= k + 1) RenderPenaltyScore(g, ss.nKickRing[k + 1], x, 38, kAwayMark);
    }
}

// ---- captions ----

void CGSMatchPlaying::RenderSpeakerComments() {
    CTeamManager* tm = Teams();
    // In replay mode the caption is not just hidden: DrawComments is not called, so its frame
    // count waits too.
    if (!tm || tm->m_ShareStatus.nCommentNo == COMMENT_NONE || m_nReplayMode) return;
    DrawComments(tm->m_ShareStatus.nCommentNo);
}

void CGSMatchPlaying::DrawComments(int number) {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    if (!tm || !g) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    // Only a change of number restarts the count. Raising the same caption again while it runs
    // does not make it start over.
    if (number != m_nCaptionNumber) {
        m_nCaptionNumber = number;
        m_nCaptionCounter = 0;
    }
    const int t = m_nCaptionCounter++;
    if (t > 100) {
        // Both numbers are cleared together, so that the same caption can be asked for again and
        // then starts from frame 0.
        m_nCaptionNumber = COMMENT_NONE;
        ss.nCommentNo = COMMENT_NONE;
        return;
    }
    const int state = ss.nMatchState;
    if (state == MATCH_STATE_CARD && number == COMMENT_CARD) {
        // The set piece goes to the side that was fouled, so the booked player's team is its
        // opponent. Only the local number changes here; m_nCaptionNumber keeps COMMENT_CARD, or
        // the test above would restart the count each frame.
        const CTeam* carded = ss.pSetPieceSide ? ss.pSetPieceSide->m_pOpTeam : nullptr;
        number = carded && carded->m_bLastCardRed ? COMMENT_RED_CARD : COMMENT_YELLOW_CARD;
    }
    // A caption whose moment has passed is neither drawn nor voiced, but its count has already
    // moved on, so it still expires after frame 100.
    if ((number == COMMENT_THROWIN && state != MATCH_STATE_THROWIN) ||
        (number == COMMENT_CORNER && state != MATCH_STATE_CORNER) ||
        (number == COMMENT_FREEKICK && state != MATCH_STATE_FREEKICK) ||
        (number == COMMENT_MATCH_END && state != MATCH_STATE_PERIOD_END))
        return;
    CSoundManager* sound = m_pGame->GetSoundManager();
    // The test is for equality so that each sound starts once per caption. Frame 20 is where the
    // caption begins to slide in from the right edge.
    if (t == 20) {
        switch (number) {
            case COMMENT_MATCH_END:
                tm->PlayBank(tm->m_Team[0].m_nGoals < tm->m_Team[1].m_nGoals ? CSoundManager::CROWD_BOO_LARGE
                                                                             : CSoundManager::CROWD_SCORE);
                break;
            case COMMENT_PENALTY: tm->PlayStream(CSoundManager::VOICE_PENALTY + MathKV::ScreenRandom(0, 1)); break;
            case COMMENT_FREEKICK:
                if (sound) sound->StopStream();
                tm->PlayStream(CSoundManager::VOICE_FREE_KICK + MathKV::ScreenRandom(0, 1));
                break;
            case COMMENT_CORNER:
                if (sound) sound->StopStream();
                tm->PlayStream(CSoundManager::VOICE_CORNER_KICK);
                break;
            case COMMENT_THROWIN:
                if (sound) sound->StopStream();
                tm->PlayStream(CSoundManager::VOICE_THROW_IN + MathKV::ScreenRandom(0, 1));
                break;
            default: break;
        }
    } else if (t == 45) {
        // The spoken line waits until the caption is at rest, which for the match end also puts it
        // 25 frames after the crowd's reaction.
        if (number == COMMENT_HALF_TIME) tm->PlayStream(CSoundManager::VOICE_HALF_TIME + MathKV::ScreenRandom(0, 2));
        if (number == COMMENT_MATCH_END) tm->PlayStream(CSoundManager::VOICE_END + MathKV::ScreenRandom(0, 3));
    }
    const int frame = number >= 0 && number < COMMENT_COUNT ? kCaptionFrame[number] : -1;
    // This comes after the sounds, so a caption number without a frame can still be heard.
    if (frame < 0 || t > 79) return;
    // The caption slides in, rests and leaves to the left. The offset is 480 at frame 20, 32 at
    // frame 34, 0 from 35 to 65 and -448 at frame 79.
    const int d = t <= 34 ? W + W * (20 - t) / 15 : t <= 65 ? 0 : W * (65 - t) / 15;
    if (!ReplayRuns() && !m_pGame->m_bShootOutOnly) g->m_nColor = kWhite;
    Frame(m_pLanguageSprite, g, frame, d + W / 2, H / 2 - 60);
}

// ---- overlays ----

void CGSMatchPlaying::RenderOnLoading() {
    CGraphics* g = Gfx();
    auto* menu = static_cast<CLoadingMenu*>(m_pLoadingMenu);
    if (!g || !menu) return;
    m_nLoadingFrame = (m_nLoadingFrame + 1) % 8;
    // The loading screen is laid out upright, 320 by 480, unlike the match's layer. The
    // missing-object test comes before this call, so each begin has its end.
    g->BeginDraw2D(320, 480);
    menu->Update();
    menu->DrawBG(g);
    menu->DrawTitle(g);
    // Progress is the sum of the three loading counters and is set before DrawItems so that the
    // items show this frame's value.
    menu->m_nProgress = m_nInitStateCalls + m_nInitMeshCalls + nCount;
    menu->DrawItems(g);
    g->EndDraw2D(true);
}

void CGSMatchPlaying::RenderOnPause() {
    // A session's pause the other device has not granted yet shows the wait instead of the menu.
    if (WaitsForPauseAnswer()) return RenderMPWait();
    if (CMenuFactory* menus = m_pGame->GetMenuFactory()) menus->PaintMenu();
}
